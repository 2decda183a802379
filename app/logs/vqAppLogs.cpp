#include "app/logs/vqAppLogs.h"

#include "app/start/CDirMng.h"
#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr size_t kLineBytes = 8192;

void echo(const char* text, size_t length) {
    cocos2d::CCLog("%.*s", static_cast<int>(length), text);
}

// The text formatted into one line of kLineBytes; a longer text is cut.
__attribute__((format(printf, 1, 0))) std::string formatLine(const char* format, va_list args) {
    char line[kLineBytes];
    std::vsnprintf(line, sizeof(line), format, args);
    return line;
}

}  // namespace

vqAppLogs::vqAppLogs(std::function<const CDirMng*()> folders, std::function<time_t()> now)
    : m_folders(std::move(folders)), m_now(std::move(now)) {}

vqAppLogs::~vqAppLogs() = default;

vqLogFiles* vqAppLogs::GetLogFiles() {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_pLogFiles) {
        auto folder = [this] {
            const CDirMng* folders = m_folders();
            return folders ? folders->GetTmp() : std::string();
        };
        m_pLogFiles = std::make_unique<vqLogFiles>(
            folder, [this] { return m_now(); }, echo);
    }
    return m_pLogFiles.get();
}

void vqAppLogs::WriteRawLog(const char* text, int length) {
    if (!text || !m_bFileLog)
        return;
    GetLogFiles()->Write(vqLogFiles::kRaw, text, length > 0 ? static_cast<size_t>(length) : 0);
}

void vqAppLogs::WriteNetLog(const char* text, int length) {
    if (m_nFileLogMode == 0) {
        WriteRawLog(text, length);
        return;
    }
    if (!text || !m_bFileLog)
        return;
    GetLogFiles()->Write(vqLogFiles::kNet, text, length > 0 ? static_cast<size_t>(length) : 0);
}

void vqAppLogs::Log(const char* format, ...) {
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    if (m_bFileLog && m_folders()) {
        WriteRawLog(line.c_str());
        return;
    }
    auto now = std::chrono::system_clock::now();
    time_t seconds = std::chrono::system_clock::to_time_t(now);
    struct tm local {};
    localtime_r(&seconds, &local);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    cocos2d::CCLog("%d-%d-%d %d:%d:%d.%d %s", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis), line.c_str());
}

void vqAppLogs::LogToFile(const char* format, int timestamped, ...) {
    if (!m_bFileLog || !format)
        return;
    va_list args;
    va_start(args, timestamped);
    const std::string line = formatLine(format, args);
    va_end(args);
    if (timestamped) {
        char stamp[kVqDateTextSize];
        vq_format_date(stamp, std::time(nullptr), 0x76);
        std::string head = std::string("\r\n") + stamp + " ";
        WriteRawLog(head.c_str());
    }
    WriteRawLog(line.c_str());
}

vqLogFiles* vqAppLogs::FindLogFiles() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pLogFiles.get();
}

void vqAppLogs::FlushLogs() {
    if (vqLogFiles* files = FindLogFiles())
        files->Flush();
}

void vqAppLogs::ArchiveLogs() {
    if (vqLogFiles* files = FindLogFiles())
        files->Archive();
}
