/*
 * Reads whole files or their first bytes from disk, describes a file's version by its change time
 * and size, and replaces files in one step. The readers fill a local buffer and move it into the
 * caller's only on success, so a failed read leaves `out` untouched. FileAccess itself supplies
 * fallbacks for readPrefix and stamp, which DiskFileAccess overrides.
 */
#include "engine/core/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace cocos2d {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// write may take fewer bytes than asked, so the loop moves on by the count it returned: of 10
// bytes with 4 taken, the next call offers the remaining 6.
bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool FileAccess::readPrefix(const std::string& path, std::size_t bytes, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> all;
    if (!readAll(path, std::numeric_limits<std::size_t>::max(), all)) return false;
    // min keeps resize from padding a short file with zeros.
    all.resize(std::min(all.size(), bytes));
    out = std::move(all);
    return true;
}

bool FileAccess::stamp(const std::string&, FileStamp&) {
    return false;
}

bool DiskFileAccess::stamp(const std::string& path, FileStamp& out) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Seconds and nanoseconds become one count of nanoseconds: 2 s and 5 ns give 2000000005.
    out.changed = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.size = static_cast<std::int64_t>(st.st_size);
    return true;
}

bool DiskFileAccess::readPrefix(const std::string& path, std::size_t bytes, std::vector<std::uint8_t>& out) {
    if (!exists(path)) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    std::vector<std::uint8_t> head(bytes);
    head.resize(std::fread(head.data(), 1, bytes, file.get()));
    if (std::ferror(file.get())) return false;
    out = std::move(head);
    return true;
}

bool DiskFileAccess::exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DiskFileAccess::readAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    if (!exists(path)) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // Checked before the insert, so the buffer never grows past maxBytes; a file of exactly
        // maxBytes still passes.
        if (bytes.size() + n > maxBytes) return false;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (std::ferror(file.get())) return false;
    out = std::move(bytes);
    return true;
}

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size, FileMode mode) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const bool written = ::fchmod(fd, mode == FileMode::Private ? 0600 : 0644) == 0 &&
                         writeAll(fd, data, size) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // The rename comes only after the data is flushed and closed without error; otherwise the
    // temporary file is removed.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool makeParentFolders(const std::string& path) {
    // Starting at 1 skips the root slash: "/a/b/c.txt" makes "/a" and "/a/b", and the last part is
    // left alone.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace cocos2d
