// The entries of FFmpeg's libraries that the programs call, each forwarding to the library opened on
// its first call. A missing library makes every entry fail the way the library reports failures.
#include "os/ffmpeg/FfmpegLibraries.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstdarg>
#include <cmath>
#include <type_traits>

namespace {

using Library = os::FfmpegLibraries::Library;

// Answers for an entry whose address was not found: it ignores its arguments and goes by the
// result type alone. avformat_open_input then gives AVERROR(ENOSYS), a negative code,
// avcodec_find_decoder a null pointer and av_guess_frame_rate the rate 0/0. Nothing is written
// through pointer arguments, so a caller's output variables keep the values they had before the
// call.
template <typename Result, typename... Args>
Result unavailable(Args...) {
    // The type must match exactly: the int64_t of av_rescale_q and the unsigned of
    // av_int_list_length_for_size are not int, so they take the last branch and give 0. The choice
    // is made at compile time because one body could not return an error number, a NaN and a
    // pointer; for void no branch is left and the call does nothing.
    if constexpr (std::is_same_v<Result, int>)
        return AVERROR(ENOSYS);
    else if constexpr (std::is_same_v<Result, double>)
        return NAN;
    else if constexpr (!std::is_void_v<Result>)
        return Result{};
}

// Takes the entry only to deduce its result and parameter types; the pointer is unnamed and not
// called. The answer has exactly the entry's type, so callers invoke the fallback just like the
// library's function.
template <typename Result, typename... Args>
auto fallbackFor(Result (*)(Args...)) -> Result (*)(Args...) {
    return &unavailable<Result, Args...>;
}

// Resolved once per entry; the fallback stands in for an entry that cannot be had.
template <auto Entry>
decltype(Entry) resolve(Library library, const char* name) {
    // Entry is a template argument, so each FFmpeg function has an instance, and with it a static,
    // of its own. The initialiser runs once even when several threads make the first call
    // together; the others wait for it. A fallback is kept like a real address, so an entry that
    // was not found is not looked up again on later calls.
    static const decltype(Entry) resolved = [&] {
        void* address = os::FfmpegLibraries::symbol(library, name);
        // The cast takes the signature from FFmpeg's headers, and nothing at run time checks it
        // against the library. What ties the two together is the soname that FfmpegLibraries
        // opens, built from the major version in the headers.
        return address ? reinterpret_cast<decltype(Entry)>(address) : fallbackFor(Entry);
    }();
    return resolved;
}

}  // namespace

// Defines the FFmpeg function itself, with C linkage, so callers use the ordinary headers and the
// linker binds them here. &name is the very function being defined: it gives resolve its key and
// type and is not called there, which would recurse without end. Parameters and arguments come in
// their own parentheses so that their commas do not split the macro's arguments. A parameter list
// that differs from the included header's fails to compile, but two swapped arguments of one type
// would not.
#define VQ_FFMPEG_ENTRY(library, result, name, parameters, arguments) \
    extern "C" result name parameters {                               \
        return resolve<&name>(Library::library, #name) arguments;     \
    }

// The first word is the library that exports the function, which the prefix does not always tell:
// av_read_frame belongs to Format, av_packet_alloc to Codec and av_buffersink_get_frame to Filter.
// An entry without parameters gives (void) to declare and () to call.
VQ_FFMPEG_ENTRY(Format, int, avformat_network_init, (void), ())
VQ_FFMPEG_ENTRY(Format, AVFormatContext*, avformat_alloc_context, (void), ())
VQ_FFMPEG_ENTRY(Format, int, avformat_open_input,
                (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt, AVDictionary** options),
                (ps, url, fmt, options))
VQ_FFMPEG_ENTRY(Format, void, avformat_close_input, (AVFormatContext * *s), (s))
VQ_FFMPEG_ENTRY(Format, int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options),
                (ic, options))
VQ_FFMPEG_ENTRY(Format, int, av_find_best_stream,
                (AVFormatContext * ic, enum AVMediaType type, int wanted, int related,
                 const AVCodec** decoder, int flags),
                (ic, type, wanted, related, decoder, flags))
VQ_FFMPEG_ENTRY(Format, int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))
VQ_FFMPEG_ENTRY(Format, int, av_seek_frame, (AVFormatContext * s, int stream, int64_t timestamp, int flags),
                (s, stream, timestamp, flags))
VQ_FFMPEG_ENTRY(Format, const AVInputFormat*, av_find_input_format, (const char* name), (name))
VQ_FFMPEG_ENTRY(Format, AVRational, av_guess_frame_rate,
                (AVFormatContext * format, AVStream* stream, AVFrame* frame), (format, stream, frame))
VQ_FFMPEG_ENTRY(Format, uint8_t*, av_stream_get_side_data,
                (const AVStream* stream, enum AVPacketSideDataType type, size_t* size), (stream, type, size))

VQ_FFMPEG_ENTRY(Codec, const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id))
VQ_FFMPEG_ENTRY(Codec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))
VQ_FFMPEG_ENTRY(Codec, void, avcodec_free_context, (AVCodecContext * *context), (context))
VQ_FFMPEG_ENTRY(Codec, int, avcodec_parameters_to_context,
                (AVCodecContext * codec, const AVCodecParameters* parameters), (codec, parameters))
VQ_FFMPEG_ENTRY(Codec, int, avcodec_open2,
                (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),
                (context, codec, options))
VQ_FFMPEG_ENTRY(Codec, int, avcodec_send_packet, (AVCodecContext * context, const AVPacket* packet),
                (context, packet))
VQ_FFMPEG_ENTRY(Codec, int, avcodec_receive_frame, (AVCodecContext * context, AVFrame* frame),
                (context, frame))
VQ_FFMPEG_ENTRY(Codec, void, avcodec_flush_buffers, (AVCodecContext * context), (context))
VQ_FFMPEG_ENTRY(Codec, int, avcodec_decode_subtitle2,
                (AVCodecContext * context, AVSubtitle* subtitle, int* got, AVPacket* packet),
                (context, subtitle, got, packet))
VQ_FFMPEG_ENTRY(Codec, void, avsubtitle_free, (AVSubtitle * subtitle), (subtitle))
VQ_FFMPEG_ENTRY(Codec, AVPacket*, av_packet_alloc, (void), ())
VQ_FFMPEG_ENTRY(Codec, AVPacket*, av_packet_clone, (const AVPacket* source), (source))
VQ_FFMPEG_ENTRY(Codec, void, av_packet_unref, (AVPacket * packet), (packet))
VQ_FFMPEG_ENTRY(Codec, void, av_packet_free, (AVPacket * *packet), (packet))

VQ_FFMPEG_ENTRY(Util, AVFrame*, av_frame_alloc, (void), ())
VQ_FFMPEG_ENTRY(Util, void, av_frame_unref, (AVFrame * frame), (frame))
VQ_FFMPEG_ENTRY(Util, AVFrame*, av_frame_clone, (const AVFrame* source), (source))
VQ_FFMPEG_ENTRY(Util, void, av_frame_free, (AVFrame * *frame), (frame))
VQ_FFMPEG_ENTRY(Util, int, av_dict_set,
                (AVDictionary * *dictionary, const char* key, const char* value, int flags),
                (dictionary, key, value, flags))
VQ_FFMPEG_ENTRY(Util, int, av_dict_set_int,
                (AVDictionary * *dictionary, const char* key, int64_t value, int flags),
                (dictionary, key, value, flags))
VQ_FFMPEG_ENTRY(Util, void, av_dict_free, (AVDictionary * *dictionary), (dictionary))
VQ_FFMPEG_ENTRY(Util, void, av_log_set_callback, (void (*callback)(void*, int, const char*, va_list)),
                (callback))
VQ_FFMPEG_ENTRY(Util, void, av_log_default_callback,
                (void* context, int level, const char* format, va_list arguments),
                (context, level, format, arguments))
VQ_FFMPEG_ENTRY(Util, int, av_log_format_line2,
                (void* context, int level, const char* format, va_list arguments, char* line, int size,
                 int* printPrefix),
                (context, level, format, arguments, line, size, printPrefix))
VQ_FFMPEG_ENTRY(Util, void, av_vlog, (void* context, int level, const char* format, va_list arguments),
                (context, level, format, arguments))

extern "C" void av_log(void* context, int level, const char* format, ...) {
    // Variable arguments have no names to list, so the macro cannot forward them. They are packed
    // into a va_list for av_vlog, which has an entry above. The library's av_vlog passes them to
    // the callback set with av_log_set_callback, so the program's own lines take the same way as
    // FFmpeg's. Without the library that entry does nothing and the line is dropped.
    va_list arguments;
    va_start(arguments, format);
    av_vlog(context, level, format, arguments);
    // The call may have used up the list, so it can only be ended now, in the same function that
    // started it.
    va_end(arguments);
}

// Without the library these fail in different ways: av_strerror returns a negative code and leaves
// the buffer as the caller filled it, av_get_sample_fmt_name returns null, as it also does for an
// unknown format, and av_display_rotation_get returns NaN, the library's own answer for a singular
// matrix.
VQ_FFMPEG_ENTRY(Util, int, av_strerror, (int code, char* buffer, size_t size), (code, buffer, size))
VQ_FFMPEG_ENTRY(Util, double, av_display_rotation_get, (const int32_t matrix[9]), (matrix))
VQ_FFMPEG_ENTRY(Util, void, av_channel_layout_default, (AVChannelLayout * layout, int channels),
                (layout, channels))
VQ_FFMPEG_ENTRY(Util, int, av_channel_layout_copy, (AVChannelLayout * target, const AVChannelLayout* source),
                (target, source))
VQ_FFMPEG_ENTRY(Util, void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout))
VQ_FFMPEG_ENTRY(Util, char*, av_strdup, (const char* text), (text))
VQ_FFMPEG_ENTRY(Util, int, av_channel_layout_describe,
                (const AVChannelLayout* layout, char* text, size_t size), (layout, text, size))
VQ_FFMPEG_ENTRY(Util, const char*, av_get_sample_fmt_name, (enum AVSampleFormat format), (format))
VQ_FFMPEG_ENTRY(Util, int, av_opt_set, (void* object, const char* name, const char* value, int flags),
                (object, name, value, flags))
VQ_FFMPEG_ENTRY(Util, int, av_opt_set_int, (void* object, const char* name, int64_t value, int flags),
                (object, name, value, flags))
VQ_FFMPEG_ENTRY(Util, const char*, av_get_pix_fmt_name, (enum AVPixelFormat format), (format))
VQ_FFMPEG_ENTRY(Util, int64_t, av_rescale_q, (int64_t value, AVRational from, AVRational to),
                (value, from, to))
VQ_FFMPEG_ENTRY(Util, int, av_opt_set_bin,
                (void* object, const char* name, const uint8_t* value, int length, int flags),
                (object, name, value, length, flags))
VQ_FFMPEG_ENTRY(Util, unsigned, av_int_list_length_for_size,
                (unsigned elementSize, const void* list, uint64_t term), (elementSize, list, term))

VQ_FFMPEG_ENTRY(Filter, AVFilterGraph*, avfilter_graph_alloc, (void), ())
VQ_FFMPEG_ENTRY(Filter, void, avfilter_graph_free, (AVFilterGraph * *graph), (graph))
VQ_FFMPEG_ENTRY(Filter, const AVFilter*, avfilter_get_by_name, (const char* name), (name))
VQ_FFMPEG_ENTRY(Filter, int, avfilter_graph_create_filter,
                (AVFilterContext * *filter, const AVFilter* kind, const char* name, const char* arguments,
                 void* opaque, AVFilterGraph* graph),
                (filter, kind, name, arguments, opaque, graph))
VQ_FFMPEG_ENTRY(Filter, int, avfilter_link,
                (AVFilterContext * source, unsigned sourcePad, AVFilterContext* target, unsigned targetPad),
                (source, sourcePad, target, targetPad))
VQ_FFMPEG_ENTRY(Filter, int, avfilter_graph_config, (AVFilterGraph * graph, void* logContext),
                (graph, logContext))
VQ_FFMPEG_ENTRY(Filter, int, av_buffersrc_add_frame, (AVFilterContext * source, AVFrame* frame),
                (source, frame))
VQ_FFMPEG_ENTRY(Filter, int, av_buffersink_get_frame, (AVFilterContext * sink, AVFrame* frame), (sink, frame))
VQ_FFMPEG_ENTRY(Filter, AVRational, av_buffersink_get_time_base, (const AVFilterContext* sink), (sink))

// These answer yes or no: without the library no format is supported (an error code would read as yes).
extern "C" int sws_isSupportedInput(enum AVPixelFormat format) {
    // The macro would go by the int result and answer AVERROR(ENOSYS), which is -38 on Linux. The
    // address is therefore kept here as it came, null included, and looked up once however many
    // formats are asked about.
    static const auto real = os::FfmpegLibraries::symbol(Library::Scale, "sws_isSupportedInput");
    return real ? reinterpret_cast<decltype(&sws_isSupportedInput)>(real)(format) : 0;
}
extern "C" int sws_isSupportedOutput(enum AVPixelFormat format) {
    // Kept apart from the input entry's address, as the scaler can read some formats that it
    // cannot write.
    static const auto real = os::FfmpegLibraries::symbol(Library::Scale, "sws_isSupportedOutput");
    return real ? reinterpret_cast<decltype(&sws_isSupportedOutput)>(real)(format) : 0;
}
// Array parameters are really pointers, so the tables, planes and strides below are forwarded by
// address and not copied. A missing library shows first as a null context here. sws_scale and
// swr_convert return counts of rows and samples, so their negative fallback cannot pass for a
// count.
VQ_FFMPEG_ENTRY(Scale, struct SwsContext*, sws_getCachedContext,
                (struct SwsContext * context, int sourceWidth, int sourceHeight,
                 enum AVPixelFormat sourceFormat, int targetWidth, int targetHeight,
                 enum AVPixelFormat targetFormat, int flags, SwsFilter* sourceFilter, SwsFilter* targetFilter,
                 const double* parameters),
                (context, sourceWidth, sourceHeight, sourceFormat, targetWidth, targetHeight, targetFormat,
                 flags, sourceFilter, targetFilter, parameters))
VQ_FFMPEG_ENTRY(Scale, int, sws_setColorspaceDetails,
                (struct SwsContext * context, const int inverseTable[4], int sourceRange, const int table[4],
                 int targetRange, int brightness, int contrast, int saturation),
                (context, inverseTable, sourceRange, table, targetRange, brightness, contrast, saturation))
VQ_FFMPEG_ENTRY(Scale, void, sws_freeContext, (struct SwsContext * context), (context))
VQ_FFMPEG_ENTRY(Scale, int, sws_scale,
                (struct SwsContext * context, const uint8_t* const source[], const int sourceStride[],
                 int sliceY, int sliceHeight, uint8_t* const target[], const int targetStride[]),
                (context, source, sourceStride, sliceY, sliceHeight, target, targetStride))

VQ_FFMPEG_ENTRY(Resample, int, swr_alloc_set_opts2,
                (struct SwrContext * *context, AVChannelLayout* outLayout, enum AVSampleFormat outFormat,
                 int outRate, AVChannelLayout* inLayout, enum AVSampleFormat inFormat, int inRate,
                 int logOffset, void* logContext),
                (context, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext))
VQ_FFMPEG_ENTRY(Resample, int, swr_init, (struct SwrContext * context), (context))
VQ_FFMPEG_ENTRY(Resample, int, swr_get_out_samples, (struct SwrContext * context, int inSamples),
                (context, inSamples))
VQ_FFMPEG_ENTRY(Resample, int, swr_convert,
                (struct SwrContext * context, uint8_t** out, int outCount, const uint8_t** in, int inCount),
                (context, out, outCount, in, inCount))
VQ_FFMPEG_ENTRY(Resample, int, swr_set_compensation,
                (struct SwrContext * context, int sampleDelta, int compensationDistance),
                (context, sampleDelta, compensationDistance))
VQ_FFMPEG_ENTRY(Resample, void, swr_free, (struct SwrContext * *context), (context))
