/*
 * Gives the server a view of a file whose size is fixed when it is opened. Open asks the memory
 * store first unless the mode is 0, and goes on to the disk unless the mode is 1. read picks its
 * source by m_fd, which stays -1 for a memory copy.
 */
#include "browser/server/vqMiniHttpFile.h"

#include "base/vqFile.h"
#include "base/vqMemFileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

int statusOfError(int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return 404;
    }
    // ELOOP is what open gives for a symbolic link under O_NOFOLLOW, hence "not allowed".
    return error == EACCES || error == ELOOP || error == EPERM ? 403 : 500;
}

}  // namespace

vqMiniHttpFile::~vqMiniHttpFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::shared_ptr<vqMiniHttpFile> vqMiniHttpFile::Open(const std::string& path, int* status) {
    std::shared_ptr<vqMiniHttpFile> file(new vqMiniHttpFile());
    vqMemFileManager* store = vq_mem_file_manager();
    const int mode = store->mode();
    if (mode != 0) {
        switch (store->copyMemoryFile(path.c_str(), &file->m_bytes)) {
            case vqMemFileManager::MemoryCopy::Copied:
                file->m_size = static_cast<int64_t>(file->m_bytes.size());
                return file;
            case vqMemFileManager::MemoryCopy::Busy:
                *status = 500;
                return nullptr;
            case vqMemFileManager::MemoryCopy::NotInMemory:
                break;
        }
        if (mode == 1) {
            *status = 404;
            return nullptr;
        }
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the fstat check then
    // turns it away, and the destructor closes the descriptor.
    file->m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (file->m_fd < 0) {
        *status = statusOfError(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(file->m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *status = 403;
        return nullptr;
    }
    file->m_size = static_cast<int64_t>(info.st_size);
    return file;
}

int64_t vqMiniHttpFile::read(int64_t offset, int64_t length, char* out) const {
    if (offset < 0 || length < 0 || offset >= m_size) {
        return 0;
    }
    // With a size of 100, offset 90 and length 20 copy 10 bytes.
    length = std::min(length, m_size - offset);
    if (m_fd < 0) {
        std::memcpy(out, m_bytes.data() + offset, static_cast<size_t>(length));
        return length;
    }
    int64_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(m_fd, out + done, static_cast<size_t>(length - done), offset + done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // An error after some bytes still gives their count. Zero from pread is the end of the
            // file, so one that shrank since Open gives a short count.
            return got < 0 && done == 0 ? -1 : done;
        }
        done += got;
    }
    return done;
}
