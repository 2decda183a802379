#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace demo {

// Entries of a zip archive held in memory, such as an uploaded office document. Each entry is read with a
// bound on its unpacked size, which the archive's directory may understate.
class DemoZipEntries {
public:
    // The archive is not copied: it must outlive this object.
    explicit DemoZipEntries(const std::string& archive) : archive_(archive) {}

    // The unpacked bytes of the entry; nullopt when the archive cannot be read, has no such entry or the
    // entry unpacks to more than maxBytes.
    std::optional<std::string> read(const std::string& name, size_t maxBytes) const;

private:
    const std::string& archive_;
};

}  // namespace demo
