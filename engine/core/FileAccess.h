#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// Tells one version of a file from another.
struct FileStamp {
    std::int64_t changed = 0;  // time of the last change, in the access's own unit
    std::int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// How the engine reads files. The program installs its own (with in-memory files) through
// cocos2dInitMemFile; until then files come from disk. Called from the UI thread and from the
// texture loader's worker, so implementations must be thread-safe.
class FileAccess {
public:
    virtual ~FileAccess() = default;
    virtual bool exists(const std::string& path) = 0;
    // Reads a whole file; false when it is missing, unreadable or larger than maxBytes.
    virtual bool readAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) = 0;
    // The first bytes of a file (fewer when it is shorter), for telling formats apart.
    virtual bool readPrefix(const std::string& path, std::size_t bytes, std::vector<std::uint8_t>& out);
    // The file's version without reading it; false when unknown, and then nothing read is remembered.
    virtual bool stamp(const std::string& path, FileStamp& out);
};

class DiskFileAccess : public FileAccess {
public:
    bool exists(const std::string& path) override;
    bool readAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override;
    bool readPrefix(const std::string& path, std::size_t bytes, std::vector<std::uint8_t>& out) override;
    bool stamp(const std::string& path, FileStamp& out) override;
};

enum class FileMode { Private, Shared };

// Writes to a temporary file in the same folder, flushes it and renames it over `path`, so a
// crash leaves either the old file or the new one. Private files are readable by the owner only.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                         FileMode mode = FileMode::Shared);

// Creates the missing folders above `path`, readable by the owner only.
bool makeParentFolders(const std::string& path);

}  // namespace cocos2d
