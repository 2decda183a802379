#include "SyncScreenSvr/media/vqSyncMediaWire.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

#include <iterator>

namespace vqSyncMediaWire {

namespace {

struct Pair {
    int32_t wire;
    int av;
};

constexpr Pair kMediaTypes[] = {
    {kMediaVideo, AVMEDIA_TYPE_VIDEO},
    {kMediaAudio, AVMEDIA_TYPE_AUDIO},
};
constexpr Pair kCodecs[] = {
    {kCodecH264, AV_CODEC_ID_H264},
    {kCodecBmp, AV_CODEC_ID_BMP},
    {kCodecAac, AV_CODEC_ID_AAC},
};
constexpr Pair kPixelFormats[] = {
    {kPixelYuv420p, AV_PIX_FMT_YUV420P},
    {kPixelRgb24, AV_PIX_FMT_RGB24},
    {kPixelBgr24, AV_PIX_FMT_BGR24},
    {kPixelBgra, AV_PIX_FMT_BGRA},
};
constexpr Pair kSampleFormats[] = {
    {kSampleS16, AV_SAMPLE_FMT_S16},
    {kSampleFlt, AV_SAMPLE_FMT_FLT},
    {kSampleS16p, AV_SAMPLE_FMT_S16P},
    {kSampleFltp, AV_SAMPLE_FMT_FLTP},
};

template <size_t N>
int32_t toWire(const Pair (&table)[N], int av, int32_t none) {
    for (const Pair& pair : table) {
        if (pair.av == av) {
            return pair.wire;
        }
    }
    return none;
}

template <size_t N>
int fromWire(const Pair (&table)[N], int32_t wire, int none) {
    for (const Pair& pair : table) {
        if (pair.wire == wire) {
            return pair.av;
        }
    }
    return none;
}

}  // namespace

int32_t mediaTypeToWire(int avMediaType) { return toWire(kMediaTypes, avMediaType, kMediaUnknown); }
int mediaTypeFromWire(int32_t wire) { return fromWire(kMediaTypes, wire, AVMEDIA_TYPE_UNKNOWN); }
int32_t codecIdToWire(int avCodecId) { return toWire(kCodecs, avCodecId, kCodecNone); }
int codecIdFromWire(int32_t wire) { return fromWire(kCodecs, wire, AV_CODEC_ID_NONE); }
int32_t pixelFormatToWire(int avPixelFormat) { return toWire(kPixelFormats, avPixelFormat, kFormatNone); }
int pixelFormatFromWire(int32_t wire) { return fromWire(kPixelFormats, wire, AV_PIX_FMT_NONE); }
int32_t sampleFormatToWire(int avSampleFormat) { return toWire(kSampleFormats, avSampleFormat, kFormatNone); }
int sampleFormatFromWire(int32_t wire) { return fromWire(kSampleFormats, wire, AV_SAMPLE_FMT_NONE); }

uint64_t channelLayoutToWire(const AVChannelLayout& layout) {
    return layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
}

bool channelLayoutFromWire(uint64_t mask, AVChannelLayout* layout) {
    *layout = AVChannelLayout{};
    return mask != 0 && av_channel_layout_from_mask(layout, mask) == 0;
}

}  // namespace vqSyncMediaWire
