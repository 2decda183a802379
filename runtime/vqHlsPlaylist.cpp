/*
 * Walks the playlist line by line, adding up the "#EXTINF" durations and collecting the addresses
 * of the segments that end after the start position. An address is judged by the total its
 * duration line has just raised, so the order of lines matters. A line that breaks a rule ends the
 * parse through refuse, which passes on the reason and returns false.
 */
#include "runtime/vqHlsPlaylist.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// The prefix must be given in capitals, since only the text's letters are raised before comparing.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// The duration after the first ':' of an "#EXTINF" line; false when it is not a finite, non-negative number.
bool readDuration(const std::string& line, double* seconds) {
    size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    const char* begin = line.c_str() + colon + 1;
    char* end = nullptr;
    // strtod stops at the comma, so "#EXTINF:9.5,title" gives 9.5. It also accepts "inf" and
    // "nan", hence the isfinite test.
    double value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value) || value < 0)
        return false;
    *seconds = value;
    return true;
}

bool isWebAddress(const std::string& line) {
    return startsWithNoCase(line, "HTTP://") || startsWithNoCase(line, "HTTPS://");
}

bool refuse(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

}  // namespace

bool vqParseHlsPlaylist(const std::string& text, const std::string& playlistUri, float startPosition,
                        vqHlsPlaylist* out, std::string* error) {
    if (text.find('\0') != std::string::npos)
        return refuse(error, "playlist holds a zero byte");
    size_t slash = playlistUri.rfind('/');
    // The playlist's folder with its slash: "videos/a/list.m3u8" gives "videos/a/", and the line
    // "1.ts" later becomes "videos/a/1.ts".
    std::string base = slash == std::string::npos ? std::string() : playlistUri.substr(0, slash + 1);
    // Filled apart from out and moved there only at the end, so a refused playlist leaves the
    // caller's object unchanged.
    vqHlsPlaylist result;
    double total = 0;
    double lastDuration = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        // After a last line without a newline this is one past the size, which ends the loop.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kHlsMaxLineBytes)
            return refuse(error, "playlist line longer than 1024 bytes");
        if (line.empty())
            continue;
        if (line[0] == '#') {
            if (!startsWithNoCase(line, "#EXTINF"))
                continue;
            double duration = 0;
            if (!readDuration(line, &duration))
                return refuse(error, "segment duration is not a number of seconds: " + line);
            total += duration;
            if (!std::isfinite(total))
                return refuse(error, "segment durations add up past any length");
            lastDuration = duration;
            continue;
        }
        // Skips segments that end at or before the start. A start at or past the whole length
        // still succeeds, with no segments.
        if (!(startPosition < total))
            continue;
        // "//" anywhere marks a full address, so a relative line such as "a//b.ts" is refused too.
        bool full = line.find("//") != std::string::npos;
        if (full && !isWebAddress(line))
            return refuse(error, "segment address is not http or https: " + line);
        if (result.segments.size() >= kHlsMaxSegments)
            return refuse(error, "playlist has too many segments");
        // How far into the first kept segment the start lies. With segments of 10 seconds and a
        // start of 25, the third is kept first at total 30, and the offset is 25 - (30 - 10) = 5.
        // A negative start gives 0.
        if (result.segments.empty())
            result.firstSegmentOffset =
                static_cast<float>(std::max(0.0, startPosition - (total - lastDuration)));
        result.segments.push_back(full ? line : base + line);
    }
    *out = std::move(result);
    return true;
}
