/*
 * Appends dated lines to one process-wide text file, holding the state's lock from the open check
 * to the last write. Open ends a log that is still open before starting the next, and Line formats
 * into a stack buffer. Both write through writeLine, which passes the text through vqLogSafe and
 * flushes.
 */
#include "runtime/im/vqIMLog.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "runtime/vqTraceRedaction.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

constexpr int kLineSize = 10240;
constexpr int kDateParts = 0x02 | 0x04 | 0x10 | 0x20 | 0x40;

struct LogState {
    std::mutex lock;
    VQFILE* file = nullptr;
};

LogState& state() {
    // Never freed, so a worker still logging during process exit finds the lock intact.
    static LogState* log = new LogState();
    return *log;
}

void writeLine(VQFILE* file, const std::string& text) {
    char date[kVqDateTextSize] = {};
    vq_format_date(date, vq_now(), kDateParts);
    vq_fprintf(file, "%s, %s\n", date, vqLogSafe(text).c_str());
    vq_fflush(file);
}

// The caller holds the lock; std::mutex is not recursive, so taking it again here would deadlock.
void closeLocked(LogState& log) {
    if (!log.file)
        return;
    writeLine(log.file, "Terminated");
    vq_fclose(log.file);
    log.file = nullptr;
}

}  // namespace

void vqIMLog::Open(const std::string& rootDir, int userId) {
    LogState& log = state();
    std::lock_guard<std::mutex> guard(log.lock);
    // Read before closeLocked, which clears the pointer.
    const bool restarted = log.file != nullptr;
    closeLocked(log);
    std::string folder = rootDir + "log/";
    vq_make_dirs(folder.c_str());
    log.file = vq_fopen((folder + "imlog.txt").c_str(), "at+");
    if (!log.file)
        return;
    vq_fprintf(log.file, "\n\n");
    writeLine(log.file, (restarted ? "Restarted: " : "Started: ") + std::to_string(userId));
}

void vqIMLog::Close() {
    LogState& log = state();
    std::lock_guard<std::mutex> guard(log.lock);
    closeLocked(log);
}

bool vqIMLog::IsOpen() {
    LogState& log = state();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.file != nullptr;
}

void vqIMLog::Line(const char* format, ...) {
    LogState& log = state();
    std::lock_guard<std::mutex> guard(log.lock);
    if (!log.file)
        return;
    char text[kLineSize];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 10239 characters plus the terminator.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    writeLine(log.file, text);
}
