#pragma once

// Engine log, message box and time of day.

#include <functional>
#include <string>

namespace cocos2d {

// printf-style diagnostics, one line each.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Diagnostics only a developer reads: logged as CCLog logs in a debug build, dropped in a release build,
// whose console keeps what a user or an administrator acts on.
void CCLogDetail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows a message; headless it is logged.
void CCMessageBox(const char* message, const char* title);

struct cc_timeval {
    long tv_sec;
    long tv_usec;
};

class CCTime {
public:
    // Wall-clock time of day; returns 0 on success.
    static int gettimeofdayCocos2d(cc_timeval* tp, void* tzp);
    // Seconds from start to end.
    static double timersubCocos2d(cc_timeval* start, cc_timeval* end);
};

}  // namespace cocos2d

namespace engine {

// Where CCLog lines and message boxes go: stderr by default; the program may redirect them (to a
// log file, say). Pass an empty function to restore stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);
using MessageBoxSink = std::function<void(const std::string& message, const std::string& title)>;
void setMessageBoxSink(MessageBoxSink sink);

}  // namespace engine
