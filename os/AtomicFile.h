#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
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
    // The same with the bytes handed over piece by piece: fill calls put for each piece and answers false
    // (or put did) when the file cannot be whole. For files too large to hold in memory.
    using Put = std::function<bool(std::string_view piece)>;
    static Result write(const std::filesystem::path& path, const std::function<bool(const Put& put)>& fill,
                        mode_t mode, Replace replace, std::string* error);
};

}  // namespace os
