/*
 * Collects a support report in memory as two strings, header and body, behind one mutex. Lines
 * come in through Write, which stamps them and appends them to one of the two; the first call of
 * GetConnectivityLog fills the header before the object is handed out. Text joins both parts under
 * the lock, and the clipboard and file exports work from that copy.
 */
#include "features/media/public/ConnectivityLog.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "runtime/CPlatformInterface.h"

#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

std::string TimeStamp() {
    const std::time_t now = static_cast<std::time_t>(vq_now());
    std::tm local{};
    // localtime_r fills the caller's own struct, so two threads can stamp lines at once; localtime
    // would share one buffer between them.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The first line of a small system file, or the fallback.
std::string FirstLine(const char* path, const std::string& fallback) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line.empty())
        return fallback;
    return line.substr(0, 256);
}

// The system's own name for itself ("PRETTY_NAME" of os-release).
std::string SystemName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    const std::string key = "PRETTY_NAME=";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string name = line.substr(key.size(), 256);
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        return name.empty() ? "Linux" : name;
    }
    return "Linux";
}

}  // namespace

bool ConnectivityLog::Write(bool toHeader, std::string text) {
    bool blankLine = false;
    // At most one leading break is taken off: "\r\nStart" becomes an empty line and then the
    // stamped "Start", while a bare "\n" gives an empty line without a stamp.
    for (const char* lineBreak : {"\r\n", "\n"}) {
        const std::string prefix = lineBreak;
        if (text.compare(0, prefix.size(), prefix) == 0) {
            text.erase(0, prefix.size());
            blankLine = true;
            break;
        }
    }
    if (text.empty() && !blankLine)
        return false;
    std::string line = blankLine ? "\r\n" : "";
    if (!text.empty())
        line += TimeStamp() + ": " + text + "\r\n";
    // The entry is complete before the lock is taken and goes in with one append, so lines of two
    // threads cannot mix.
    std::lock_guard<std::mutex> lock(m_mutex);
    (toHeader ? m_header : m_body) += line;
    return true;
}

void ConnectivityLog::WriteHeader() {
    CPlatformInterface& platform = GetPlatformInterface();
    Write(true, "App Version: " + std::to_string(vqApp::GetClientVersion()));
    Write(true, "Platform: " + SystemName());
    Write(true, "Type: PC");
    Write(true, "Vendor: " + FirstLine("/sys/class/dmi/id/sys_vendor", "Unknown"));
    Write(true, "Model: Unknown");
    // A desktop has no mobile carrier.
    Write(true, "Carrier: Unknown");
    Write(true, "Mac: " + platform.GetMacAddress());
    Write(true, "UUID: " + platform.GetDiskSerial());
    std::string servers;
    if (vqApiSvr* server = vqApp::GetApiSvr())
        server->DumpServerTable(&servers);
    if (!servers.empty())
        Write(true, servers);
}

void ConnectivityLog::ClearBody() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_body.clear();
}

std::string ConnectivityLog::Text() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_header + m_body;
}

bool ConnectivityLog::CopyToClipboard() const {
    return GetPlatformInterface().CopyTextToClipboard(Text());
}

bool ConnectivityLog::SaveToFile() const {
    const std::string folder = vqApp::GetUserTmpDir();
    if (folder.empty())
        return false;
    vq_make_dirs(folder.c_str());
    // Text returns a copy, so the mutex is free again while the disk is written and logging goes
    // on.
    const std::string text = Text();
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    return vq_write_private_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

ConnectivityLog& GetConnectivityLog() {
    static ConnectivityLog log;
    static std::once_flag headerWritten;
    // A second thread arriving here waits until the header is complete. WriteHeader has to write
    // through its own object: logging through LogConnectivity from inside it would re-enter this
    // call_once and hang.
    std::call_once(headerWritten, [] { log.WriteHeader(); });
    return log;
}

void LogConnectivity(const std::string& text) {
    GetConnectivityLog().Write(false, text);
}
