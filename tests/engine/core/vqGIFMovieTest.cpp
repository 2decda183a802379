/*
 * Builds small GIFs in memory, decodes them and compares sizes, delays and single pixels with what
 * was put in. makeGif turns a list of frame specs into bytes, vqGIFMovie composes a full picture
 * for a requested frame index, and pixelAt reads one pixel from it. The last test writes such
 * bytes to a temporary home to check the helpers that take a path. Colour numbers 1, 2 and 3 in
 * the specs come out as red, green and blue.
 */
#include "engine/core/gif/vqGIFMovie.h"
#include "engine/core/gif/vqGifUtils.h"

#include "engine/core/CCFileUtils.h"
#include "testing/TempHome.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace cocos2d {
namespace {

using enginetest::GifFrameSpec;
using enginetest::makeGif;
using enginetest::makePng;
using enginetest::Rgba;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

Rgba pixelAt(const vqGifBitmap& bitmap, int x, int y) {
    Rgba out;
    // Pixels lie row by row, four bytes each, without padding: (1, 1) in a picture 4 wide starts
    // at byte (1 * 4 + 1) * 4 = 20. The point must lie inside a bitmap that is not empty, as
    // nothing is checked here.
    std::memcpy(out.data(), bitmap.getRGBA() + (static_cast<size_t>(y) * bitmap.getWidth() + x) * 4, 4);
    return out;
}

TEST(GifMovie, ReportsFramesSizeAndDelays) {
    // A spec gives x, y, width, height, colour and delay. GIF counts delays in hundredths of a
    // second and the movie reports milliseconds, so 10 becomes 100.
    auto movie = vqGIFMovie::create(makeGif(10, 6, {{0, 0, 10, 6, 1, 10}, {2, 2, 3, 3, 2, 25}, {0, 0, 1, 1, 3, 0}}));
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->getFrameCount(), 3);
    EXPECT_EQ(movie->getWidth(), 10);
    EXPECT_EQ(movie->getHeight(), 6);
    const int delays[] = {100, 250, 0};
    for (int i = 0; i < 3; ++i) {
        GifFrame frame = movie->getGifFrameByIndex(i);
        EXPECT_EQ(frame.delay, delays[i]);
        // Even the 1 by 1 last frame comes back at the full movie size, because frames are
        // composed onto the whole picture.
        EXPECT_EQ(frame.bitmap.getWidth(), 10);
        EXPECT_EQ(frame.bitmap.getHeight(), 6);
    }
    // The indexes just past either end give an empty frame rather than the nearest valid one.
    for (int outside : {-1, 3}) {
        GifFrame frame = movie->getGifFrameByIndex(outside);
        EXPECT_TRUE(frame.bitmap.isEmpty());
        EXPECT_EQ(frame.bitmap.getRGBA(), nullptr);
        EXPECT_EQ(frame.delay, 0);
    }
}

// Frame 0 fills the picture red; each later frame paints a 2x2 square at (1,1); what stays on
// screen between frames follows the previous frame's disposal.
TEST(GifMovie, ComposesFramesByDisposalAndTransparency) {
    struct Case {
        const char* name;
        int secondDisposal;
        int thirdColour;
        int thirdTransparent;
        Rgba atSquare;  // (1,1) in frame 2
        Rgba outside;   // (0,0) in frame 2
    } cases[] = {
        {"keep", DISPOSE_DO_NOT, 3, NO_TRANSPARENT_COLOR, kBlue, kRed},
        {"transparent pixels show what is below", DISPOSE_DO_NOT, 3, 3, kGreen, kRed},
        {"background clears the area", DISPOSE_BACKGROUND, 3, 3, kClear, kRed},
        {"previous restores the frame before", DISPOSE_PREVIOUS, 3, 3, kRed, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Frame 1 paints the square green and carries the disposal under test, which takes effect
        // once that frame has been shown. Where frame 2's colour 3 is also its transparent colour,
        // it paints nothing, so its square shows what the disposal left: green, cleared, or the
        // red of frame 0.
        GifFrameSpec second{1, 1, 2, 2, 2, 0, c.secondDisposal};
        GifFrameSpec third{1, 1, 2, 2, static_cast<std::uint8_t>(c.thirdColour), 0, DISPOSAL_UNSPECIFIED,
                           c.thirdTransparent};
        auto movie = vqGIFMovie::create(makeGif(4, 4, {{0, 0, 4, 4, 1}, second, third}));
        ASSERT_NE(movie, nullptr);
        // Green in each case, since a frame's own disposal must not alter the frame itself.
        EXPECT_EQ(pixelAt(movie->getGifFrameByIndex(1).bitmap, 1, 1), kGreen);
        const GifFrame frame = movie->getGifFrameByIndex(2);
        EXPECT_EQ(pixelAt(frame.bitmap, 1, 1), c.atSquare);
        EXPECT_EQ(pixelAt(frame.bitmap, 0, 0), c.outside);
        // Going back recomposes from the start.
        EXPECT_EQ(pixelAt(movie->getGifFrameByIndex(0).bitmap, 1, 1), kRed);
    }
}

TEST(GifMovie, KeepsFramesBeforeDamageAndRefusesNonGifs) {
    auto gif = makeGif(4, 4, {{0, 0, 4, 4, 1}, {0, 0, 4, 4, 2}});
    auto oneFrame = makeGif(4, 4, {{0, 0, 4, 4, 1}});
    auto damaged = gif;
    // Twelve bytes more than a whole one-frame file cuts the data inside the second frame, so the
    // first can still be decoded.
    damaged.resize(oneFrame.size() + 12);
    auto movie = vqGIFMovie::create(damaged);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->getFrameCount(), 1);
    EXPECT_EQ(pixelAt(movie->getGifFrameByIndex(0).bitmap, 2, 2), kRed);

    // The first 13 bytes are the GIF signature and the screen descriptor: a valid start that holds
    // no frame.
    const std::vector<std::uint8_t> header(gif.begin(), gif.begin() + 13);
    const auto png = makePng(2, 2, [](int, int) { return kRed; });
    for (const auto* bad : {&header, &png}) EXPECT_EQ(vqGIFMovie::create(*bad), nullptr);
    EXPECT_EQ(vqGIFMovie::create({}), nullptr);
}

class GifUtilsTest : public ::vqtest::TempHomeTest {
protected:
    // The file utilities are shared between tests, so they are purged to keep one test's state out
    // of the next.
    void TearDown() override { CCFileUtils::purgeFileUtils(); }
};

TEST_F(GifUtilsTest, TellsGifsByContentNotName) {
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        return home.writeFile(name, std::string(bytes.begin(), bytes.end())).string();
    };
    // The names mislead on purpose: this GIF has no .gif ending, and the PNG below has one.
    const std::string anim = write("pics/anim_png", makeGif(3, 2, {{0, 0, 3, 2, 1}, {0, 0, 3, 2, 2}, {0, 0, 1, 1, 3}}));
    const std::string still = write("pics/still.gif", makeGif(5, 4, {{0, 0, 5, 4, 1}}));
    const std::string png = write("pics/fake.gif", makePng(2, 2, [](int, int) { return kRed; }));
    struct Case {
        std::string path;
        bool isGif;
        int frames, width, height;
    } cases[] = {
        {anim, true, 3, 3, 2},
        {still, true, 1, 5, 4},
        {png, false, 0, 0, 0},
        {(home.root() / "pics/missing.gif").string(), false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(vqGifUtils::isGif(c.path.c_str()), c.isGif);
        // A new info for each case, so the zeros expected for a file that is no GIF cannot be
        // spoiled by an earlier result.
        vqGifInfo info;
        EXPECT_EQ(vqGifUtils::getGifInfo(c.path.c_str(), &info), c.isGif);
        EXPECT_EQ(info.frameCount, c.frames);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
    }
    auto movie = vqGIFMovie::createWithFile(anim.c_str());
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->getFrameCount(), 3);
}

}  // namespace
}  // namespace cocos2d
