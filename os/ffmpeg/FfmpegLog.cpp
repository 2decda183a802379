#include "os/ffmpeg/FfmpegLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace os {

namespace {

std::mutex g_sinkMutex;
// Shared so that a line being written on one thread keeps its sink while another routes the log anew.
std::shared_ptr<const FfmpegLog::LineSink> g_sink;
std::atomic<int> g_mostDetailed{AV_LOG_WARNING};

// The line a thread has begun and not yet ended. Per thread: the reader and the decoders log at once,
// and one's parts must not end up in another's line.
struct PendingLine {
    std::string text;
    int level = AV_LOG_INFO;
    // FFmpeg's own flag: the next part starts a line, so it gets the context's prefix.
    int startsLine = 1;
};
thread_local PendingLine t_pending;

void deliver(int level, std::string_view line) {
    std::shared_ptr<const FfmpegLog::LineSink> sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = g_sink;
    }
    if (sink)
        (*sink)(level, line);
}

// A cut line ends at its last whole word: a cut through an address's user part would leave its password
// without the "@" by which the redaction knows it.
void cutAtAWord(std::string* line) {
    line->resize(FfmpegLog::kLongestLine);
    const size_t space = line->rfind(' ');
    if (space != std::string::npos)
        line->resize(space);
}

// Called by FFmpeg, with its own format and arguments: they are formatted here once, into a bounded
// buffer, and only the finished text goes on.
void receive(void* context, int level, const char* format, va_list arguments) {
    // Bits above the level's own byte choose a colour.
    const int severity = level >= 0 ? (level & 0xff) : level;
    if (severity > g_mostDetailed.load(std::memory_order_relaxed))
        return;
    PendingLine& pending = t_pending;
    char part[FfmpegLog::kLongestLine + 2] = {};
    av_log_format_line2(context, level, format, arguments, part, sizeof part, &pending.startsLine);
    if (pending.text.empty())
        pending.level = severity;
    // One more than a line keeps, for its newline.
    constexpr size_t kKept = FfmpegLog::kLongestLine + 1;
    if (pending.text.size() < kKept)
        pending.text.append(part, std::min(std::strlen(part), kKept - pending.text.size()));
    if (!pending.startsLine)
        return;
    std::string line = std::exchange(pending.text, std::string());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.size() > FfmpegLog::kLongestLine)
        cutAtAWord(&line);
    deliver(pending.level, line);
}

}  // namespace

void FfmpegLog::route(LineSink sink, int mostDetailed) {
    const bool routed = static_cast<bool>(sink);
    auto shared = routed ? std::make_shared<const LineSink>(std::move(sink)) : nullptr;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        g_sink = std::move(shared);
    }
    g_mostDetailed = mostDetailed;
    av_log_set_callback(routed ? &receive : &av_log_default_callback);
}

}  // namespace os
