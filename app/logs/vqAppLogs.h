#pragma once

#include "app/logs/vqLogFiles.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>

class CDirMng;

// The program's diagnostic lines: the raw and network log files of the login's temporary folder while file
// logging is on, else the console. Any thread.
class vqAppLogs {
public:
    // folders answers the folder manager, null before it exists; now answers the wall clock of the files.
    vqAppLogs(std::function<const CDirMng*()> folders, std::function<time_t()> now);
    ~vqAppLogs();
    vqAppLogs(const vqAppLogs&) = delete;
    vqAppLogs& operator=(const vqAppLogs&) = delete;

    bool IsFileLogOn() const { return m_bFileLog; }
    void SetFileLogOn(bool on) { m_bFileLog = on; }
    // Network lines share the raw log unless the mode ("enablefilelog") asks for a file of their own.
    void SetFileLogMode(int mode) { m_nFileLogMode = mode; }

    // Written only while file logging is on; length 0 writes the whole NUL-terminated text.
    void WriteRawLog(const char* text, int length = 0);
    void WriteNetLog(const char* text, int length = 0);
    // timestamped is an int: va_start after a bool parameter is undefined.
    void LogToFile(const char* format, int timestamped, ...) __attribute__((format(printf, 2, 4)));
    // A diagnostic line: to the raw log while file logging is on, else to the console with the time.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Called every 5 seconds: a file idle for more than 4 seconds is flushed.
    void FlushLogs();
    void ArchiveLogs();

private:
    // Made on the first line written; null before.
    vqLogFiles* GetLogFiles();
    vqLogFiles* FindLogFiles();

    std::function<const CDirMng*()> m_folders;
    std::function<time_t()> m_now;
    std::atomic<bool> m_bFileLog{false};
    std::atomic<int> m_nFileLogMode{0};
    std::mutex m_lock;
    std::unique_ptr<vqLogFiles> m_pLogFiles;
};
