#include "SyncScreenSvr/input/vqScreenCaptureDevice.h"

#include "SyncScreenSvr/input/vqBmpPicture.h"
#include "SyncScreenSvr/input/vqInputDeviceDescInfo.h"
#include "SyncScreenSvr/input/vqInputDeviceOptions.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
}

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// A read that comes before the next picture is due waits until then, at most this long, so a source
// thread that reads in a loop neither spins nor takes the picture late.
constexpr int64_t kEarlyReadWaitUs = 10000;

}  // namespace

vqScreenCaptureDevice::~vqScreenCaptureDevice() {
    // Buffers still held by readers go when they let go of them.
    av_buffer_pool_uninit(&pictures_);
}

int vqScreenCaptureDevice::getPrivDataSize() const { return sizeof(vqScreenCaptureOptions); }

const AVClass* vqScreenCaptureDevice::getOptionClass() const { return vqInputDeviceOptions::screenCaptureClass(); }

vqScreenCaptureOptions* vqScreenCaptureDevice::options() const {
    return static_cast<vqScreenCaptureOptions*>(getPrivData());
}

const char* vqScreenCaptureDevice::monitorUsage() {
    return "\"monitor=index&frame_rate=25&draw_cursor=1&view_width=200&view_height=300&offset_x=100&offset_y=100\"";
}

bool vqScreenCaptureDevice::enumDevices(vqInputDeviceDescList* list) {
    if (!list) {
        return false;
    }
    list->clear();
    vqX11Capture screen;
    if (!screen.connect()) {
        return false;
    }
    std::vector<vqCaptureRect> monitors = screen.monitors();
    for (size_t i = 0; i < monitors.size(); ++i) {
        const vqCaptureRect& r = monitors[i];
        list->append({"monitor", "monitor " + std::to_string(i), monitorUsage(), static_cast<int>(i), r.left, r.top,
                      r.width(), r.height()});
    }
    return true;
}

int vqScreenCaptureDevice::onReadHeader() {
    vqScreenCaptureOptions* block = options();
    auto screen = std::make_unique<vqX11Capture>();
    vqCaptureRect target;
    if (!block || !screen->connect() || !chooseTarget(*screen, &target)) {
        return -1;
    }
    vqCaptureRect area = vqCaptureArea::choose(target.width(), target.height(), block);
    if (area.isEmpty()) {
        return -1;
    }
    captureRect_ = {target.left + area.left, target.top + area.top, target.left + area.right, target.top + area.bottom};
    AVStream* stream = avformat_new_stream(block->context, nullptr);
    if (!stream) {
        return -1;
    }
    int w = captureRect_.width();
    int h = captureRect_.height();
    stream->time_base = {1, 1000000};
    stream->avg_frame_rate = {1, block->frame_rate};
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    stream->codecpar->codec_id = AV_CODEC_ID_BMP;
    stream->codecpar->width = w;
    stream->codecpar->height = h;
    double bytes = static_cast<double>(vqBmpPicture::kHeaderSize) + static_cast<double>(vqBmpPicture::imageSize(w, h));
    stream->codecpar->bit_rate = static_cast<int64_t>(bytes / (1.0 / block->frame_rate) * 8.0);
    pacer_ = vqCapturePacer(block->frame_rate);
    screen_ = std::move(screen);
    return 0;
}

int vqScreenCaptureDevice::onReadPacket(AVPacket* packet) {
    if (ownerIdle() || !screen_) {
        return 0;
    }
    int64_t now = ownerTime();
    if (!pacer_.due(now)) {
        if (!ownerIdle()) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::min(pacer_.untilDue(now), kEarlyReadWaitUs)));
        }
        return 0;
    }
    int w = captureRect_.width();
    int h = captureRect_.height();
    int bytes = static_cast<int>(vqBmpPicture::kHeaderSize + vqBmpPicture::imageSize(w, h));
    if (!pictures_) {
        // Pictures of megabytes each: reused buffers spare an allocation and its page faults a picture.
        pictures_ = av_buffer_pool_init(static_cast<size_t>(bytes) + AV_INPUT_BUFFER_PADDING_SIZE, av_buffer_allocz);
    }
    AVBufferRef* buffer = pictures_ ? av_buffer_pool_get(pictures_) : nullptr;
    if (!buffer) {
        return AVERROR(ENOMEM);
    }
    packet->buf = buffer;
    packet->data = buffer->data;
    packet->size = bytes;
    packet->pts = packet->dts = pacer_.stamp();
    packet->stream_index = 0;
    vqBmpPicture::writeHeader(packet->data, w, h);
    uint8_t* pixels = packet->data + vqBmpPicture::kHeaderSize;
    if (!screen_->grab(captureRect_, pixels)) {
        av_packet_unref(packet);
        return AVERROR(EIO);
    }
    if (drawsPointer() && options()->draw_cursor != 0) {
        screen_->drawPointer(captureRect_, pixels);
    }
    return 0;
}
