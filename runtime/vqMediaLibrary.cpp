/*
 * Sets up the media library once per process, after routing FFmpeg's log lines through a filter
 * that cuts address queries and blanks credentials before they reach the engine's log.
 */
#include "runtime/vqMediaLibrary.h"

#include "engine/core/CCCommon.h"
#include "os/ffmpeg/FfmpegLog.h"
#include "os/ffmpeg/InitMediaLibrary.h"
#include "runtime/vqTraceRedaction.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace {

#ifdef NDEBUG
constexpr int kMostDetailed = AV_LOG_WARNING;
#else
constexpr int kMostDetailed = AV_LOG_INFO;
#endif

// FFmpeg names the addresses it opens, with whatever ticket or key they carry.
std::string shownLine(std::string_view line) {
    std::string text(line);
    vqDropAddressQueries(&text);
    return vqLogSafe(std::move(text));
}

void logLine(int level, std::string_view line) {
    const std::string shown = shownLine(line);
    // FFmpeg's level numbers grow with detail, so errors, being lower than AV_LOG_WARNING, take
    // this branch too.
    if (level <= AV_LOG_WARNING)
        cocos2d::CCLog("ffmpeg: %s", shown.c_str());
    else
        cocos2d::CCLogDetail("ffmpeg: %s", shown.c_str());
}

}  // namespace

void vqInitMediaLibrary() {
    static std::once_flag once;
    // Threads that arrive during the first call wait here until it has finished.
    std::call_once(once, [] {
        os::FfmpegLog::route(&logLine, kMostDetailed);
        ff::InitMediaLibrary();
    });
}
