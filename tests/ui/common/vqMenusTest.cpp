/*
 * Drives pop-up text menus and sliding side menus through a simulated engine window and checks
 * where they appear, what closes them and what they report. The fixture runs a base scene first
 * and a menu then comes up in a scene pushed over it, so a closed menu shows as the base scene
 * running again. Choices and side menu events land in one listener, which the tests read after
 * stepping or advancing frames, because scene changes and slides need frames to finish.
 */
#include "ui/scene/vqSideMenu.h"
#include "ui/common/vqSmallPopMenu.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/layers/LCSlideLayer.h"

#include <gtest/gtest.h>

#include <functional>

#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

namespace {

// Hears the chosen entry of a menu and the side menu's event.
class MenuListener : public cocos2d::CCObject {
public:
    void OnChosen(int index, void*) { chosen.push_back(index); }
    bool OnEvent(int id, void*, void*, void*) {
        events.push_back(id);
        return true;
    }
    std::vector<int> chosen;
    std::vector<int> events;
};

// Counts the frames that draw it.
class VisitCounter : public cocos2d::CCNode {
public:
    // Counts first and then runs the inherited visit, so the node still takes its normal part in
    // drawing.
    void visit() override {
        ++visits;
        cocos2d::CCNode::visit();
    }
    int visits = 0;
};

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        base = cocos2d::CCScene::create();
        harness.director().runWithScene(base);
        // One frame makes the base scene the running one before a test pushes anything over it.
        harness.step();
    }
    // A text menu of three entries pushed in its own scene beside the control.
    vqSTxtPopMenu* showTexts(const CCRect& control) {
        vqSTxtPopMenu* menu = vqSTxtPopMenu::create(300);
        menu->texts = {"Copy", "Forward", "Delete"};
        menu->SetResult(&listener, menuchosen_selector(MenuListener::OnChosen), nullptr);
        menu->showVertical(control);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(menu);
        scene->setUserObject(menu);
        harness.director().pushScene(scene);
        harness.step();
        return menu;
    }
    // A white panel of that size in a side menu heard by the listener, shown and slid in.
    vqSideMenu* showSideMenu(const CCPoint& position, const CCSize& size, int kind) {
        cocos2d::CCLayerColor* panel =
            cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), size.width, size.height);
        vqSideMenu* menu = vqSideMenu::create(position, panel, kind);
        if (!menu)
            return nullptr;
        menu->SetHandler(&listener, event_selector(MenuListener::OnEvent), nullptr);
        menu->show();
        // Half a second lets the slide-in finish; the tests that tap or close right after this
        // helper count on a panel at rest.
        harness.advance(0.5f);
        return menu;
    }
    CCPoint worldCentre(cocos2d::CCNode* node) {
        // Half the content size in the node's own space, taken through its transforms, so the
        // point is right wherever the parents have placed it.
        const CCSize& size = node->getContentSize();
        return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // resources and outlives them. The base pointer is borrowed: the director holds the scene.
    vqtest::EngineHarness harness;
    vqtest::ScopedSourceResources resources;
    cocos2d::CCScene* base = nullptr;
    MenuListener listener;
};

TEST_F(Menus, APopMenuStaysInsideTheWindowWithItsArrowOnItAndFlipsBelowTheMiddle) {
    struct Case {
        float x, y;
        bool above;
    };
    // Three positions across the upper part cover both window edges and the middle; the two low
    // ones cover the edges again where the menu has to open upwards.
    const Case cases[] = {
        {10, 1500, false}, {540, 1500, false}, {1070, 1500, false}, {10, 300, true}, {1070, 300, true}};
    for (const Case& c : cases) {
        vqSTxtPopMenu* menu = showTexts(CCRect(c.x, c.y, 40, 30));
        const float width = menu->GetSize();
        const float x = menu->getPositionX();
        // A margin of 4 is kept on both sides of the 1080 wide window. For a control at x = 1070
        // the menu therefore has to shift left until its right edge is at 1076 or less.
        EXPECT_GE(x, 4) << c.x;
        EXPECT_LE(x + width, 1080 - 4) << c.x;
        cocos2d::CCSprite* arrow = menu->GetArrow();
        ASSERT_NE(arrow, nullptr);
        // The arrow follows the control but stays 16 clear of the menu's own ends, even when the
        // control is almost at the window's edge.
        EXPECT_GE(arrow->getPositionX(), 16) << c.x;
        EXPECT_LE(arrow->getPositionX() + arrow->getContentSize().width, width - 16) << c.x;
        EXPECT_EQ(arrow->isFlipY(), c.above) << c.y;
        if (c.above)
            EXPECT_GT(menu->getPositionY(), c.y + 30) << "above the control";
        else
            EXPECT_LT(menu->getPositionY() + menu->getContentSize().height, c.y - 30) << "below the control";
        // Back to the base scene, so the next case does not open over this menu.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(Menus, ATouchOnTheBackgroundBesideTheItemsKeepsTheMenuAndAnItemIsChosen) {
    vqSTxtPopMenu* menu = showTexts(CCRect(540, 1500, 40, 30));
    cocos2d::CCScene* scene = harness.director().getRunningScene();
    // The background's edge, outside every item.
    const CCPoint edge = menu->GetBackground()->convertToWorldSpace(CCPoint(2, 2));
    harness.tap(edge);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), scene);
    EXPECT_TRUE(listener.chosen.empty());

    cocos2d::CCNode* second = nullptr;
    // The entry is found by its index field and not by its place among the children; the cast
    // passes over children that are no menu items.
    for (int i = 0; i < static_cast<int>(menu->GetItems()->getChildrenCount()); ++i) {
        auto* item =
            dynamic_cast<vqSmallPopMenu::vqMenuItem*>(menu->GetItems()->getChildren()->objectAtIndex(i));
        if (item && item->index == 1)
            second = item;
    }
    ASSERT_NE(second, nullptr);
    harness.tap(worldCentre(second));
    harness.step();
    // One choice is reported, with the index the item carries, and choosing also closes the menu.
    EXPECT_EQ(listener.chosen, std::vector<int>{1});
    EXPECT_EQ(harness.director().getRunningScene(), base);
}

TEST_F(Menus, ATouchOutsideAPopMenuOrTheBackKeyClosesItWithoutAChoice) {
    const struct {
        const char* how;
        std::function<void(vqtest::EngineHarness&)> dismiss;
    } ways[] = {
        {"a touch outside", [](vqtest::EngineHarness& h) { h.tap(CCPoint(540, 100)); }},
        {"the back key", [](vqtest::EngineHarness& h) { EXPECT_TRUE(h.backKey()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The menu opens near y = 1500, so the tap at y = 100 falls far below it.
        showTexts(CCRect(540, 1500, 40, 30));
        way.dismiss(harness);
        harness.step();
        EXPECT_EQ(harness.director().getRunningScene(), base);
        // The list is not cleared between the two ways, so it also proves that the earlier one
        // left no choice behind.
        EXPECT_TRUE(listener.chosen.empty());
    }
}

TEST_F(Menus, TheSideMenuReportsADismissalByTouchOnlyAfterItSlidOut) {
    struct Case {
        bool byTouch;
        std::vector<int> events;
    };
    const Case cases[] = {{true, {vqSideMenu::kEventDismissed}}, {false, {}}};
    for (const Case& c : cases) {
        // The listener is shared by the cases, so events of the previous one must go first.
        listener.events.clear();
        // The panel spans x = 480 to 480 + 600 = 1080, the right edge of the window. The tap at x
        // = 100 below therefore hits the mask and not the panel.
        vqSideMenu* menu = showSideMenu(CCPoint(480, 0), CCSize(600, 1920), vqSideMenu::kFromRight);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(harness.director().getRunningScene(), menu->GetScene());
        EXPECT_EQ(menu->GetMask()->getOpacity(), vqSideMenu::kMaskAlpha);
        if (c.byTouch) {
            harness.tap(CCPoint(100, 900));
        } else {
            // A close asked for by code ends in the same base scene but reports no event; the
            // event is kept for the user's own dismissal.
            menu->close(true);
        }
        harness.step();
        harness.step();
        // Two frames are too few for the slide, so an event here would mean it was sent at the
        // touch and not at the end.
        EXPECT_TRUE(listener.events.empty()) << "still sliding out";
        harness.advance(0.5f);
        EXPECT_EQ(harness.director().getRunningScene(), base) << c.byTouch;
        EXPECT_EQ(listener.events, c.events) << c.byTouch;
    }
    // Kind 4 is none the menu accepts, and creation answers null instead of a menu.
    EXPECT_EQ(vqSideMenu::create(CCPoint(0, 0), cocos2d::CCNode::create(), 4), nullptr);
}

TEST_F(Menus, TheBackKeyClosesAnOpenSideMenuAsADismissalAndLeavesOneSlidingOutToItsSlide) {
    struct Case {
        const char* when;
        bool slidingOut;
        std::vector<int> events;
    };
    const Case cases[] = {{"open", false, {vqSideMenu::kEventDismissed}}, {"sliding out", true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        listener.events.clear();
        vqSideMenu* menu = showSideMenu(CCPoint(0, 0), CCSize(1080, 400), vqSideMenu::kFromBottom);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(harness.director().getRunningScene(), menu->GetScene());
        if (c.slidingOut)
            menu->close(true);
        // The key counts as handled in both cases. During a slide-out it adds no event and does
        // not disturb the closing that is under way.
        EXPECT_TRUE(harness.backKey());
        harness.step();
        harness.advance(0.5f);
        EXPECT_EQ(harness.director().getRunningScene(), base);
        EXPECT_EQ(listener.events, c.events);
    }
}

TEST_F(Menus, TheScreenUnderASideMenuStaysDrawnBeneathItsMask) {
    auto* below = new VisitCounter();
    // The autorelease balances the new, which leaves the base scene as the owner once the node is
    // added.
    below->autorelease();
    base->addChild(below);
    cocos2d::CCLayerColor* panel = cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), 1080, 400);
    vqSideMenu* menu = vqSideMenu::create(CCPoint(0, 0), panel, vqSideMenu::kFromBottom);
    ASSERT_NE(menu, nullptr);
    menu->show();
    harness.advance(0.5f);
    ASSERT_EQ(harness.director().getRunningScene(), menu->GetScene());
    // Read after the slide has ended, so the single step below must account for exactly one more
    // visit.
    const int before = below->visits;
    harness.step();
    EXPECT_EQ(below->visits, before + 1);
}

}  // namespace
