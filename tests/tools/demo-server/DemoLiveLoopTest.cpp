/*
 * Feeds a stored playlist to DemoLiveLoop and checks the live playlist it gives for chosen
 * seconds. The expected lists follow a window of at most three segments that ends with the one
 * playing. Its media sequence counts segments from second 0, and its discontinuity sequence counts
 * the restarts that have left the window.
 */
#include "tools/demo-server/routes/DemoLiveLoop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A stored recording of three segments, 7 s in all.
constexpr const char* kStored =
    "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:3\n#EXT-X-MEDIA-SEQUENCE:0\n"
    "#EXTINF:2.000000,\na-seg0.ts\n#EXTINF:2.500000,\na-seg1.ts\n#EXTINF:2.500000,\na-seg2.ts\n"
    "#EXT-X-ENDLIST\n";

// Keeps the segment addresses in order and puts "|" where a discontinuity tag stands, so one
// vector shows both the window and the restart in it.
std::vector<std::string> uris(const std::string& playlist) {
    std::vector<std::string> found;
    std::istringstream lines(playlist);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            found.push_back(line);
        else if (line == "#EXT-X-DISCONTINUITY")
            found.push_back("|");
    return found;
}

// The playlist at each second lists the segments up to the one playing, numbered on from the loop's start,
// marks where the recording starts over and never ends.
TEST(DemoLiveLoop, PlaysTheRecordingRoundAndRoundByTheClock) {
    const demo::DemoLiveLoop loop(kStored);
    ASSERT_FALSE(loop.empty());
    // Second 9 is 2 s into the second round, where a-seg1 (2 to 4.5 s) plays: it is segment 3 + 1
    // = 4, so the window is 2 to 4 and the sequence 2. At 12 the restart mark is still listed and
    // the discontinuity count stays 0; at 14 the window starts at 4 and the count becomes 1. At
    // 7000, after 1000 rounds, segment 3000 plays and the window starts at 2998.
    struct Case {
        int64_t second;
        const char* sequence;
        const char* discontinuities;
        std::vector<std::string> uris;
    } cases[] = {
        {0, "0", "0", {"p/a-seg0.ts"}},
        {3, "0", "0", {"p/a-seg0.ts", "p/a-seg1.ts"}},
        {5, "0", "0", {"p/a-seg0.ts", "p/a-seg1.ts", "p/a-seg2.ts"}},
        {7, "1", "0", {"p/a-seg1.ts", "p/a-seg2.ts", "|", "p/a-seg0.ts"}},
        {9, "2", "0", {"p/a-seg2.ts", "|", "p/a-seg0.ts", "p/a-seg1.ts"}},
        {12, "3", "0", {"|", "p/a-seg0.ts", "p/a-seg1.ts", "p/a-seg2.ts"}},
        {14, "4", "1", {"p/a-seg1.ts", "p/a-seg2.ts", "|", "p/a-seg0.ts"}},
        {21, "7", "2", {"p/a-seg1.ts", "p/a-seg2.ts", "|", "p/a-seg0.ts"}},
        {7000, "2998", "999", {"p/a-seg1.ts", "p/a-seg2.ts", "|", "p/a-seg0.ts"}},
    };
    for (const Case& c : cases) {
        const std::string playlist = loop.playlistAt(c.second, "p/");
        EXPECT_EQ(uris(playlist), c.uris) << c.second;
        EXPECT_NE(playlist.find(std::string("#EXT-X-MEDIA-SEQUENCE:") + c.sequence + "\n"), std::string::npos)
            << c.second << "\n"
            << playlist;
        EXPECT_NE(playlist.find(std::string("#EXT-X-DISCONTINUITY-SEQUENCE:") + c.discontinuities + "\n"),
                  std::string::npos)
            << c.second << "\n"
            << playlist;
        EXPECT_EQ(playlist.find("#EXT-X-ENDLIST"), std::string::npos) << c.second;
        EXPECT_NE(playlist.find("#EXT-X-TARGETDURATION:3\n"), std::string::npos) << c.second;
    }
    EXPECT_NE(loop.playlistAt(3, "p/").find("#EXTINF:2.000,\np/a-seg0.ts\n#EXTINF:2.500,\np/a-seg1.ts\n"),
              std::string::npos);
}

// The third text names a segment without an #EXTINF line before it, which does not count as one.
TEST(DemoLiveLoop, APlaylistWithoutSegmentsLoopsNothing) {
    for (const char* stored : {"", "#EXTM3U\n#EXT-X-ENDLIST\n", "#EXTM3U\na-seg0.ts\n"}) {
        const demo::DemoLiveLoop loop(stored);
        EXPECT_TRUE(loop.empty()) << stored;
        EXPECT_EQ(loop.playlistAt(10, "p/"), "") << stored;
    }
}

}  // namespace
