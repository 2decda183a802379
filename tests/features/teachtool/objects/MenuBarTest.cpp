/*
 * Builds menu bars from picture items and checks their layout, the events they report and how
 * sub-menus open and close. The bar() helper adds the items and lays them out, and click() taps an
 * item's centre through the harness, so touches take the same way as a user's. BarListener records
 * the reports in order. Closing a sub-menu after a choice is delayed, so those tests also advance
 * the clock, once while the scene is off the stack.
 */
#include "engine/core/CCScene.h"
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "features/teachtool/board/menu/CMenuItemCC.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;

namespace {

const char* kPicture = "ui/teachtool/new/object/dup1.png";

// Records what a bar reports.
class BarListener : public cocos2d::CCObject {
public:
    // The first pointer argument carries the item's id as a plain integer, not an address, so it
    // is cast back and never followed.
    bool OnBar(int id, void* p1, void*, void*) {
        events.push_back({id, static_cast<int>(reinterpret_cast<intptr_t>(p1))});
        return true;
    }
    std::vector<std::pair<int, int>> events;
};

class MenuBar : public ::testing::Test, public HostFixture {
protected:
    CMenuBarCC* bar(int perRow, std::vector<int> ids, float gap = 10) {
        CMenuBarCC* menu = CMenuBarCC::create();
        menu->SetLayout(perRow, 1);
        menu->spacing = gap;
        for (int id : ids) {
            EXPECT_TRUE(menu->AddItem(id, kPicture, "", ""));
        }
        // The layout runs after the last item is in, because callers read the bar's size right
        // away.
        menu->Layout();
        return menu;
    }
    void click(CMenuItemCC* item) {
        // The centre is converted at the moment of the click, so it stays right after a new layout
        // and for items inside an open sub-menu.
        CCPoint at = item->convertToWorldSpace(
            CCPoint(item->getContentSize().width / 2, item->getContentSize().height / 2));
        harness.tap(at);
        harness.step();
    }
};

TEST_F(MenuBar, ItemsStackInColumnsOrShareARow) {
    CMenuBarCC* column = bar(1, {1, 2, 3});
    EXPECT_FLOAT_EQ(column->getContentSize().width, 48 + 20);
    // Items are 48 high, with a gap before, between and after them: three items need four gaps,
    // 144 + 40 = 184.
    EXPECT_FLOAT_EQ(column->getContentSize().height, 3 * 48 + 4 * 10);
    EXPECT_GT(column->FindItem(1)->getPositionY(), column->FindItem(2)->getPositionY()) << "first row on top";
    CMenuBarCC* row = bar(CMenuBarCC::kOneRow, {1, 2, 3});
    EXPECT_FLOAT_EQ(row->getContentSize().width, 3 * 48 + 4 * 10);
    EXPECT_FLOAT_EQ(row->getContentSize().height, 48 + 20);
    // The new state takes effect on the size without another call to Layout(): 2 * 48 + 3 * 10 =
    // 126. The hidden item loses its parent but FindItem still returns it.
    row->SetItemState(2, CMenuItemCC::kHidden);
    EXPECT_FLOAT_EQ(row->getContentSize().width, 2 * 48 + 3 * 10) << "a hidden item takes no room";
    EXPECT_EQ(row->FindItem(2)->getParent(), nullptr);
}

TEST_F(MenuBar, OnlyShownEnabledItemsTakeTouches) {
    CMenuBarCC* row = bar(CMenuBarCC::kOneRow, {1, 2, 3});
    host->addChild(row);
    row->setPosition(CCPoint(100, 100));
    BarListener listener;
    row->SetHandler(&listener, event_selector(BarListener::OnBar), nullptr);
    CMenuItemCC* second = row->FindItem(2);
    click(second);
    // One click gives two reports, first the item and then the request to close the bar.
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[0], std::make_pair(CMenuBarCC::kItemClicked, 2));
    EXPECT_EQ(listener.events[1], std::make_pair(CMenuBarCC::kCloseRequested, 2));
    row->SetItemState(2, CMenuItemCC::kDisabled);
    EXPECT_EQ(second->getParent(), row) << "a disabled item shows";
    click(second);
    EXPECT_EQ(listener.events.size(), 2u) << "but takes no touches";
    row->SetItemState(2, CMenuItemCC::kHidden);
    click(row->FindItem(3));
    // Two more reports come from the third item, which still takes touches after the row has
    // closed up around the hidden one.
    EXPECT_EQ(listener.events.size(), 4u);
    // The listener lives on this test's stack and the row stays a child of the host, so the
    // handler is removed before the listener goes.
    row->ClearHandler();
}

TEST_F(MenuBar, SubMenusOpenSwitchAndClose) {
    CMenuBarCC* row = bar(CMenuBarCC::kOneRow, {1, 2});
    host->addChild(row);
    row->setPosition(CCPoint(100, 600));
    CMenuBarCC* first = bar(-1, {11, 12});
    CMenuBarCC* second = bar(-1, {21});
    row->SetSubMenu(1, first);
    row->SetSubMenu(2, second);
    // By default a click also asks for the bar to close, as the test above shows; here the row has
    // to stay for the next clicks.
    row->FindItem(1)->closesBar = false;
    row->FindItem(2)->closesBar = false;

    click(row->FindItem(1));
    EXPECT_EQ(row->openSubMenu, first);
    EXPECT_NE(first->getParent(), nullptr);
    click(row->FindItem(2));
    EXPECT_EQ(row->openSubMenu, second);
    EXPECT_EQ(first->getParent(), nullptr);
    // A click on the item whose sub-menu is open closes it at once, while a choice inside the
    // sub-menu closes it after a delay.
    click(row->FindItem(2));
    EXPECT_EQ(row->openSubMenu, nullptr);
    EXPECT_EQ(second->getParent(), nullptr);

    click(row->FindItem(1));
    ASSERT_NE(first->getParent(), nullptr);
    click(first->FindItem(12));
    EXPECT_NE(first->getParent(), nullptr) << "the sub-menu closes a little later";
    harness.advance(0.25f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(row->openSubMenu, nullptr);
}

// The sub-menu's late close still comes when its scene is popped meanwhile and pushed back, as the
// teaching-tool menu does with the whiteboard; a sub-menu opened again while its close waits stays open.
TEST_F(MenuBar, ASubMenusLateCloseHoldsAcrossAPopAndGivesWayToAReopen) {
    CMenuBarCC* row = bar(CMenuBarCC::kOneRow, {1});
    CMenuBarCC* sub = bar(-1, {11});
    row->SetSubMenu(1, sub);
    row->FindItem(1)->closesBar = false;
    row->setPosition(CCPoint(100, 600));
    cocos2d::CCScene* board = cocos2d::CCScene::create();
    // create() returns an autoreleased scene, so this reference keeps the board alive while it is
    // off the director's stack.
    board->retain();
    board->addChild(row);
    harness.director().pushScene(board);
    // The director changes scenes on the next frame, so a step follows each push and pop.
    harness.step();

    click(row->FindItem(1));
    click(sub->FindItem(11));
    ASSERT_NE(sub->getParent(), nullptr);
    harness.director().popScene();
    harness.step();
    // This is longer than the close delay, but it passes while the board is not running.
    harness.advance(0.5f);
    fprintf(stderr, "DEBUG running=%d parent=%p\n", harness.director().getRunningScene() == board,
            (void*)sub->getParent());
    harness.director().pushScene(board);
    harness.step();
    harness.step();
    EXPECT_EQ(sub->getParent(), nullptr) << "closed once the board is back";

    click(row->FindItem(1));
    click(sub->FindItem(11));
    // With no close waiting, this click would shut the open sub-menu. Here it cancels the wait and
    // leaves the sub-menu open.
    click(row->FindItem(1));
    harness.advance(0.5f);
    EXPECT_NE(sub->getParent(), nullptr) << "opened again: the waiting close is dropped";
    EXPECT_EQ(row->openSubMenu, sub);
    harness.director().popScene();
    harness.step();
    // The board is popped and the change carried out before the test gives up its own reference.
    board->release();
}

}  // namespace
