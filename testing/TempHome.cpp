/*
 * Gives a test its own folder tree by making a unique temporary directory and pointing environment
 * variables into it. The constructor records the old values before it overwrites them; the
 * destructor replays that record and then deletes the tree. The environment belongs to the whole
 * process, so overlapping instances must end in reverse order of creation, or outdated values come
 * back.
 */
#include "testing/TempHome.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vqtest {
namespace {

const char* const kVariables[] = {"QUILLAN_HOME", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                  "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};

std::filesystem::path makeUniqueFolder() {
    // mkdtemp overwrites the X's in place, so the string must be writable and afterwards holds the
    // real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vqtest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

}  // namespace

TempHome::TempHome() : root_(makeUniqueFolder()) {
    for (const char* name : kVariables) {
        const char* old = std::getenv(name);
        // The value is copied because setenv below may invalidate getenv's pointer; nullopt marks
        // a variable that was unset, which differs from an empty one.
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    const std::map<std::string, std::filesystem::path> values = {
        {"QUILLAN_HOME", dataRoot()},           {"HOME", root_ / "home"},
        {"XDG_DATA_HOME", root_ / "data"},      {"XDG_CONFIG_HOME", root_ / "config"},
        {"XDG_CACHE_HOME", root_ / "cache"},    {"XDG_RUNTIME_DIR", root_ / "run"},
    };
    for (const auto& [name, path] : values) {
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        setenv(name.c_str(), path.c_str(), 1);
    }
}

TempHome::~TempHome() {
    for (const auto& [name, value] : saved_) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    // With an error code, a failed removal is not thrown out of the destructor, which would
    // terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempHome::writeFile(const std::string& relative, const std::string& bytes) const {
    // The path must not start with a slash: operator/ would then discard root_.
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

std::string TempHome::readFile(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(root_ / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace vqtest
