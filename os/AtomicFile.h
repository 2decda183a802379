#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// Writes a whole file through a temporary file in the same folder: readers see the old bytes or the new,
// never a mix, and a failed write leaves the old file as it was.
class AtomicFile {
public:
    enum class Replace { Always, OnlyIfMissing };
    enum class Result { Written, AlreadyExists, Failed };

    // With OnlyIfMissing an existing file is kept (AlreadyExists), even when another process creates it
    // at the same moment.
    static Result write(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                        Replace replace, std::string* error);
};

}  // namespace os
