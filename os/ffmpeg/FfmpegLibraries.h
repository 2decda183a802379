#pragma once

namespace os {

// FFmpeg's libraries bring well over a hundred others into the process, which every start would load
// and resolve although only media screens use them. The programs link this entry table instead: the
// libraries are opened on the first call into them.
class FfmpegLibraries {
public:
    enum class Library { Format, Codec, Util, Scale, Resample, Filter };

    // The address of `name` in `library`; nullptr when the library cannot be opened or lacks the entry
    // (reported once on stderr).
    static void* symbol(Library library, const char* name);
};

}  // namespace os
