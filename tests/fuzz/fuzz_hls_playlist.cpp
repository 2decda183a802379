// Playlists come from video servers: whatever the text, the parse ends, and every kept segment is a web
// address no longer than a playlist line allows past the playlist's folder.
#include "runtime/vqHlsPlaylist.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string uri = "https://video.example.org/v/index.m3u8";
    std::string text(reinterpret_cast<const char*>(data), size);
    vqHlsPlaylist playlist;
    std::string error;
    float start = size > 0 ? static_cast<float>(data[0] % 32) : 0;
    if (!vqParseHlsPlaylist(text, uri, start, &playlist, &error))
        return 0;
    if (playlist.segments.size() > kHlsMaxSegments || playlist.firstSegmentOffset < 0)
        std::abort();
    for (const auto& segment : playlist.segments) {
        std::string scheme = segment.substr(0, 8);
        for (char& c : scheme)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme.rfind("http://", 0) != 0 && scheme != "https://")
            std::abort();
        if (segment.size() > uri.size() + kHlsMaxLineBytes)
            std::abort();
    }
    return 0;
}
