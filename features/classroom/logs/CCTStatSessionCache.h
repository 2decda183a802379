#pragma once

#include "os/MappedFile.h"

#include <cstddef>
#include <string>

// The open lesson kept in a mapped file, so that a crash does not lose which lesson was open and which
// of its records were sent: one NUL-terminated text in a view of fixed size.
class CCTStatSessionCache {
public:
    static constexpr std::size_t kSize = 0x10000;

    // False leaves no cache: lessons then do not survive a restart.
    bool Open(const std::string& path, std::string* error);
    bool IsOpen() const { return m_file.data() != nullptr; }
    // The text with its NUL; the bytes written, 0 when there is no view or the text does not fit.
    std::size_t Save(const std::string& text);
    // The text kept; empty when none, or when the view holds no NUL.
    std::string Load() const;
    void Flush(std::size_t bytes) { m_file.flush(bytes); }

private:
    os::MappedFile m_file;
};
