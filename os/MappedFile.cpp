#include "os/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {

MappedFile::~MappedFile() {
    close();
}

void MappedFile::close() {
    if (view_ != nullptr)
        ::munmap(view_, size_);
    view_ = nullptr;
    size_ = 0;
    file_.reset();
}

bool MappedFile::open(const std::string& path, std::size_t size, bool* created, std::string* error) {
    close();
    *created = false;
    UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (file.valid()) {
        *created = true;
    } else if (errno == EEXIST) {
        file.reset(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    }
    if (!file.valid()) {
        *error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    if (::ftruncate(file.get(), static_cast<off_t>(size)) != 0) {
        *error = path + ": cannot size: " + std::strerror(errno);
        return false;
    }
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
    if (view == MAP_FAILED) {
        *error = path + ": cannot map: " + std::strerror(errno);
        return false;
    }
    file_ = std::move(file);
    view_ = static_cast<unsigned char*>(view);
    size_ = size;
    return true;
}

bool MappedFile::flush(std::size_t bytes) {
    if (view_ == nullptr)
        return false;
    return ::msync(view_, bytes < size_ ? bytes : size_, MS_SYNC) == 0;
}

}  // namespace os
