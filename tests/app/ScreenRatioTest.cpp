/*
 * Checks how a width, a height, a dpi and the wide-screen switch turn into a screen kind, a folder
 * list, a size in inches and a 4x3 hint, using plain calls without a window.
 */
#include "app/start/vqScreenRatio.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenRatio, ClassifiesTheStandardShapes) {
    struct {
        float width, height;
        int kind;
        std::vector<std::string> folders;
    } cases[] = {
        {1920, 1080, kScreenRatio16x9, {}},          {1024, 768, kScreenRatio4x3, {"win32"}},
        {2048, 1536, kScreenRatio4x3Large, {"4x3"}}, {2160, 1080, kScreenRatio18x9, {"18x9"}},
        {1440, 960, kScreenRatio3x2, {"3x2"}},       {1080, 1920, kScreenRatio16x9, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Size counts besides the ratio: 1024x768 and 2048x1536 are both 4:3 yet must get
        // different kinds and folders.
        vqScreenMeasure shape = vqClassifyScreen(c.width, c.height, 96, false);
        EXPECT_EQ(shape.kind, c.kind);
        EXPECT_EQ(shape.folders, c.folders);
    }
}

TEST(ScreenRatio, WideScreenSwitchWinsOverTheRatio) {
    vqScreenMeasure shape = vqClassifyScreen(1024, 768, 96, true);
    EXPECT_EQ(shape.kind, kScreenRatioWide);
    EXPECT_EQ(shape.folders, (std::vector<std::string>{"9x16", "4x3"}));
    EXPECT_FALSE(shape.nearest4x3);
}

TEST(ScreenRatio, UnknownDpiFallsBackWithoutFolders) {
    vqScreenMeasure shape = vqClassifyScreen(1024, 768, 0, false);
    EXPECT_EQ(shape.dpi, 206);
    // A fixed 10, not a computed diagonal: 1280 pixels over 206 dpi would be about 6.2.
    EXPECT_FLOAT_EQ(shape.inches, 10);
    EXPECT_TRUE(shape.folders.empty());
    // With a known dpi the diagonal counts: about 2203 pixels / 96 = 22.95.
    EXPECT_NEAR(vqClassifyScreen(1920, 1080, 96, false).inches, 22.95f, 0.01f);
}

}  // namespace
