#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/menu/vqMenuModeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

bool Holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(TeachToolMenuModes, TheBarsScaleDownOnlyOnSmallScreens) {
    const struct Case {
        float width;
        float height;
        float scale;
    } cases[] = {{1920, 1080, 1.0f}, {1366, 768, 0.711f}, {3840, 2160, 1.0f}, {1920, 540, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(CTeachToolMenu::BarScale(c.width, c.height), c.scale, 0.001f);
    }
}

TEST(TeachToolMenuModes, EachModeOffersItsOwnBottomItems) {
    using Bars = vqMenuModeItems::Bars;
    const struct Case {
        int mode;
        Bars bars;
        std::vector<int> shown;
        std::vector<int> neverShown;
        bool desktop;
    } cases[] = {
        {1, Bars::Show, {2000, 2001, 7007, 2002, 2006, 99999}, {2003, 2005, 3000, 2500}, true},
        {2,
         Bars::Show,
         {2003, 2005, 2007, 2009, 2500, 2502, 2501},
         {3000, 3001, 3002, 3003, 3004, 2006},
         false},
        {3, Bars::Show, {3000, 3001, 3002, 3003, 3004, 2007, 2009}, {2005, 2003, 2006}, false},
        {4, Bars::Show, {2006}, {2003}, true},
        {6, Bars::Show, {2006}, {2003}, true},
        {8, Bars::Show, {2003, 2006, 2008, 2009}, {2500, 2502}, false},
        {9, Bars::Show, {2008, 2500, 2502, 2501}, {3000}, false},
        {11, Bars::Show, {2006}, {2003}, true},
        {13, Bars::Show, {2006}, {2003}, true},
        {7, Bars::HideBottom, {}, {}, false},
        {12, Bars::Unchanged, {}, {}, false},
        {0, Bars::Refused, {}, {}, false},
        {14, Bars::Refused, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        vqMenuModeItems items = vqMenuModeItems::ForMode(c.mode);
        EXPECT_EQ(items.bars, c.bars);
        EXPECT_EQ(items.desktop, c.desktop);
        for (int id : c.shown)
            EXPECT_TRUE(Holds(items.bottom, id)) << id;
        for (int id : c.neverShown)
            EXPECT_FALSE(Holds(items.bottom, id)) << id;
    }
    EXPECT_TRUE(Holds(vqMenuModeItems::ForMode(2).bookMore, 3034));
    EXPECT_TRUE(Holds(vqMenuModeItems::ForMode(3).bookMore, 3017));
    EXPECT_TRUE(vqMenuModeItems::ForMode(1).bookMore.empty());
    EXPECT_TRUE(Holds(vqMenuModeItems::ForMode(2).eraser, 7008));
    EXPECT_FALSE(Holds(vqMenuModeItems::ForMode(1).eraser, 7008));
}

}  // namespace
