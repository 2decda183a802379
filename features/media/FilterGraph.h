#pragma once

#include <functional>
#include <string>

struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

namespace ff {

// One FFmpeg filter graph of the player: a buffer source, a chain of filters and a buffer sink, each
// named "ffplay_<kind>"; frames go in at the source and come out of the sink.
class FilterGraph {
public:
    FilterGraph();
    ~FilterGraph();
    FilterGraph(const FilterGraph&) = delete;
    FilterGraph& operator=(const FilterGraph&) = delete;

    // Drops the graph there was and makes a new one with its source and sink, not yet linked. False when
    // FFmpeg had no memory for it.
    bool Begin(const char* sourceKind, const std::string& sourceArguments, const char* sinkKind);
    AVFilterGraph* Graph() { return m_graph; }
    AVFilterContext* Sink() { return m_sink; }
    // Appends a filter of that kind to the chain; the first failure stays and makes End fail.
    void Append(const char* kind, const std::string& arguments);
    // Notes a failure of the caller's own set-up (an option of the sink), FFmpeg's code.
    void Check(int code);
    // Links the chain to the sink and configures the graph. On a failure logs "<failureName> failed
    // errorcode = <code> , errormsg = <FFmpeg's text>!" and drops the graph.
    bool End(const char* failureName);
    // Feeds one frame (taking its reference); take sees each frame that comes out. False without a graph
    // or when the source refuses the frame.
    bool Run(AVFrame* frame, const std::function<void(AVFrame*)>& take);

private:
    void Drop();

    AVFilterGraph* m_graph = nullptr;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_last = nullptr;
    AVFilterContext* m_sink = nullptr;
    AVFrame* m_out = nullptr;
    int m_code = 0;
};

// The engine's log, as finished text.
void LogMediaLine(const std::string& text);

}  // namespace ff
