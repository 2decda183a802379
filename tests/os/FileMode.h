#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace ostest {

// The permission bits of `path` itself (not of what a link points to); 0 when it does not exist.
inline mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace ostest
