#include "features/media/VideoFilter.h"

#include "engine/core/CCCommon.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ff {

namespace {

void Log(const std::string& text) {
    cocos2d::CCLog("%s", text.c_str());
}

const char* PixelFormatName(int format) {
    const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(format));
    return name ? name : "none";
}

// A filter of the graph, named after its kind.
int AddFilter(AVFilterGraph* graph, const char* kind, const std::string& arguments,
              AVFilterContext** filter) {
    const AVFilter* found = avfilter_get_by_name(kind);
    if (!found)
        return AVERROR_FILTER_NOT_FOUND;
    const std::string name = std::string("ffplay_") + kind;
    return avfilter_graph_create_filter(filter, found, name.c_str(),
                                        arguments.empty() ? nullptr : arguments.c_str(), nullptr, graph);
}

}  // namespace

VideoFilter::VideoFilter(AVFormatContext* format, int stream)
    : m_rotation(RotationDegrees(format, stream)), m_out(av_frame_alloc()) {
    AVStream* found = format->streams[stream];
    m_timeBase = {found->time_base.num, found->time_base.den};
    m_aspect = {found->codecpar->sample_aspect_ratio.num, found->codecpar->sample_aspect_ratio.den};
    const AVRational rate = av_guess_frame_rate(format, found, nullptr);
    if (rate.num > 0 && rate.den > 0)
        m_rate = {rate.num, rate.den};
}

VideoFilter::~VideoFilter() {
    avfilter_graph_free(&m_graph);
    av_frame_free(&m_out);
}

double VideoFilter::RotationDegrees(AVFormatContext* format, int stream) {
    const auto* matrix = reinterpret_cast<const int32_t*>(
        av_stream_get_side_data(format->streams[stream], AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix)
        return 0;
    // The matrix turns counterclockwise.
    const double degrees = -std::round(av_display_rotation_get(matrix));
    if (std::isnan(degrees))
        return 0;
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
    avfilter_graph_free(&m_graph);
    m_source = m_sink = nullptr;
    m_graph = avfilter_graph_alloc();
    if (!m_graph)
        return false;
    m_graph->scale_sws_opts = av_strdup("flags=bicubic");
    char source[256];
    int length =
        std::snprintf(source, sizeof source, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                      frame->width, frame->height, frame->format, m_timeBase.num, m_timeBase.den,
                      m_aspect.num, std::max(m_aspect.den, 1));
    if (m_rate.num > 0 && length > 0 && static_cast<size_t>(length) < sizeof source)
        std::snprintf(source + length, sizeof source - length, ":frame_rate=%d/%d", m_rate.num, m_rate.den);
    static const AVPixelFormat kShown[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    int code = avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "ffplay_buffer",
                                            source, nullptr, m_graph);
    if (code >= 0)
        code = avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "ffplay_buffersink",
                                            nullptr, nullptr, m_graph);
    if (code >= 0)
        code = av_opt_set_int_list(m_sink, "pix_fmts", kShown, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    std::vector<Step> steps = UprightSteps(m_rotation);
    steps.emplace_back("crop", "floor(in_w/2)*2:floor(in_h/2)*2");
    AVFilterContext* last = m_source;
    for (size_t i = 0; code >= 0 && i < steps.size(); ++i) {
        AVFilterContext* next = nullptr;
        code = AddFilter(m_graph, steps[i].first.c_str(), steps[i].second, &next);
        if (code >= 0)
            code = avfilter_link(last, 0, next, 0);
        last = next;
    }
    if (code >= 0)
        code = avfilter_link(last, 0, m_sink, 0);
    if (code >= 0)
        code = avfilter_graph_config(m_graph, nullptr);
    if (code >= 0)
        return true;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, reason, sizeof reason);
    Log("configure_vide_filters failed errorcode = " + std::to_string(code) + " , errormsg = " + reason +
        "!");
    avfilter_graph_free(&m_graph);
    return false;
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
        Log(changed);
        m_width = frame->width;
        m_height = frame->height;
        m_pixelFormat = frame->format;
        m_serial = serial;
        m_failed = !Build(frame);
    }
    if (m_failed || !m_out || av_buffersrc_add_frame(m_source, frame) < 0)
        return false;
    const AVRational streamBase{m_timeBase.num, m_timeBase.den};
    while (av_buffersink_get_frame(m_sink, m_out) >= 0) {
        if (m_out->pts != AV_NOPTS_VALUE)
            m_out->pts = av_rescale_q(m_out->pts, av_buffersink_get_time_base(m_sink), streamBase);
        take(m_out);
        av_frame_unref(m_out);
    }
    return true;
}

}  // namespace ff
