#include "app/logs/vqLogFiles.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

const char* const kFileNames[] = {"socketraw.txt", "netlog.txt"};
const char* const kArchivePrefixes[] = {"socket", "netlog"};
const unsigned char kBom[] = {0xEF, 0xBB, 0xBF};

std::string parentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

vqLogFiles::vqLogFiles(std::function<std::string()> folder, std::function<time_t()> now,
                       std::function<void(const char*, size_t)> echo)
    : m_folder(std::move(folder)), m_now(std::move(now)), m_echo(std::move(echo)) {}

vqLogFiles::~vqLogFiles() {
    for (File& file : m_files) {
        if (file.handle)
            vq_fclose(file.handle);
    }
}

std::string vqLogFiles::PathOf(Kind kind) const {
    return m_folder() + "/" + kFileNames[kind];
}

std::string vqLogFiles::ArchivePath(Kind kind) const {
    time_t now = m_now();
    struct tm local {};
    localtime_r(&now, &local);
    char name[64];
    std::snprintf(name, sizeof(name), "Socket%u-%u-%u %u-%u-%u.log", unsigned(local.tm_year + 1900),
                  unsigned(local.tm_mon + 1), unsigned(local.tm_mday), unsigned(local.tm_hour),
                  unsigned(local.tm_min), unsigned(local.tm_sec));
    return m_folder() + "/" + kArchivePrefixes[kind] + name + ".txt";
}

bool vqLogFiles::Open(Kind kind) {
    // Without a login's folder there is no place for logs: the path would fall to the filesystem's root.
    if (m_folder().empty()) {
        static const char kNoFolder[] = "can not create file: no log folder\n";
        m_echo(kNoFolder, sizeof(kNoFolder) - 1);
        return false;
    }
    std::string path = PathOf(kind);
    // A file left behind was never archived: its run ended abnormally. Keep it before starting anew.
    if (vq_file_exists(path.c_str()))
        vq_rename(path.c_str(), ArchivePath(kind).c_str());
    VQFILE* handle = vq_fopen(path.c_str(), "wb+");
    if (!handle) {
        vq_make_dirs(parentOf(path).c_str());
        handle = vq_fopen(path.c_str(), "wb+");
    }
    if (!handle) {
        char line[512];
        int length = std::snprintf(line, sizeof(line), "can not create file: %s, %d\n", path.c_str(), errno);
        m_echo(line, static_cast<size_t>(std::max(0, std::min<int>(length, sizeof(line) - 1))));
        return false;
    }
    if (vq_fwrite(kBom, 1, sizeof(kBom), handle) < static_cast<int64_t>(sizeof(kBom))) {
        vq_fclose(handle);
        return false;
    }
    m_files[kind].handle = handle;
    return true;
}

void vqLogFiles::Write(Kind kind, const char* text, size_t length) {
    if (!text)
        return;
    if (length == 0)
        length = std::strlen(text);
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_files[kind].handle && !Open(kind))
        return;
    vq_fwrite(text, 1, static_cast<int64_t>(length), m_files[kind].handle);
    m_echo(text, std::min(length, kEchoBytes));
    m_files[kind].lastWrite = m_now();
}

void vqLogFiles::Flush() {
    std::lock_guard<std::mutex> lock(m_lock);
    time_t now = m_now();
    for (File& file : m_files) {
        if (file.handle && file.lastWrite != 0 && now - file.lastWrite > 4) {
            vq_fflush(file.handle);
            file.lastWrite = 0;
        }
    }
}

void vqLogFiles::Archive() {
    std::lock_guard<std::mutex> lock(m_lock);
    ArchiveFile(kRaw);
    ArchiveFile(kNet);
}

void vqLogFiles::ArchiveFile(Kind kind) {
    File& file = m_files[kind];
    if (!file.handle)
        return;
    if (VQFILE* archive = vq_fopen(ArchivePath(kind).c_str(), "wb+")) {
        vq_fseek(file.handle, 0, 0);
        char chunk[8192];
        int64_t got = 0;
        do {
            got = vq_fread(chunk, 1, sizeof(chunk), file.handle);
            if (got > 0)
                vq_fwrite(chunk, 1, got, archive);
        } while (got == static_cast<int64_t>(sizeof(chunk)));
        vq_fclose(archive);
    }
    vq_fclose(file.handle);
    file = File();
    vq_remove(PathOf(kind).c_str());
}
