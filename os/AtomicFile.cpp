#include "os/AtomicFile.h"

#include "os/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {
namespace {

std::string systemError(const std::filesystem::path& path, const char* what) {
    return path.string() + ": " + what + " (" + std::strerror(errno) + ")";
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// So that the new name survives a power cut, not only the bytes.
void syncFolder(const std::filesystem::path& folder) {
    UniqueFd handle(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.valid()) {
        ::fsync(handle.get());
    }
}

}  // namespace

AtomicFile::Result AtomicFile::write(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                                     Replace replace, std::string* error) {
    return write(path, [bytes](const Put& put) { return put(bytes); }, mode, replace, error);
}

AtomicFile::Result AtomicFile::write(const std::filesystem::path& path, const std::function<bool(const Put& put)>& fill,
                                     mode_t mode, Replace replace, std::string* error) {
    const std::filesystem::path folder = path.parent_path();
    const std::string name = std::string(".").append(path.filename().string()).append(".XXXXXX");
    std::string temporary = (folder / name).string();
    UniqueFd file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        *error = systemError(path, "cannot create a temporary file");
        return Result::Failed;
    }
    const int fd = file.get();
    if (::fchmod(fd, mode) != 0 || !fill([fd](std::string_view piece) { return writeAll(fd, piece); }) ||
        ::fsync(fd) != 0) {
        *error = systemError(path, "cannot write");
        ::unlink(temporary.c_str());
        return Result::Failed;
    }
    file.reset();
    Result result = Result::Written;
    if (replace == Replace::Always) {
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            *error = systemError(path, "cannot replace");
            result = Result::Failed;
        }
    } else {
        // link() never replaces an existing name, unlike rename().
        if (::link(temporary.c_str(), path.c_str()) != 0) {
            result = errno == EEXIST ? Result::AlreadyExists : Result::Failed;
            if (result == Result::Failed) {
                *error = systemError(path, "cannot create");
            }
        }
        ::unlink(temporary.c_str());
    }
    if (result == Result::Failed) {
        ::unlink(temporary.c_str());
    } else {
        syncFolder(folder);
    }
    return result;
}

}  // namespace os
