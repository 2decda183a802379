#include "os/UserFolders.h"

#include "os/UniqueFd.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace os {
namespace {

std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

std::filesystem::path configHome() {
    std::filesystem::path config = absoluteFromEnvironment("XDG_CONFIG_HOME");
    return config.empty() ? UserFolders::home() / ".config" : config;
}

// A folder without "." or ".." parts or a trailing separator, so equal folders compare equal.
std::filesystem::path folded(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    return normal.has_relative_path() && !normal.has_filename() ? normal.parent_path() : normal;
}

// A line's value of `XDG_<NAME>_DIR="..."`: "$HOME/..." or an absolute path; empty for anything else.
std::filesystem::path userDirValue(const std::string& line, const std::string& key, const std::filesystem::path& home) {
    const std::string prefix = key + "=\"";
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') {
        return {};
    }
    const std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value == "$HOME") {
        return folded(home);
    }
    if (value.rfind("$HOME/", 0) == 0) {
        return folded(home / value.substr(6));
    }
    return value.size() > 1 && value[0] == '/' ? folded(value) : std::filesystem::path();
}

std::string describe(const std::filesystem::path& path, const char* what) {
    return path.string() + ": " + what + " (" + std::strerror(errno) + ")";
}

}  // namespace

std::filesystem::path UserFolders::home() {
    std::filesystem::path fromEnvironment = absoluteFromEnvironment("HOME");
    if (!fromEnvironment.empty()) {
        return fromEnvironment;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "/";
}

std::filesystem::path UserFolders::dataRoot() {
    std::filesystem::path root = absoluteFromEnvironment("QUILLAN_HOME");
    if (!root.empty()) {
        return root;
    }
    std::filesystem::path data = absoluteFromEnvironment("XDG_DATA_HOME");
    if (data.empty()) {
        data = home() / ".local" / "share";
    }
    return data / "quillan";
}

std::filesystem::path UserFolders::configRoot() {
    return configHome() / "quillan";
}

std::filesystem::path UserFolders::pictures() {
    const std::filesystem::path userHome = home();
    std::filesystem::path found;
    std::ifstream dirs(configHome() / "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        std::filesystem::path value = userDirValue(line, "XDG_PICTURES_DIR", userHome);
        if (!value.empty()) {
            found = value;
        }
    }
    if (found.empty() || found == folded(userHome)) {
        return userHome / "Pictures";
    }
    return found;
}

std::filesystem::path UserFolders::runtimeDir() {
    std::filesystem::path runtime = absoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
        return "/tmp/quillan-" + std::to_string(geteuid());
    }
    return runtime / "quillan";
}

bool UserFolders::create(const std::filesystem::path& path, std::string* error) {
    if (path.empty()) {
        *error = "empty folder path";
        return false;
    }
    std::filesystem::path partial;
    for (const auto& part : path.lexically_normal()) {
        partial /= part;
        if (part == "/" || part.empty()) {
            continue;
        }
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            *error = describe(partial, "cannot create folder");
            return false;
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = path.string() + ": not a folder";
        return false;
    }
    return true;
}

bool UserFolders::ensurePrivate(const std::filesystem::path& path, std::string* error) {
    if (path.has_parent_path() && !create(path.parent_path(), error)) {
        return false;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = describe(path, "cannot create folder");
        return false;
    }
    // Opened without following links, so the checks and the mode change apply to the folder itself.
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) {
        *error = describe(path, "not a private folder");
        return false;
    }
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0) {
        *error = describe(path, "cannot inspect folder");
        return false;
    }
    if (info.st_uid != geteuid()) {
        *error = path.string() + ": folder belongs to another user";
        return false;
    }
    if ((info.st_mode & 07777) != 0700 && ::fchmod(folder.get(), 0700) != 0) {
        *error = describe(path, "cannot make folder private");
        return false;
    }
    return true;
}

}  // namespace os
