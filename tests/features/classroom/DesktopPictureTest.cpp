/*
 * Checks two ways of reading the desktop into a sprite: CaptureDesktop for an area or the whole
 * screen, and CaptureBehindProgramWindow, which wraps a read in hiding and showing the program's
 * window. The first is compared with a pattern painted on an X11 test screen, so it needs a
 * display. The second is given a callback that only notes the window's state, so it needs no
 * painted screen.
 */
#include "base/vqEdition.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "features/classroom/phone/vqDesktopPicture.h"
#include "testing/EngineHarness.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DesktopPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Without a display the skip leaves SetUp here, and the test body does not run. The screen
        // is a pointer so that it can be built after this check.
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        screen = std::make_unique<vqtest::X11TestScreen>();
        ASSERT_TRUE(screen->ok());
        screen->paintPattern();
    }

    vqtest::EngineHarness harness;
    std::unique_ptr<vqtest::X11TestScreen> screen;
};

// The area is cut to the screen; what is left is read top row first, red first and opaque, in both
// programs.
TEST_F(DesktopPicture, TheAreaIsCutToTheScreenAndReadTopRowFirst) {
    const int w = screen->width();
    const int h = screen->height();
    // Each area is given with the part of it that lies on the screen. From -5 a width of 20
    // reaches 15, so 15 columns are left, and from -7 a height of 20 leaves 13 rows.
    struct Case {
        const char* name;
        cocos2d::CCRect area;
        int left, top, width, height;
    } cases[] = {
        {"inside", {10, 20, 30, 40}, 10, 20, 30, 40},
        {"over the top left", {-5, -7, 20, 20}, 0, 0, 15, 13},
        {"over the bottom right",
         {static_cast<float>(w - 8), static_cast<float>(h - 4), 20, 20},
         w - 8,
         h - 4,
         8,
         4},
    };
    for (const Edition edition : {Edition::Student, Edition::Parent}) {
        const vqEdition::ScopedForTest scoped(edition);
        for (const Case& c : cases) {
            SCOPED_TRACE(edition == Edition::Parent ? "parent" : "student");
            cocos2d::CCSprite* picture = CaptureDesktop(&c.area, false);
            ASSERT_TRUE(picture) << c.name;
            const cocos2d::image::Pixels& pixels = picture->getTexture()->pixels();
            ASSERT_EQ(pixels.width, c.width) << c.name;
            ASSERT_EQ(pixels.height, c.height) << c.name;
            // The pattern packs red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The
            // first pixel must match the top left corner of the cut area.
            const uint32_t expected = vqtest::X11TestScreen::patternAt(c.left, c.top);
            EXPECT_EQ(pixels.rgba[0], (expected >> 16) & 0xFF) << c.name;
            EXPECT_EQ(pixels.rgba[1], (expected >> 8) & 0xFF) << c.name;
            EXPECT_EQ(pixels.rgba[2], expected & 0xFF) << c.name;
            EXPECT_EQ(pixels.rgba[3], 255) << c.name;
        }
    }
    // This area starts 10 past the right edge, so the cut leaves nothing and the result is null. A
    // null area, below, means the whole screen.
    const cocos2d::CCRect outside(static_cast<float>(w + 10), 0, 50, 50);
    EXPECT_EQ(CaptureDesktop(&outside, true), nullptr);
    cocos2d::CCSprite* whole = CaptureDesktop(nullptr, true);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getTexture()->pixels().width, w);
}

// The phone screens read the desktop behind the program: its window is out of the way while the pixels
// are read, unless it is not there to be in the way.
TEST(DesktopBehindTheProgram, AShownWindowIsHiddenOnlyWhileTheDesktopIsRead) {
    struct Case {
        const char* name;
        bool shown;
        bool minimised;
        bool shownWhileRead;
    } cases[] = {
        {"shown", true, false, false},
        {"minimised", true, true, true},
        {"hidden", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqtest::EngineHarness harness;
        harness.view().showWindow(c.shown);
        harness.view().handleMinimized(c.minimised);
        // Starts as the opposite of what is expected, so the case fails if the callback is not
        // called.
        bool shownWhileRead = !c.shownWhileRead;
        CaptureBehindProgramWindow([&]() -> cocos2d::CCSprite* {
            shownWhileRead = harness.view().isWindowShown();
            return nullptr;
        });
        EXPECT_EQ(shownWhileRead, c.shownWhileRead);
        EXPECT_EQ(harness.view().isWindowShown(), c.shown) << "as it was after";
    }
}

}  // namespace
