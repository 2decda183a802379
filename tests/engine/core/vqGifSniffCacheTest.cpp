/*
 * Checks a cache of two entries that keeps a yes or no answer per path, tied to a stamp of file
 * time and size.
 */
#include "engine/core/gif/vqGifSniffCache.h"

#include <gtest/gtest.h>

namespace cocos2d {
namespace {

// An answer holds for the version it was found for; when full, the file asked about longest ago goes.
TEST(GifSniffCache, RemembersEachFilesVersionAndDropsTheLeastRecentlyAsked) {
    vqGifSniffCache sniffs(2);
    const FileStamp first{10, 100};
    sniffs.remember("/a.gif", first, true);
    sniffs.remember("/b.png", first, false);
    EXPECT_EQ(sniffs.find("/a.gif", first), std::optional<bool>(true));
    EXPECT_EQ(sniffs.find("/b.png", first), std::optional<bool>(false));
    EXPECT_EQ(sniffs.find("/a.gif", FileStamp{10, 101}), std::nullopt) << "another size";
    EXPECT_EQ(sniffs.find("/a.gif", FileStamp{11, 100}), std::nullopt) << "another time";

    // This lookup also makes /a.gif the latest one asked about, so adding /c.png pushes out /b.png
    // instead.
    ASSERT_TRUE(sniffs.find("/a.gif", first));
    sniffs.remember("/c.png", first, false);
    EXPECT_EQ(sniffs.size(), 2u);
    EXPECT_EQ(sniffs.find("/b.png", first), std::nullopt);
    EXPECT_TRUE(sniffs.find("/a.gif", first));

    // The path is already held, so its entry is replaced and the count stays at 2.
    sniffs.remember("/a.gif", FileStamp{12, 5}, false);
    EXPECT_EQ(sniffs.find("/a.gif", FileStamp{12, 5}), std::optional<bool>(false))
        << "the new version replaces";
    EXPECT_EQ(sniffs.size(), 2u);
}

}  // namespace
}  // namespace cocos2d
