// What a receiver gets from the relay: a format record, then packet records, each as the bytes of one
// frame (a little-endian 32-bit length before each). An accepted format becomes the network source's
// streams and opens the real decoders, and every packet record of one of those streams is decoded.
#include "SyncScreenSvr/media/vqBaseStreamDecodeFilter.h"
#include "SyncScreenSvr/media/vqMediaNetInputFilter.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The next length-prefixed record; false at the end.
bool nextRecord(const uint8_t*& data, size_t& size, const uint8_t** record, int32_t* length) {
    if (size < 4) {
        return false;
    }
    uint32_t claimed = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    data += 4;
    size -= 4;
    size_t taken = claimed < size ? claimed : size;
    *record = data;
    *length = static_cast<int32_t>(taken);
    data += taken;
    size -= taken;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4u << 20)) {
        return 0;
    }
    av_log_set_level(AV_LOG_QUIET);
    const uint8_t* record = nullptr;
    int32_t length = 0;
    if (!nextRecord(data, size, &record, &length)) {
        return 0;
    }
    vqRef<vqSyncMediaData> first(vqSyncMediaData::create(vqSyncMediaData::kFormat, record, length));
    auto* format = static_cast<vqSyncMediaFormatData*>(first.get());
    if (!format || !vqMediaNetInputFilter::acceptsFormat(*format)) {
        return 0;
    }
    AVFormatContext* context = avformat_alloc_context();
    std::vector<AVCodecContext*> decoders;
    if (vqMediaNetInputFilter::addStreams(*format, context)) {
        for (unsigned i = 0; i < context->nb_streams; ++i) {
            decoders.push_back(vqBaseStreamDecodeFilter::openDecoder(context->streams[i]));
        }
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (int count = 0; count < 64 && nextRecord(data, size, &record, &length); ++count) {
        vqRef<vqSyncMediaData> made(vqSyncMediaData::create(vqSyncMediaData::kPacket, record, length));
        auto* one = static_cast<vqSyncMediaPacketData*>(made.get());
        if (!one || one->streamIndex < 0 || one->streamIndex >= static_cast<int32_t>(decoders.size()) ||
            !decoders[static_cast<size_t>(one->streamIndex)] || !vqMediaNetInputFilter::fillPacket(*one, packet)) {
            continue;
        }
        AVCodecContext* decoder = decoders[static_cast<size_t>(one->streamIndex)];
        avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        while (avcodec_receive_frame(decoder, frame) == 0) {
            av_frame_unref(frame);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    for (AVCodecContext* decoder : decoders) {
        avcodec_free_context(&decoder);
    }
    avformat_free_context(context);
    return 0;
}
