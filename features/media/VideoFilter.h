#pragma once

#include "features/media/FilterGraph.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct AVFormatContext;
struct AVFrame;

namespace ff {

// The decoded pictures of one video stream as they are shown, through an FFmpeg filter graph: turned
// upright by the stream's display matrix, cropped to the even size below (the chroma planes cover
// pairs) and in YUV 4:2:0. The graph is built again whenever the pictures change size, format or serial.
class VideoFilter {
public:
    // One filter of the chain: its kind and arguments.
    using Step = std::pair<std::string, std::string>;
    struct Rational {
        int num = 0;
        int den = 1;
    };

    // Takes what it needs of the stream at once: the reading may move the input's stream table later.
    VideoFilter(AVFormatContext* format, int stream);
    VideoFilter(const VideoFilter&) = delete;
    VideoFilter& operator=(const VideoFilter&) = delete;

    // Feeds one decoded picture, its pts in the stream's time base; take sees each picture that comes out,
    // its pts in that time base too. False when no graph could be built for it (logged), so nothing comes.
    bool Filter(AVFrame* frame, int serial, const std::function<void(AVFrame*)>& take);

    // Clockwise degrees of the stream's display matrix, within [0, 360).
    static double RotationDegrees(AVFormatContext* format, int stream);
    // The filters that turn a picture shot at that rotation upright: none within 1 degree of upright.
    static std::vector<Step> UprightSteps(double degrees);

private:
    bool Build(const AVFrame* frame);

    double m_rotation;
    Rational m_timeBase;
    Rational m_aspect;
    Rational m_rate;  // {0, 1} when unknown
    FilterGraph m_graph;
    // What the graph was built for; a failed build is not tried again for the same pictures.
    int m_width = 0;
    int m_height = 0;
    int m_pixelFormat = -1;
    int m_serial = -1;
    bool m_failed = false;
};

}  // namespace ff
