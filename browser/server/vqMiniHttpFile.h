#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A file the local web-app server streams: a read-only descriptor of its own for a disk file, or a copy of
// a memory file of the file store, so parallel requests and the client's own opens and removals of the
// same file never share a handle.
class vqMiniHttpFile {
public:
    ~vqMiniHttpFile();
    vqMiniHttpFile(const vqMiniHttpFile&) = delete;
    vqMiniHttpFile& operator=(const vqMiniHttpFile&) = delete;

    // Opens the path as the file store's mode says (memory files first, the disk unless memory only); a
    // symbolic link or anything but a regular file is refused. Null on failure, with the status to
    // answer (404 missing, 403 not allowed, 500 otherwise) in status.
    static std::shared_ptr<vqMiniHttpFile> Open(const std::string& path, int* status);

    int64_t size() const { return m_size; }
    // Copies up to length bytes from offset; the number copied, or -1 on a read error.
    int64_t read(int64_t offset, int64_t length, char* out) const;

private:
    vqMiniHttpFile() = default;

    int m_fd = -1;
    std::string m_bytes;
    int64_t m_size = 0;
};
