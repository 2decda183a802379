#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace os {

// How a caller wants a camera's pictures laid out.
enum class CameraLayout {
    BottomUpBgr32,  // blue, green, red, unused; last row first
    BottomUpBgr24,  // blue, green, red; last row first, rows padded to 4 bytes
    TopDownYuyv,    // Y0, U, Y1, V per pair of pixels; first row first
};

// One picture in a caller's layout.
struct CameraPicture {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes a row
    std::vector<uint8_t> pixels;
};

// A camera that delivers pictures one by one.
class CameraSource {
public:
    virtual ~CameraSource() = default;
    // Opens the camera at width x height (the camera may pick a size of its own); false with the reason.
    virtual bool open(int width, int height, std::string* why) = 0;
    // Whether pictures of the camera's own format can be turned into layout.
    virtual bool canDeliver(CameraLayout layout) = 0;
    // Blocks until the next picture; false when the camera failed, ended or was interrupted.
    virtual bool read(CameraLayout layout, CameraPicture* picture) = 0;
    // Any thread: a blocked or later read answers false.
    virtual void interrupt() = 0;
};

// Where pictures come from: the first video capture device, or a fixed synthetic test pattern (640 x 480,
// 15 a second, in YUYV as most cameras give) for tests and demonstrations.
enum class CameraInput { FirstDevice, TestPattern };

// The names of the video capture devices, at most `most` (the test pattern's own name for it).
std::vector<std::string> listCameras(CameraInput input, size_t most);
// A camera read through FFmpeg's device inputs.
std::unique_ptr<CameraSource> makeCamera(CameraInput input);

}  // namespace os
