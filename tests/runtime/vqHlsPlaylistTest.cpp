#include "runtime/vqHlsPlaylist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* kUri = "http://video.example.org/v/42/index.m3u8";

const char* kThreeSegments =
    "#EXTM3U\r\n#EXT-X-TARGETDURATION:4\r\n"
    "#extinf:4.0,\r\nseg0.ts\r\n"
    "#EXTINF:4.0,\r\nhttps://cdn.example.org/x/seg1.ts\r\n"
    "#EXTINF:2.5,\r\nsub/seg2.ts\r\n#EXT-X-ENDLIST\r\n";

TEST(HlsPlaylist, KeepsTheSegmentsThatEndAfterTheStartPosition) {
    const struct {
        float start;
        std::vector<std::string> segments;
        float offset;
    } cases[] = {
        {0,
         {"http://video.example.org/v/42/seg0.ts", "https://cdn.example.org/x/seg1.ts",
          "http://video.example.org/v/42/sub/seg2.ts"},
         0},
        {5, {"https://cdn.example.org/x/seg1.ts", "http://video.example.org/v/42/sub/seg2.ts"}, 1},
        {9, {"http://video.example.org/v/42/sub/seg2.ts"}, 1},
        {8, {"http://video.example.org/v/42/sub/seg2.ts"}, 0},
        {10.5f, {}, 0},
        {60, {}, 0},
    };
    for (const auto& c : cases) {
        vqHlsPlaylist playlist;
        std::string error;
        ASSERT_TRUE(vqParseHlsPlaylist(kThreeSegments, kUri, c.start, &playlist, &error)) << error;
        EXPECT_EQ(playlist.segments, c.segments) << c.start;
        EXPECT_FLOAT_EQ(playlist.firstSegmentOffset, c.offset) << c.start;
    }
}

TEST(HlsPlaylist, SkipsBlankLinesAndTakesUnixLineEnds) {
    vqHlsPlaylist playlist;
    std::string error;
    ASSERT_TRUE(
        vqParseHlsPlaylist("#EXTM3U\n\n#EXTINF:3,\na.ts\n\n#EXTINF:3,\nb.ts", kUri, 0, &playlist, &error));
    EXPECT_EQ(playlist.segments, (std::vector<std::string>{"http://video.example.org/v/42/a.ts",
                                                           "http://video.example.org/v/42/b.ts"}));
}

TEST(HlsPlaylist, RefusesPlaylistsThatCannotBeTrusted) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"over-long line", "#EXTINF:1,\n" + std::string(1025, 'a') + ".ts\n"},
        {"zero byte", std::string("#EXTINF:1,\na\0.ts\n", 17)},
        {"duration not a number", "#EXTINF:abc,\na.ts\n"},
        {"duration without colon", "#EXTINF\na.ts\n"},
        {"negative duration", "#EXTINF:-3,\na.ts\n"},
        {"infinite duration", "#EXTINF:inf,\na.ts\n"},
        {"durations overflow", "#EXTINF:1e308,\na.ts\n#EXTINF:1e308,\nb.ts\n"},
        {"local file address", "#EXTINF:1,\nfile:///etc/passwd\n"},
        {"other scheme", "#EXTINF:1,\nftp://host/a.ts\n"},
    };
    for (const auto& c : cases) {
        vqHlsPlaylist playlist;
        playlist.segments.push_back("kept");
        std::string error;
        EXPECT_FALSE(vqParseHlsPlaylist(c.text, kUri, 0, &playlist, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(playlist.segments, std::vector<std::string>{"kept"}) << c.name;
    }
}

TEST(HlsPlaylist, RefusesMoreSegmentsThanOneDownloadTakes) {
    std::string text;
    for (size_t i = 0; i <= kHlsMaxSegments; ++i)
        text += "#EXTINF:1,\ns.ts\n";
    vqHlsPlaylist playlist;
    std::string error;
    EXPECT_FALSE(vqParseHlsPlaylist(text, kUri, 0, &playlist, &error));
}

}  // namespace
