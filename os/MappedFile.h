#pragma once

#include "os/UniqueFd.h"

#include <cstddef>
#include <string>

namespace os {

// A file of this user mapped read/write and shared, set to exactly the mapped size first, so that
// reading or clearing the whole view never runs past the file's end, whatever size it had.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Opens or creates the file (0600) and maps size bytes; created reports a new file. False, with the
    // reason in error, when it cannot be opened, sized or mapped.
    bool open(const std::string& path, std::size_t size, bool* created, std::string* error);
    unsigned char* data() const { return view_; }
    std::size_t size() const { return size_; }
    // Writes the first bytes of the view to the disk.
    bool flush(std::size_t bytes);

private:
    void close();

    UniqueFd file_;
    unsigned char* view_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace os
