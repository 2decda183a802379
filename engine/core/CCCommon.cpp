/*
 * Formats log lines and message boxes and hands them to replaceable sinks, and reads and subtracts
 * times of day. A log call goes through emitFormatted() to emitLine(), which picks the sink or
 * stderr. A message box without a sink of its own becomes a log line, so it still reaches a
 * redirected log. One mutex guards both sinks.
 */
#include "engine/core/CCCommon.h"

#include "engine/core/StringFormat.h"

#include <sys/time.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::mutex g_sinkMutex;
LogSink g_logSink;
MessageBoxSink g_messageBoxSink;

void emitLine(const std::string& line) {
    // The sink is copied under the lock and called after it, so a sink may itself log or replace
    // the sink without deadlocking on this non-recursive mutex.
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = g_logSink;
    }
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void emitFormatted(const char* format, va_list args) {
    if (format)
        emitLine(formatV(format, args));
}

}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_logSink = std::move(sink);
}

void setMessageBoxSink(MessageBoxSink sink) {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_messageBoxSink = std::move(sink);
}

}  // namespace engine

namespace cocos2d {

void CCLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    engine::emitFormatted(format, args);
    va_end(args);
}

void CCLogDetail(const char* format, ...) {
#ifdef NDEBUG
    (void)format;
#else
    va_list args;
    va_start(args, format);
    engine::emitFormatted(format, args);
    va_end(args);
#endif
}

void CCMessageBox(const char* message, const char* title) {
    std::string text = message ? message : "";
    std::string caption = title ? title : "";
    engine::MessageBoxSink sink;
    {
        std::lock_guard<std::mutex> lock(engine::g_sinkMutex);
        sink = engine::g_messageBoxSink;
    }
    if (sink) {
        sink(text, caption);
    } else {
        engine::emitLine("[" + caption + "] " + text);
    }
}

int CCTime::gettimeofdayCocos2d(cc_timeval* tp, void*) {
    if (!tp)
        return -1;
    timeval now{};
    gettimeofday(&now, nullptr);
    tp->tv_sec = now.tv_sec;
    tp->tv_usec = now.tv_usec;
    return 0;
}

double CCTime::timersubCocos2d(cc_timeval* start, cc_timeval* end) {
    if (!start || !end)
        return 0;
    // The microsecond part may be negative and then corrects the whole seconds: from 1 s 900000 us
    // to 3 s 100000 us gives 2 - 0.8 = 1.2.
    return static_cast<double>(end->tv_sec - start->tv_sec) + (end->tv_usec - start->tv_usec) / 1000000.0;
}

}  // namespace cocos2d
