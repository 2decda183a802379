/*
 * Taps the titles of a CLCUnderBarMenu and checks where they stand, how the selected one looks and
 * which events a tap sends. Menu builds the widget with known gaps and connects it to the
 * fixture's recorder; Tap then sends a touch through the harness at a title and runs a frame. A
 * tap on another title sends kClicked first and 2002 after it, and the handler may change
 * selectedIndex in between.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/content/CLCUnderBarMenu.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

// Records 2001 and 2002; a 2001 answer may move the selection itself, as a screen would.
class MenuEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void* index, void*) {
        // Build reports are only counted, so ids and indexes hold nothing but the events of taps.
        if (id == CLCBase::kEventBuilt) {
            ++builds;
            return false;
        }
        ids.push_back(id);
        indexes.push_back(static_cast<int>(reinterpret_cast<intptr_t>(index)));
        if (id == CLCUnderBarMenu::kEventTapped && selectOnTap)
            menu->selectedIndex = indexes.back();
        return true;
    }
    std::vector<int> ids, indexes;
    int builds = 0;
    bool selectOnTap = false;
    CLCUnderBarMenu* menu = nullptr;
};

class UnderBarMenuTest : public UiSceneTest {
protected:
    CLCUnderBarMenu* Menu(std::vector<const char*> titles, float width = 900) {
        CLCUnderBarMenu* menu = CLCUnderBarMenu::create();
        menu->lrBorderGap = menu->tbBorderGap = menu->borderGap = 0;
        menu->gap = 25;
        menu->layoutWidth = width;
        // The number 100 + i differs from the title's index, so a menu that reported it in place
        // of the index would fail the checks.
        for (size_t i = 0; i < titles.size(); ++i)
            menu->AddItem(titles[i], static_cast<int>(100 + i));
        scene->addChild(menu);
        events.menu = menu;
        // The handler is connected before Build, so the first build is counted as well; tests
        // compare with a count they take afterwards.
        menu->event.SetHandler(&events, event_selector(MenuEvents::OnEvent), nullptr);
        EXPECT_TRUE(menu->Build());
        return menu;
    }
    void Tap(CLCUnderBarMenu* menu, int index) {
        CCNode* title = menu->GetTitleNode(index);
        ASSERT_NE(title, nullptr);
        harness.tap(title->convertToWorldSpace(CCPoint(title->getContentSize().width / 2, 5)));
        harness.step();
    }
    static cocos2d::CCLabelTTF* LabelOf(CCNode* title) {
        return static_cast<cocos2d::CCLabelTTF*>(title->getChildren()->objectAtIndex(0));
    }

    vqtest::FakeScreenApp app;
    MenuEvents events;
};

TEST_F(UnderBarMenuTest, TitlesShareTheSpareWidthEquallyAndALoneTitleStandsAtTheGap) {
    CLCUnderBarMenu* menu = Menu({"Posts", "Photos and videos", "@tab_missing"});
    float widths = 0;
    for (int i = 0; i < 3; ++i)
        widths += menu->GetTitleNode(i)->getContentSize().width;
    // Three titles leave four equal spaces. If the titles took 500 units together, each space
    // would be 100 wide.
    const float spacing = (900 - widths) / 4;
    float x = spacing;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(menu->GetTitleNode(i)->getPosition().x, x) << i;
        x += menu->GetTitleNode(i)->getContentSize().width + spacing;
    }
    EXPECT_FLOAT_EQ(x, 900) << "the last space ends at the right edge";
    EXPECT_FLOAT_EQ(menu->contentNode->getContentSize().height, 2 * menu->fontSize);

    // With one title the spare width is not shared out: it stands at the fixed gap of 25.
    CLCUnderBarMenu* lone = Menu({"Only"});
    EXPECT_FLOAT_EQ(lone->GetTitleNode(0)->getPosition().x, 25);
}

TEST_F(UnderBarMenuTest, TheSelectedTitleIsBlackOverTheBarAndTheOthersGrey) {
    CLCUnderBarMenu* menu = Menu({"A", "B"});
    CCNode* selected = menu->GetTitleNode(0);
    CCNode* other = menu->GetTitleNode(1);
    EXPECT_EQ(LabelOf(selected)->getColor().r, 0);
    EXPECT_EQ(LabelOf(other)->getColor().r, 113);
    // The bar is a second child, after the label, and the unselected title does not have it.
    ASSERT_EQ(selected->getChildrenCount(), 2u);
    EXPECT_EQ(other->getChildrenCount(), 1u);
    auto* bar = static_cast<cocos2d::CCLayerColor*>(selected->getChildren()->objectAtIndex(1));
    EXPECT_EQ(bar->getColor().g, 140);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, selected->getContentSize().width);
    EXPECT_FLOAT_EQ(bar->getContentSize().height, menu->underlineHeight);
}

TEST_F(UnderBarMenuTest, ATapOnAnotherTitleReportsAndMovesTheSelection) {
    CLCUnderBarMenu* menu = Menu({"A", "B", "C"});
    const int buildsBefore = events.builds;
    Tap(menu, 0);
    EXPECT_TRUE(events.ids.empty()) << "the selected title fires nothing";
    EXPECT_EQ(events.builds, buildsBefore) << "and the row is not built again";

    Tap(menu, 2);
    // Both events carry the index of the tapped title, and the move of the selection costs exactly
    // one more build.
    EXPECT_EQ(events.ids, (std::vector<int>{vqEvents::kClicked, 2002}));
    EXPECT_EQ(events.indexes, (std::vector<int>{2, 2}));
    EXPECT_EQ(menu->selectedIndex, 2);
    EXPECT_EQ(events.builds, buildsBefore + 1);
    EXPECT_EQ(LabelOf(menu->GetTitleNode(2))->getColor().r, 0);

    events.ids.clear();
    // From here the handler sets selectedIndex during kClicked, so the menu finds title 1 already
    // selected and leaves out 2002.
    events.selectOnTap = true;
    Tap(menu, 1);
    EXPECT_EQ(events.ids, std::vector<int>{vqEvents::kClicked})
        << "a screen that selected it already gets no 2002";
    EXPECT_EQ(menu->selectedIndex, 1);
}

}  // namespace
