// The media information document of a format context whose fields come from the input: durations and
// starts at the ends of their range, odd time bases and rates, any codec type, id, format and disposition.
#include "SyncScreenSvr/media/vqMediaInfo.h"
#include "base/vqJson.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    T take() {
        T value{};
        size_t n = std::min(sizeof(T), size_ - at_);
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }
    bool empty() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    AVFormatContext* context = avformat_alloc_context();
    context->duration = in.take<int64_t>();
    context->start_time = in.take<int64_t>();
    context->bit_rate = in.take<int64_t>();
    int streams = in.take<uint8_t>() % 6;
    for (int i = 0; i < streams && !in.empty(); ++i) {
        AVStream* stream = avformat_new_stream(context, nullptr);
        stream->time_base = {in.take<int32_t>(), in.take<int32_t>()};
        if (stream->time_base.num <= 0 || stream->time_base.den <= 0) {
            stream->time_base = {1, 1000};  // FFmpeg never keeps a stream with no time base
        }
        stream->duration = in.take<int64_t>();
        stream->start_time = in.take<int64_t>();
        stream->avg_frame_rate = {in.take<int32_t>(), in.take<int32_t>()};
        stream->sample_aspect_ratio = {in.take<int16_t>(), in.take<int16_t>()};
        stream->disposition = in.take<int32_t>();
        AVCodecParameters* par = stream->codecpar;
        par->codec_type = static_cast<AVMediaType>(in.take<uint8_t>() % 7 - 1);
        par->codec_id = static_cast<AVCodecID>(in.take<uint16_t>());
        par->codec_tag = in.take<uint32_t>();
        par->width = in.take<int16_t>();
        par->height = in.take<int16_t>();
        par->format = in.take<uint8_t>() % 12 - 1;  // a sample or pixel format FFmpeg knows
        par->profile = in.take<int8_t>();
        par->sample_rate = in.take<uint16_t>();
        av_channel_layout_default(&par->ch_layout, in.take<uint8_t>() % 9);
    }
    delete vqMediaInfo::buildMediaInfo(context);
    avformat_free_context(context);
    return 0;
}
