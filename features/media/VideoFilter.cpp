/*
 * Runs decoded pictures through a libavfilter graph that lasts until a picture's size, format or
 * serial differs from what it was built for. The constructor copies the stream's values, so later
 * work needs no AVStream. Filter compares each picture with the stored state, calls Build on a
 * change and hands on what the graph yields with its pts back in the stream's time base.
 */
#include "features/media/VideoFilter.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ff {

namespace {

// Format -1, the state before the first picture, has no FFmpeg name; "none" keeps a null pointer
// out of the %s in the log line.
const char* PixelFormatName(int format) {
    const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(format));
    return name ? name : "none";
}

}  // namespace

VideoFilter::VideoFilter(AVFormatContext* format, int stream) : m_rotation(RotationDegrees(format, stream)) {
    AVStream* found = format->streams[stream];
    m_timeBase = {found->time_base.num, found->time_base.den};
    m_aspect = {found->codecpar->sample_aspect_ratio.num, found->codecpar->sample_aspect_ratio.den};
    const AVRational rate = av_guess_frame_rate(format, found, nullptr);
    if (rate.num > 0 && rate.den > 0)
        m_rate = {rate.num, rate.den};
}

double VideoFilter::RotationDegrees(AVFormatContext* format, int stream) {
    const auto* matrix = reinterpret_cast<const int32_t*>(
        av_stream_get_side_data(format->streams[stream], AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix)
        return 0;
    // The matrix turns counterclockwise.
    const double degrees = -std::round(av_display_rotation_get(matrix));
    // av_display_rotation_get gives NaN for a matrix that cannot be inverted; such a stream plays
    // unturned.
    if (std::isnan(degrees))
        return 0;
    // Brings the angle into [0, 360): -90 gives floor(-0.2475) = -1 and so 270, while 360 gives
    // floor(1.0025) = 1 and so 0.
    return degrees - 360 * std::floor(degrees / 360 + 0.9 / 360);
}

std::vector<VideoFilter::Step> VideoFilter::UprightSteps(double degrees) {
    if (std::fabs(degrees - 90) < 1)
        return {{"transpose", "clock"}};
    if (std::fabs(degrees - 180) < 1)
        return {{"hflip", ""}, {"vflip", ""}};
    if (std::fabs(degrees - 270) < 1)
        return {{"transpose", "cclock"}};
    if (std::fabs(degrees) > 1) {
        char angle[64];
        std::snprintf(angle, sizeof angle, "%f*PI/180", degrees);
        return {{"rotate", angle}};
    }
    return {};
}

bool VideoFilter::Build(const AVFrame* frame) {
    char source[256];
    int length =
        std::snprintf(source, sizeof source, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                      frame->width, frame->height, frame->format, m_timeBase.num, m_timeBase.den,
                      m_aspect.num, std::max(m_aspect.den, 1));
    // The rate is written over the terminator of the first part, so that part must have fitted; an
    // unknown rate is left out.
    if (m_rate.num > 0 && length > 0 && static_cast<size_t>(length) < sizeof source)
        std::snprintf(source + length, sizeof source - length, ":frame_rate=%d/%d", m_rate.num, m_rate.den);
    if (!m_graph.Begin("buffer", source, "buffersink"))
        return false;
    // The graph frees this string itself, hence a copy from FFmpeg's allocator.
    m_graph.Graph()->scale_sws_opts = av_strdup("flags=bicubic");
    static const AVPixelFormat kShown[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    m_graph.Check(
        av_opt_set_int_list(m_graph.Sink(), "pix_fmts", kShown, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN));
    for (const Step& step : UprightSteps(m_rotation))
        m_graph.Append(step.first.c_str(), step.second);
    // Comes after the turn, so it measures the upright picture: 1921x1081 becomes 1920x1080.
    m_graph.Append("crop", "floor(in_w/2)*2:floor(in_h/2)*2");
    return m_graph.End("configure_vide_filters");
}

bool VideoFilter::Filter(AVFrame* frame, int serial, const std::function<void(AVFrame*)>& take) {
    if (frame->width != m_width || frame->height != m_height || frame->format != m_pixelFormat ||
        serial != m_serial) {
        char changed[512];
        std::snprintf(
            changed, sizeof changed,
            "Video frame changed from size:%dx%d format:%s serial:%d to size:%dx%d format:%s serial:%d",
            m_width, m_height, PixelFormatName(m_pixelFormat), m_serial, frame->width, frame->height,
            PixelFormatName(frame->format), serial);
        LogMediaLine(changed);
        m_width = frame->width;
        m_height = frame->height;
        m_pixelFormat = frame->format;
        m_serial = serial;
        // The new state is stored before the build, so a failure counts for all equal pictures
        // that follow.
        m_failed = !Build(frame);
    }
    if (m_failed)
        return false;
    const AVRational streamBase{m_timeBase.num, m_timeBase.den};
    return m_graph.Run(frame, [&](AVFrame* out) {
        // The sink may count in another time base: 5 at 1/25 becomes 18000 at 1/90000. A missing
        // pts is a marker, not a number to scale.
        if (out->pts != AV_NOPTS_VALUE)
            out->pts = av_rescale_q(out->pts, av_buffersink_get_time_base(m_graph.Sink()), streamBase);
        take(out);
    });
}

}  // namespace ff
