#pragma once

#include <string>
#include <vector>

// The segments of a downloaded HLS playlist that a video download fetches and joins.
struct vqHlsPlaylist {
    std::vector<std::string> segments;  // full URLs, in playing order
    float firstSegmentOffset = 0;  // seconds of the first kept segment that lie before the start position
};

// Longest playlist line taken; a longer one refuses the playlist.
constexpr size_t kHlsMaxLineBytes = 1024;
// Most segments one download takes; more refuses the playlist.
constexpr size_t kHlsMaxSegments = 20000;

// Reads `text`, a playlist fetched from `playlistUri`, keeping the segments that end after `startPosition`
// seconds. Relative segment lines resolve against the playlist's folder; lines with "//" are full addresses
// and must be http or https. False, with `error` set, for a playlist that cannot be trusted: an over-long
// line, a zero byte, a duration that is no finite number of seconds, a full address of another scheme, or
// too many segments.
bool vqParseHlsPlaylist(const std::string& text, const std::string& playlistUri, float startPosition,
                        vqHlsPlaylist* out, std::string* error);
