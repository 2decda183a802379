#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// A lesson on air streamed from a stored recording: the recording's segments played round and round by the
// wall clock, as a live playlist (no end, a few segments at a time, a discontinuity where it starts over),
// so that the picture lasts as long as the lesson is on air.
class DemoLiveLoop {
public:
    // The segments of a stored playlist, in order.
    explicit DemoLiveLoop(const std::string& playlist);

    bool empty() const { return m_segments.empty(); }
    // The playlist at that wall-clock second, its segments named after the prefix.
    std::string playlistAt(int64_t seconds, const std::string& segmentPrefix) const;

    static constexpr int64_t kWindow = 3;

private:
    struct Segment {
        std::string uri;
        int64_t millis = 0;
    };
    // The sequence number of the segment playing at that second.
    int64_t sequenceAt(int64_t seconds) const;

    std::vector<Segment> m_segments;
    int64_t m_totalMillis = 0;
    int64_t m_longestMillis = 0;
};

}  // namespace demo
