/*
 * Describes an opened FFmpeg input as a tree of JSON objects. The media builder writes the
 * container's fields and asks the stream builder for one object per stream; that one copies the
 * stream's parameters into a temporary codec context, so that the codec builder can read them from
 * there. Metadata dictionaries are turned into objects at both levels. Times are in microseconds
 * before they are formatted, and values FFmpeg marks as unset mostly become the text "undefined"
 * or leave their key out.
 */
#include "SyncScreenSvr/media/vqMediaInfo.h"

#include "base/vqJson.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/mathematics.h>
#include <libavutil/pixdesc.h>
}

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr AVRational kMicros{1, 1000000};

std::string decimal(int64_t value) { return std::to_string(value); }

// "hh:mm:ss.cc" of a count of microseconds.
std::string durationText(int64_t d) {
    // For 3723450000 this gives 3723 s, 62 min and 1 h, with 450000 us left over, so the text is
    // "01:02:03.45". Hundredths are cut, not rounded, and hours may grow past two digits.
    int64_t secs = d / 1000000;
    int64_t us = d % 1000000;
    int64_t mins = secs / 60;
    int64_t hours = mins / 60;
    char text[64];
    std::snprintf(text, sizeof(text), "%02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%02" PRId64, hours, mins % 60,
                  secs % 60, us * 100 / 1000000);
    return text;
}

// "s.uuuuuu" of a count of microseconds, without its sign.
std::string startText(int64_t t) {
    char text[64];
    std::snprintf(text, sizeof(text), "%" PRId64 ".%06" PRId64, static_cast<int64_t>(std::llabs(t / 1000000)),
                  av_rescale(std::llabs(t % 1000000), 1000000, 1000000));
    return text;
}

std::string ratioText(int num, int den) {
    char text[32];
    std::snprintf(text, sizeof(text), "%d:%d", num, den);
    return text;
}

std::string displayRatio(int width, int height, AVRational sar) {
    int num = 0;
    int den = 0;
    // The products are widened to 64 bits first, then reduced: 720x576 with a sample ratio of
    // 16:15 is 11520:8640, which becomes 4:3. Terms that stay above 1048576 are approximated to
    // fit.
    av_reduce(&num, &den, int64_t{width} * sar.num, int64_t{height} * sar.den, 1024 * 1024);
    return ratioText(num, den);
}

// FFmpeg's name lookups answer null for values they do not know; this turns that into an empty
// string before it reaches the JSON setters.
const char* orEmpty(const char* text) { return text ? text : ""; }

const char* typeName(int type) {
    switch (type) {
        case AVMEDIA_TYPE_UNKNOWN: return "unknown";
        case AVMEDIA_TYPE_VIDEO: return "video";
        case AVMEDIA_TYPE_AUDIO: return "audio";
        case AVMEDIA_TYPE_DATA: return "data";
        case AVMEDIA_TYPE_SUBTITLE: return "subtitle";
        case AVMEDIA_TYPE_ATTACHMENT: return "attachment";
        case AVMEDIA_TYPE_NB: return "nb";
        default: return nullptr;
    }
}

std::string dispositionText(int disposition) {
    static const struct {
        int bit;
        const char* label;
    } kLabels[] = {
        {0x1, " (default)"},          {0x2, " (dub)"},           {0x4, " (original)"},
        {0x8, " (comment)"},          {0x10, " (lyrics)"},       {0x20, " (karaoke)"},
        {0x40, " (forced)"},          {0x80, " (hearing impaired)"}, {0x100, " (visual impaired)"},
        {0x200, " (clean effects)"},  {0x400, " (attached pic)"}, {0x800, " (timed thumbnails)"},
        {0x10000, " (captions)"},     {0x20000, " (descriptions)"}, {0x40000, " (metadata)"},
        {0x80000, " (dependent)"},    {0x100000, " (still image)"},
    };
    std::string out;
    for (const auto& label : kLabels) {
        // Labels add up in table order: 0x41 gives " (default) (forced)", and a value without a
        // listed bit gives an empty string.
        if (disposition & label.bit) {
            out += label.label;
        }
    }
    return out;
}

const char* fieldOrderName(int order) {
    switch (order) {
        case AV_FIELD_UNKNOWN: return "unkown";
        case AV_FIELD_TT: return "top first";
        case AV_FIELD_BB: return "bottom first";
        case AV_FIELD_TB: return "top coded first (swapped)";
        case AV_FIELD_BT: return "bottom coded first (swapped)";
        default: return "progressive";
    }
}

// The name FFmpeg gives, or "unspecified" for the value that means it.
const char* namedOr(int value, int unspecified, const char* name) {
    // The number is tested before the name, because FFmpeg may have a name of its own for the
    // unspecified value. That value is 0 for the color range and 2 for space, primaries and
    // transfer.
    return value == unspecified ? "unspecified" : orEmpty(name);
}

void addRate(vqJson* video, const char* key, int num, int den, bool inverse) {
    // A zero term means the rate is unknown: the key is left out and nothing is divided by zero.
    // 30000/1001 gives about 29.97; a time base of 1/90000 is inverted to 90000 ticks per second.
    if (num != 0 && den != 0) {
        video->setDouble(key, inverse ? static_cast<double>(den) / num : static_cast<double>(num) / den);
    }
}

vqJson* videoObject(const AVCodecContext* codec) {
    auto* video = new vqJson;
    video->setInt("pixel_fmt", codec->pix_fmt);
    if (codec->pix_fmt == AV_PIX_FMT_NONE) {
        video->setString("pixel_fmt_Name", "none");
    } else {
        video->setString("pixel_fmt_Name", orEmpty(av_get_pix_fmt_name(codec->pix_fmt)));
        const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(codec->pix_fmt);
        video->setInt("bits_per_pixel", descriptor ? descriptor->comp[0].depth : 0);
        video->setInt("bits_per_raw_sample", codec->bits_per_raw_sample);
    }
    video->setInt("color_range", codec->color_range);
    video->setString("color_range_name", namedOr(codec->color_range, 0, av_color_range_name(codec->color_range)));
    video->setInt("color_space", codec->colorspace);
    video->setString("color_space_name", namedOr(codec->colorspace, 2, av_color_space_name(codec->colorspace)));
    video->setInt("color_primaries", codec->color_primaries);
    video->setString("color_primaries_name",
                     namedOr(codec->color_primaries, 2, av_color_primaries_name(codec->color_primaries)));
    video->setInt("color_trc", codec->color_trc);
    video->setString("color_trc_name", namedOr(codec->color_trc, 2, av_color_transfer_name(codec->color_trc)));
    video->setInt("field_order", codec->field_order);
    video->setString("field_order_name", fieldOrderName(codec->field_order));
    video->setInt("video_width", codec->width);
    video->setInt("video_height", codec->height);
    video->setInt("coded_width", codec->coded_width);
    video->setInt("coded_height", codec->coded_height);
    return video;
}

vqJson* audioObject(const AVCodecContext* codec) {
    auto* audio = new vqJson;
    audio->setInt("sample_rate", codec->sample_rate);
    audio->setInt("channels", codec->ch_layout.nb_channels);
    // The describe call's result is not checked; the buffer starts as an empty string so that
    // there is text to pass on if it fails.
    char layout[256] = "";
    av_channel_layout_describe(&codec->ch_layout, layout, sizeof(layout));
    audio->setString("channel_layout", layout);
    audio->setInt("sample_fmt", codec->sample_fmt);
    audio->setString("sample_fmt_name",
                     codec->sample_fmt == AV_SAMPLE_FMT_NONE ? "none" : orEmpty(av_get_sample_fmt_name(codec->sample_fmt)));
    // When the codec does not state its raw sample size, the size of the decoded format is used:
    // 16 for s16, 32 for fltp, 0 when the format is none.
    audio->setInt("bits_per_raw_sample", codec->bits_per_raw_sample > 0 ? codec->bits_per_raw_sample
                                                                        : 8 * av_get_bytes_per_sample(codec->sample_fmt));
    if (codec->initial_padding != 0) {
        audio->setInt("initial_padding", codec->initial_padding);
    }
    if (codec->trailing_padding != 0) {
        audio->setInt("trailing_padding", codec->trailing_padding);
    }
    return audio;
}

int64_t codecBitRate(const AVCodecContext* codec) {
    switch (codec->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
        case AVMEDIA_TYPE_DATA:
        case AVMEDIA_TYPE_SUBTITLE:
        case AVMEDIA_TYPE_ATTACHMENT:
            return codec->bit_rate;
        case AVMEDIA_TYPE_AUDIO: {
            int bits = av_get_bits_per_sample(codec->codec_id);
            // A codec with a fixed sample size gets its rate by calculation: 48000 Hz, 2 channels
            // and 16 bits make 1536000. For others, such as AAC, the bit count is 0 and the stored
            // rate is used. The sample rate is widened first so that the product is computed in 64
            // bits.
            return bits ? int64_t{codec->sample_rate} * codec->ch_layout.nb_channels * bits : codec->bit_rate;
        }
        default:
            return 0;
    }
}

// Frees the temporary context on every way out of the stream builder, the early return included.
struct FreeCodec {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};

}  // namespace

bool vqMediaInfo::isRealtime(const AVFormatContext* context) {
    const char* name = context->iformat ? context->iformat->name : nullptr;
    if (name && (!std::strcmp(name, "rtp") || !std::strcmp(name, "rtsp") || !std::strcmp(name, "sdp"))) {
        return true;
    }
    const char* url = context->url;
    return context->pb && url && (!std::strncmp(url, "rtp:", 4) || !std::strncmp(url, "udp:", 4));
}

vqJson* vqMediaInfo::buildMetaObject(const AVDictionary* dictionary) {
    // Callers take null as "no metadata" and leave the "meta" key out instead of attaching an
    // empty object.
    if (!dictionary || av_dict_count(dictionary) == 0) {
        return nullptr;
    }
    auto* meta = new vqJson;
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with the ignore-suffix flag matches all entries, and handing back the previous
    // entry makes the lookup go on from there; starting from null each time would never end.
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        meta->setString(entry->key, entry->value);
    }
    return meta;
}

vqJson* vqMediaInfo::buildCodecInfo(const AVCodecContext* codec) {
    if (!codec) {
        return nullptr;
    }
    auto* info = new vqJson;
    info->setInt("typeid", codec->codec_type);
    info->setString("type", orEmpty(av_get_media_type_string(codec->codec_type)));
    info->setInt("nameid", codec->codec_id);
    info->setString("name", orEmpty(avcodec_get_name(codec->codec_id)));
    info->setInt("profileid", codec->profile);
    info->setString("profile", orEmpty(avcodec_profile_name(codec->codec_id, codec->profile)));
    // The stream builder allocates its context with a null codec, so "codec_name" is absent from
    // the objects made for streams.
    if (codec->codec) {
        info->setString("codec_name", codec->codec->name);
    }
    bool video = codec->codec_type == AVMEDIA_TYPE_VIDEO;
    if (video) {
        info->setInt("reference_frames", codec->refs);
    }
    if (codec->codec_tag != 0) {
        char tag[AV_FOURCC_MAX_STRING_SIZE] = "";
        // The tag is an unsigned 32-bit number, so it goes in as 64 bits to stay positive. Its
        // lowest byte is the first letter: 0x31637661 reads "avc1".
        info->setInt64("tag", codec->codec_tag);
        info->setString("tagName", av_fourcc_make_string(tag, codec->codec_tag));
    }
    info->setInt64("bit_rate", codecBitRate(codec));
    info->setInt64("max_bit_rate", codec->rc_max_rate);
    if (video) {
        std::string sar = ratioText(codec->sample_aspect_ratio.num, codec->sample_aspect_ratio.den);
        info->setStdString("SAR", sar);
        // A numerator of 0 is FFmpeg's unknown sample ratio. No display ratio follows from it, so
        // DAR repeats the SAR text, usually "0:1".
        info->setStdString("DAR", codec->sample_aspect_ratio.num
                                       ? displayRatio(codec->width, codec->height, codec->sample_aspect_ratio)
                                       : sar);
        info->setObject("video", videoObject(codec), true);
    } else if (codec->codec_type == AVMEDIA_TYPE_AUDIO) {
        info->setObject("audio", audioObject(codec), true);
    } else if (codec->codec_type == AVMEDIA_TYPE_SUBTITLE) {
        auto* subtitle = new vqJson;
        subtitle->setInt("width", codec->width);
        subtitle->setInt("height", codec->height);
        info->setObject("subtitle", subtitle, true);
    }
    return info;
}

vqJson* vqMediaInfo::buildStreamInfo(const AVFormatContext* context, int index) {
    // Valid indexes run from 0 to nb_streams - 1; others answer null, which the media builder
    // skips.
    if (!context || index < 0 || static_cast<unsigned>(index) >= context->nb_streams) {
        return nullptr;
    }
    const AVStream* stream = context->streams[index];
    auto* info = new vqJson;
    info->setInt("streamIndex", index);
    bool showIds = context->iformat && (context->iformat->flags & AVFMT_SHOW_IDS);
    info->setStdString("IDs", showIds ? std::to_string(stream->id) : "undefined");
    // How many frames the probe read is not public in this FFmpeg; the stream's frame count stands in.
    info->setInt("frames", static_cast<int>(stream->nb_frames));
    if (stream->duration == AV_NOPTS_VALUE) {
        info->setString("duration_tick", "undefined");
    } else {
        // The tick text stays in the stream's own time base while the other two keys are in real
        // time: 900000 ticks of 1/90000 are 10000000 us, so 10.0 and "00:00:10.00".
        int64_t u = av_rescale_q(stream->duration, stream->time_base, kMicros);
        info->setStdString("duration_tick", decimal(stream->duration));
        info->setDouble("duration_sec", u / 1000000.0);
        info->setStdString("duration_desc", durationText(u));
    }
    if (stream->start_time == AV_NOPTS_VALUE) {
        info->setString("startTime_tick", "undefined");
    } else {
        info->setStdString("startTime_tick", decimal(stream->start_time));
        info->setStdString("startTime_desc", startText(av_rescale_q(stream->start_time, stream->time_base, kMicros)));
    }
    info->setInt("timebase_num", stream->time_base.num);
    info->setInt("timebase_den", stream->time_base.den);
    const AVCodecParameters* par = stream->codecpar;
    if (const char* type = typeName(par->codec_type)) {
        info->setString("type", type);
    }
    info->setInt("typeid", par->codec_type);
    std::string sar = ratioText(stream->sample_aspect_ratio.num, stream->sample_aspect_ratio.den);
    info->setStdString("SAR", sar);
    // av_cmp_q is 0 for equal ratios, so a display ratio is computed here only when the stream
    // sets a sample ratio that differs from its codec parameters'. Otherwise DAR repeats the SAR
    // text, and a computed ratio has to be looked up in the codec object.
    bool ownSar = stream->sample_aspect_ratio.num && av_cmp_q(stream->sample_aspect_ratio, par->sample_aspect_ratio);
    info->setStdString("DAR", ownSar ? displayRatio(par->width, par->height, stream->sample_aspect_ratio) : sar);

    std::unique_ptr<AVCodecContext, FreeCodec> codec(avcodec_alloc_context3(nullptr));
    // If the context cannot be made or filled, the object built so far is still returned, without
    // the rates, disposition, codec and metadata.
    if (!codec || avcodec_parameters_to_context(codec.get(), par) < 0) {
        return info;
    }
    if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
        auto* video = new vqJson;
        addRate(video, "fps", stream->avg_frame_rate.num, stream->avg_frame_rate.den, false);
        addRate(video, "tbr", stream->r_frame_rate.num, stream->r_frame_rate.den, false);
        addRate(video, "tbn", stream->time_base.num, stream->time_base.den, true);
        addRate(video, "tbc", codec->time_base.num, codec->time_base.den, true);
        // The rates may all have been left out; an object without a first node is deleted here,
        // since it is not attached to anything that could free it.
        if (video->getNodeAt(0)) {
            info->setObject("video", video, true);
        } else {
            delete video;
        }
    }
    info->setStdString("disposition", dispositionText(stream->disposition));
    info->setObject("codec", buildCodecInfo(codec.get()), true);
    if (vqJson* meta = buildMetaObject(stream->metadata)) {
        info->setObject("meta", meta, true);
    }
    return info;
}

vqJson* vqMediaInfo::buildMediaInfo(const AVFormatContext* context) {
    if (!context) {
        return nullptr;
    }
    auto* info = new vqJson;
    info->setString("url", orEmpty(context->url));
    info->setString("name", context->iformat ? orEmpty(context->iformat->name) : "");
    if (vqJson* meta = buildMetaObject(context->metadata)) {
        info->setObject("meta", meta, true);
    }
    if (context->duration == AV_NOPTS_VALUE) {
        info->setString("duration_tick", "undefined");
    } else {
        // Adding half a hundredth of a second makes the cutting in durationText round: 9996000
        // becomes 10001000 and reads "00:00:10.00", not "00:00:09.99". The tick and second values
        // carry the same 5000. Near INT64_MAX the addition is left out, as it would overflow.
        int64_t d = context->duration <= INT64_MAX - 5000 ? context->duration + 5000 : context->duration;
        info->setStdString("duration_tick", decimal(d));
        info->setDouble("duration_sec", d / 1000000.0);
        info->setStdString("duration_desc", durationText(d));
    }
    if (context->start_time == AV_NOPTS_VALUE) {
        info->setString("startTime", "undefined");
    } else {
        info->setStdString("startTime_tick", decimal(context->start_time));
        info->setStdString("startTime_desc", startText(context->start_time));
    }
    info->setInt("timebase_num", 1);
    info->setInt("timebase_den", 1000000);
    info->setInt("is_realtime", isRealtime(context) ? 1 : 0);
    info->setStdString("bit_rate", context->bit_rate ? decimal(context->bit_rate) : "undefined");
    info->setInt("stream_count", static_cast<int>(context->nb_streams));
    std::vector<int> none;
    // The array is put in place before the loop appends to it.
    info->addIntVector("streams", &none);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        if (vqJson* stream = buildStreamInfo(context, static_cast<int>(i))) {
            info->appendObjectToArray("streams", stream, true);
        }
    }
    return info;
}
