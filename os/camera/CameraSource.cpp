#include "os/camera/CameraSource.h"

#include "os/DynamicLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/version_major.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>

namespace os {

namespace {

constexpr const char* kTestPatternName = "Test pattern";
// Fixed: a free filter text could open files or addresses.
constexpr const char* kTestPatternGraph = "testsrc=size=640x480:rate=15,realtime,format=yuyv422";
constexpr int kMaxDevices = 64;

AVPixelFormat formatOf(CameraLayout layout) {
    switch (layout) {
        case CameraLayout::BottomUpBgr32:
            return AV_PIX_FMT_BGR0;
        case CameraLayout::BottomUpBgr24:
            return AV_PIX_FMT_BGR24;
        case CameraLayout::TopDownYuyv:
            return AV_PIX_FMT_YUYV422;
    }
    return AV_PIX_FMT_NONE;
}

int strideOf(CameraLayout layout, int width) {
    switch (layout) {
        case CameraLayout::BottomUpBgr32:
            return width * 4;
        case CameraLayout::BottomUpBgr24:
            return (width * 24 + 31) / 32 * 4;
        case CameraLayout::TopDownYuyv:
            return width * 2;
    }
    return 0;
}

bool isCaptureDevice(const std::string& path, std::string* name) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    v4l2_capability capability{};
    const bool ok = ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
    ::close(fd);
    const uint32_t caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    if (!ok || !(caps & V4L2_CAP_VIDEO_CAPTURE))
        return false;
    *name = std::string(reinterpret_cast<const char*>(capability.card),
                        strnlen(reinterpret_cast<const char*>(capability.card), sizeof(capability.card)));
    return true;
}

std::string firstDevicePath() {
    std::string name;
    for (int i = 0; i < kMaxDevices; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        if (isCaptureDevice(path, &name))
            return path;
    }
    return std::string();
}

// FFmpeg's device inputs come with libavdevice, which alone brings some eighty libraries into the
// process: opened when a camera first opens rather than linked and resolved at every start. Kept loaded,
// as the inputs it registers live in it.
void registerDeviceInputs() {
    static const bool registered = [] {
        std::string error;
        static std::optional<DynamicLibrary>& library = *new std::optional<DynamicLibrary>(
            DynamicLibrary::open("libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR), &error));
        auto registerAll = library ? library->function<void()>("avdevice_register_all", &error) : nullptr;
        if (registerAll)
            registerAll();
        return registerAll != nullptr;
    }();
    (void)registered;
}

class AvCamera : public CameraSource {
public:
    explicit AvCamera(CameraInput input) : input_(input) {}
    ~AvCamera() override {
        sws_freeContext(scaler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&decoder_);
        avformat_close_input(&format_);
    }

    bool open(int width, int height, std::string* why) override {
        registerDeviceInputs();
        const bool pattern = input_ == CameraInput::TestPattern;
        const std::string url = pattern ? kTestPatternGraph : firstDevicePath();
        if (url.empty()) {
            *why = "no video capture device";
            return false;
        }
        const AVInputFormat* kind = av_find_input_format(pattern ? "lavfi" : "video4linux2");
        if (!kind) {
            *why = "this FFmpeg has no camera input";
            return false;
        }
        format_ = avformat_alloc_context();
        format_->interrupt_callback = {&AvCamera::interrupted, this};
        AVDictionary* options = nullptr;
        if (!pattern) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            av_dict_set(&options, "video_size", size.c_str(), 0);
        }
        const int opened = avformat_open_input(&format_, url.c_str(), kind, &options);
        av_dict_free(&options);
        if (opened < 0) {
            *why = "the camera does not open";
            return false;
        }
        return openDecoder(why);
    }

    bool canDeliver(CameraLayout layout) override {
        return decoder_ && sws_isSupportedInput(decoder_->pix_fmt) && sws_isSupportedOutput(formatOf(layout));
    }

    bool read(CameraLayout layout, CameraPicture* picture) override {
        while (!stopped_.load() && decoder_) {
            const int got = avcodec_receive_frame(decoder_, frame_);
            if (got == 0)
                return convert(layout, picture);
            if (got != AVERROR(EAGAIN) || av_read_frame(format_, packet_) < 0)
                return false;
            const bool ours = packet_->stream_index == stream_;
            const int sent = ours ? avcodec_send_packet(decoder_, packet_) : 0;
            av_packet_unref(packet_);
            if (sent < 0)
                return false;
        }
        return false;
    }

    void interrupt() override { stopped_ = true; }

private:
    static int interrupted(void* self) { return static_cast<AvCamera*>(self)->stopped_.load() ? 1 : 0; }

    bool openDecoder(std::string* why) {
        if (avformat_find_stream_info(format_, nullptr) < 0 ||
            (stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)) < 0) {
            *why = "the camera gives no pictures";
            return false;
        }
        const AVCodecParameters* parameters = format_->streams[stream_]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        decoder_ = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!decoder_ || avcodec_parameters_to_context(decoder_, parameters) < 0 ||
            avcodec_open2(decoder_, codec, nullptr) < 0) {
            avcodec_free_context(&decoder_);
            *why = "the camera's pictures cannot be decoded";
            return false;
        }
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        return true;
    }

    bool convert(CameraLayout layout, CameraPicture* picture) {
        const int width = frame_->width;
        const int height = frame_->height;
        scaler_ = sws_getCachedContext(scaler_, width, height, static_cast<AVPixelFormat>(frame_->format), width,
                                       height, formatOf(layout), SWS_POINT, nullptr, nullptr, nullptr);
        if (!scaler_ || width <= 0 || height <= 0)
            return false;
        picture->width = width;
        picture->height = height;
        picture->stride = strideOf(layout, width);
        picture->pixels.assign(static_cast<size_t>(picture->stride) * static_cast<size_t>(height), 0);
        uint8_t* first = picture->pixels.data();
        int stride = picture->stride;
        if (layout != CameraLayout::TopDownYuyv) {
            // Written from the last row up: a negative stride turns the picture over on the way.
            first += static_cast<size_t>(picture->stride) * static_cast<size_t>(height - 1);
            stride = -stride;
        }
        uint8_t* planes[4] = {first, nullptr, nullptr, nullptr};
        int strides[4] = {stride, 0, 0, 0};
        const int rows = sws_scale(scaler_, frame_->data, frame_->linesize, 0, height, planes, strides);
        av_frame_unref(frame_);
        return rows == height;
    }

    CameraInput input_;
    std::atomic<bool> stopped_{false};
    AVFormatContext* format_ = nullptr;
    AVCodecContext* decoder_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
};

}  // namespace

std::vector<std::string> listCameras(CameraInput input, size_t most) {
    std::vector<std::string> names;
    if (input == CameraInput::TestPattern) {
        if (most > 0)
            names.push_back(kTestPatternName);
        return names;
    }
    std::string name;
    for (int i = 0; i < kMaxDevices && names.size() < most; ++i) {
        if (isCaptureDevice("/dev/video" + std::to_string(i), &name))
            names.push_back(name);
    }
    return names;
}

std::unique_ptr<CameraSource> makeCamera(CameraInput input) {
    return std::make_unique<AvCamera>(input);
}

}  // namespace os
