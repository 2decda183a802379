#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace os {

// FFmpeg's own log, which would otherwise go to stderr at FFmpeg's level, handed to the program's log.
class FfmpegLog {
public:
    // One finished line: its FFmpeg level (AV_LOG_ERROR, ...) and its text as FFmpeg formats it, the
    // context's prefix ("[hls @ 0x...] ") in front, without the newline.
    using LineSink = std::function<void(int level, std::string_view line)>;

    // Longer lines are cut here, at their last whole word; the rest of such a line is dropped.
    static constexpr size_t kLongestLine = 1020;

    // From now on, for the whole process, the lines at `mostDetailed` (an FFmpeg level) and the more
    // severe ones go to `sink`, on the thread that logs them, one line at a time; the parts of a line that
    // one thread logs in several calls are joined first. An empty sink hands the log back to FFmpeg.
    static void route(LineSink sink, int mostDetailed);
};

}  // namespace os
