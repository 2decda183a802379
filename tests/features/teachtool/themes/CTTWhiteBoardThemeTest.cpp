/*
 * Checks the built-in board themes and the layers they build as backgrounds. The first test walks
 * the list in index order and loads the pictures of the themes; the second builds backgrounds for
 * a 400 x 300 view and counts their tiles. Both tests pick themes by position, so a change in the
 * order of the list shifts what indexes 1, 3 and 6 mean here.
 */
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BoardTheme : public ::testing::Test {
protected:
    // Declared first, so the harness is built before the resources and destroyed after them.
    vqtest::EngineHarness harness;
    vqtest::ScopedSourceResources resources;
};

// The file names boards by these names in this order; every sample and pattern ships.
TEST_F(BoardTheme, BuiltInThemesComeInTheirOrderWithTheirPictures) {
    const char* names[] = {"black",    "white",      "huiheiban", "haitianlan",   "caoqinglv", "xingrenhuang",
                           "rizige",   "shuxueben",  "sixiange",  "tianzige1",    "tianzige2", "tianzige3",
                           "wuxianpu", "xiaofangge", "zuobiaoxi", "xiaohengxian", "dahengxian"};
    const std::vector<CTTWhiteBoardTheme*> themes = CTTWhiteBoardTheme::CreateBuiltIn(960);
    // Stops the test on a size mismatch, since the loop below would index past the end of names.
    ASSERT_EQ(themes.size(), std::size(names));
    for (size_t i = 0; i < themes.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(themes[i]->index, static_cast<int>(i));
        EXPECT_EQ(themes[i]->name, names[i]);
        // Indexes 0 to 5 are plain colours; from 6, rizige, on, a theme has a background picture
        // besides its sample.
        EXPECT_EQ(themes[i]->IsPictureTheme(), i >= 6);
        EXPECT_NE(cocos2d::CCSprite::create(themes[i]->samplePath.c_str()), nullptr);
        if (themes[i]->IsPictureTheme()) {
            EXPECT_NE(cocos2d::CCSprite::create(themes[i]->backgroundPath.c_str()), nullptr);
            EXPECT_EQ(themes[i]->underlayPath, "ui/teachtool/new/theme/bg1.png");
            EXPECT_FLOAT_EQ(themes[i]->maxTileScale, 0.5f);
        }
    }
    EXPECT_EQ(themes[1]->color.r, 234);
    EXPECT_EQ(themes[1]->color.b, 239);
}

// A pattern tiles at most at its maximum scale, twice over the view, with the underlay behind it; a
// colour theme, or a pattern that does not load, is a plain layer of the theme's colour twice the view.
TEST_F(BoardTheme, BackgroundsCoverTwiceTheView) {
    const std::vector<CTTWhiteBoardTheme*> themes = CTTWhiteBoardTheme::CreateBuiltIn(960);
    CTTWhiteBoardTheme* squares = themes[6];  // a 120 x 120 pattern
    cocos2d::CCLayerColor* tiled = squares->BuildBackground(cocos2d::CCSize(400, 300));
    // Scale 0.5: 2 x floor(400 / 60 + 1) columns and 2 x floor(300 / 60 + 1) rows of 60 x 60.
    EXPECT_FLOAT_EQ(tiled->getContentSize().width, 14 * 60);
    // 400 / 60 + 1 is 7.67, floored to 7 and doubled to 14 columns; 300 / 60 + 1 is exactly 6, so
    // 12 rows. The layer is 840 x 720, a little over twice the view.
    EXPECT_FLOAT_EQ(tiled->getContentSize().height, 12 * 60);
    int patterns = 0;
    int underlays = 0;
    cocos2d::CCArray* children = tiled->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* sprite = static_cast<cocos2d::CCSprite*>(children->objectAtIndex(i));
        (sprite->getZOrder() < 0 ? underlays : patterns)++;
    }
    EXPECT_EQ(patterns, 14 * 12);
    // Integer division gives 13 and 11; one more each way covers the remainder, so 14 x 12
    // underlay sprites.
    EXPECT_EQ(underlays, (840 / 64 + 1) * (720 / 64 + 1));

    struct Case {
        const char* name;
        CTTWhiteBoardTheme* theme;
        cocos2d::ccColor3B color;
    };
    // No colour is set on this theme, so its case below expects the one create() leaves.
    CTTWhiteBoardTheme* missing = CTTWhiteBoardTheme::create();
    missing->name = "torn";
    missing->backgroundPath = "ui/teachtool/new/theme/torn.png";
    const Case cases[] = {
        {"colour theme", themes[3], {220, 226, 242}},
        {"pattern that does not load", missing, {22, 41, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cocos2d::CCLayerColor* plain = c.theme->BuildBackground(cocos2d::CCSize(400, 300));
        EXPECT_FLOAT_EQ(plain->getContentSize().width, 800);
        EXPECT_FLOAT_EQ(plain->getContentSize().height, 600);
        EXPECT_EQ(plain->getColor().r, c.color.r);
        EXPECT_EQ(plain->getColor().g, c.color.g);
        EXPECT_EQ(plain->getColor().b, c.color.b);
        EXPECT_EQ(plain->getOpacity(), 255);
        EXPECT_EQ(plain->getChildrenCount(), 0u);
    }
}

}  // namespace
