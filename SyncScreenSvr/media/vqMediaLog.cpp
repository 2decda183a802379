/*
 * Hands printf-style lines to FFmpeg's log while a process-wide atomic switch is on, so threads
 * may log and flip the switch without a lock.
 */
#include "SyncScreenSvr/media/vqMediaLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <atomic>
#include <cstdarg>

namespace {
std::atomic<bool> gEnabled{false};

int ffmpegLevel(int level) {
    switch (level) {
        case 0:
            return AV_LOG_FATAL;
        case 1:
            return AV_LOG_ERROR;
        case 2:
            return AV_LOG_WARNING;
        default:
            return AV_LOG_INFO;
    }
}
}  // namespace

bool sync_media_log(int level, const char* format, ...) {
    if (!gEnabled.load() || !format) {
        return false;
    }
    va_list arguments;
    va_start(arguments, format);
    // FFmpeg's own level threshold still applies, so true means the line was handed over, not that
    // it was shown.
    av_vlog(nullptr, ffmpegLevel(level), format, arguments);
    va_end(arguments);
    return true;
}

namespace vqMediaLog {
void setEnabled(bool enabled) { gEnabled = enabled; }
bool isEnabled() { return gEnabled.load(); }
}  // namespace vqMediaLog
