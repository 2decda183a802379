/*
 * Builds a linear FFmpeg filter chain and passes frames through it. The calls go Begin, any number
 * of Append, End, then Run for each frame. m_code carries the first failure through the building
 * steps, so callers need not test each one; End reports it and drops the graph, after which Run
 * answers false until a new one is built.
 */
#include "features/media/FilterGraph.h"

#include "engine/core/CCCommon.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

namespace ff {

// The text goes in as an argument, so a percent sign in it is not read as a format.
void LogMediaLine(const std::string& text) {
    cocos2d::CCLog("%s", text.c_str());
}

FilterGraph::FilterGraph() : m_out(av_frame_alloc()) {}

FilterGraph::~FilterGraph() {
    Drop();
    av_frame_free(&m_out);
}

void FilterGraph::Drop() {
    // Frees the filters along with the graph, so the three pointers into it must be cleared too.
    avfilter_graph_free(&m_graph);
    m_source = m_last = m_sink = nullptr;
}

bool FilterGraph::Begin(const char* sourceKind, const std::string& sourceArguments, const char* sinkKind) {
    Drop();
    m_code = 0;
    m_graph = avfilter_graph_alloc();
    // m_out comes from the constructor, which cannot report a failed allocation.
    if (!m_graph || !m_out) {
        m_code = AVERROR(ENOMEM);
        return false;
    }
    const std::string sourceName = std::string("ffplay_") + sourceKind;
    const std::string sinkName = std::string("ffplay_") + sinkKind;
    Check(avfilter_graph_create_filter(&m_source, avfilter_get_by_name(sourceKind), sourceName.c_str(),
                                       sourceArguments.c_str(), nullptr, m_graph));
    if (m_code >= 0)
        Check(avfilter_graph_create_filter(&m_sink, avfilter_get_by_name(sinkKind), sinkName.c_str(), nullptr,
                                           nullptr, m_graph));
    m_last = m_source;
    // True even if the source or sink was not created; that failure waits in m_code for End.
    return true;
}

void FilterGraph::Check(int code) {
    // Later errors often follow from the first, so they do not replace it.
    if (m_code >= 0 && code < 0)
        m_code = code;
}

void FilterGraph::Append(const char* kind, const std::string& arguments) {
    if (m_code < 0 || !m_graph)
        return;
    const AVFilter* found = avfilter_get_by_name(kind);
    if (!found) {
        m_code = AVERROR_FILTER_NOT_FOUND;
        return;
    }
    const std::string name = std::string("ffplay_") + kind;
    AVFilterContext* next = nullptr;
    Check(avfilter_graph_create_filter(&next, found, name.c_str(),
                                       arguments.empty() ? nullptr : arguments.c_str(), nullptr, m_graph));
    if (m_code >= 0)
        Check(avfilter_link(m_last, 0, next, 0));
    // Null after a failed creation, but m_code then keeps Append and End from using it.
    m_last = next;
}

bool FilterGraph::End(const char* failureName) {
    if (m_code >= 0 && m_graph)
        Check(avfilter_link(m_last, 0, m_sink, 0));
    if (m_code >= 0 && m_graph)
        Check(avfilter_graph_config(m_graph, nullptr));
    if (m_code >= 0 && m_graph)
        return true;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(m_code, reason, sizeof reason);
    LogMediaLine(std::string(failureName) + " failed errorcode = " + std::to_string(m_code) +
                 " , errormsg = " + reason + "!");
    Drop();
    return false;
}

bool FilterGraph::Run(AVFrame* frame, const std::function<void(AVFrame*)>& take) {
    if (!m_graph || av_buffersrc_add_frame(m_source, frame) < 0)
        return false;
    // One frame in may give none or several out, so the sink is emptied until it has no more.
    while (av_buffersink_get_frame(m_sink, m_out) >= 0) {
        take(m_out);
        // The frame is reused for the next output, so take must make its own reference to keep the
        // picture or sound.
        av_frame_unref(m_out);
    }
    return true;
}

}  // namespace ff
