#include "app/AppDelegateBase.h"

#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "runtime/CLockObject.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr size_t kLineBytes = 8192;

void echo(const char* text, size_t length) {
    cocos2d::CCLog("%.*s", static_cast<int>(length), text);
}

}  // namespace

vqLogFiles* AppDelegateBase::GetLogFiles() {
    CAutoLock lock(*this);
    if (!m_pLogFiles) {
        m_pLogFiles = std::make_unique<vqLogFiles>([this] { return GetUserTmpDir(); },
                                                   [this] { return Now(); }, echo);
    }
    return m_pLogFiles.get();
}

void AppDelegateBase::WriteRawLog(const char* text, int length) {
    if (!text || !m_bFileLog)
        return;
    GetLogFiles()->Write(vqLogFiles::kRaw, text, length > 0 ? static_cast<size_t>(length) : 0);
}

void AppDelegateBase::WriteNetLog(const char* text, int length) {
    if (m_nFileLogMode == 0) {
        WriteRawLog(text, length);
        return;
    }
    if (!text || !m_bFileLog)
        return;
    GetLogFiles()->Write(vqLogFiles::kNet, text, length > 0 ? static_cast<size_t>(length) : 0);
}

void AppDelegateBase::LogToFile(const char* format, bool timestamped, ...) {
    if (!m_bFileLog || !format)
        return;
    char line[kLineBytes];
    va_list args;
    va_start(args, timestamped);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    if (timestamped) {
        char stamp[kVqDateTextSize];
        vq_format_date(stamp, std::time(nullptr), 0x76);
        std::string head = std::string("\r\n") + stamp + " ";
        WriteRawLog(head.c_str());
    }
    WriteRawLog(line);
}

void AppDelegateBase::FlushLogs() {
    if (m_pLogFiles)
        m_pLogFiles->Flush();
}

void AppDelegateBase::ArchiveLogs() {
    if (m_pLogFiles)
        m_pLogFiles->Archive();
}
