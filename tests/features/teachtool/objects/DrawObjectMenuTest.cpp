/*
 * Exercises the pop-up menus of selected objects: which items a kind offers, where and how large
 * the menu appears, and what its commands change. A shape is drawn and selected, and some
 * simulated time passes before its menu is examined. Commands go either straight to DoCommand or,
 * for deletion, through a real tap on the item. Line and fill commands open sub-bars whose item
 * states must follow the object's own fields.
 */
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "features/teachtool/board/menu/CMenuItemCC.h"
#include "features/teachtool/board/objects/CTTDrawObjectCoord.h"
#include "features/teachtool/board/objects/CTTDrawObjectGroup.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;

namespace {

// Hidden items stay in the menu's array, so they are filtered by state. The ids come out in array
// order, which makes the comparisons check the order of the items too.
std::vector<int> shownIds(CMenuBarCC* menu) {
    std::vector<int> ids;
    for (unsigned i = 0; i < menu->items->count(); ++i) {
        auto* item = static_cast<CMenuItemCC*>(menu->items->objectAtIndex(i));
        if (item->state != CMenuItemCC::kHidden) {
            ids.push_back(item->id);
        }
    }
    return ids;
}

class DrawObjectMenu : public ::testing::Test, public HostFixture {
protected:
    CTTDrawObjectBase* selectedShape(int code, CCPoint from, CCPoint to) {
        CTTDrawObjectBase* object = host->Start(code);
        drag(from, to);
        host->Select(object);
        // The menu is looked at only after this time has run from the selection, so callers should
        // not read objectMenu before it.
        harness.advance(0.15f);
        return object;
    }
};

TEST_F(DrawObjectMenu, EachKindOffersItsItems) {
    struct Case {
        int code;
        std::vector<int> items;
    };
    // Item 4002, which opens the fill bar, appears for 402, 501 and 800's neighbours differ: lines
    // and 603 go without it. Kinds 501 and 800 add items of their own from 10000 upwards.
    const Case cases[] = {
        {100, {4001, 4003, 4004, 4005, 4006}},
        {402, {4001, 4002, 4003, 4004, 4005, 4006}},
        {501, {4001, 4002, 4003, 4004, 4005, 4006, 10001, 10002}},
        {603, {4001, 4003, 4004, 4005, 4006}},
        {701, {4001, 4003, 4004, 4005, 4006}},
        {800, {4001, 4003, 4004, 4005, 4006, 10000, 10001, 10002, 10003}},
    };
    for (const Case& c : cases) {
        CTTDrawObjectBase* object = selectedShape(c.code, CCPoint(300, 500), CCPoint(420, 600));
        ASSERT_NE(object->objectMenu, nullptr) << c.code;
        EXPECT_EQ(shownIds(object->objectMenu), c.items) << c.code;
        EXPECT_EQ(object->objectMenu->getParent(), object) << c.code;
        host->Select(nullptr);
        harness.step();
        // The pointer outlives the display: after deselecting, objectMenu can still be read but
        // has no parent.
        EXPECT_EQ(object->objectMenu->getParent(), nullptr) << "deselecting takes the menu away";
    }
    CTTDrawObjectBase* a = host->Start(101);
    drag(CCPoint(100, 100), CCPoint(200, 100));
    auto* group = static_cast<CTTDrawObjectGroup*>(CreateDrawObject(900));
    host->Adopt(group);
    // The group is built by hand around a finished line. Its menu has no line or fill style items,
    // and 4007 takes the place of 4006.
    ASSERT_TRUE(group->SetMembers(cocos2d::CCArray::create(a, nullptr), cocos2d::CCSize(100, 20)));
    host->Select(group);
    harness.advance(0.15f);
    ASSERT_NE(group->objectMenu, nullptr);
    EXPECT_EQ(shownIds(group->objectMenu), (std::vector<int>{4003, 4004, 4005, 4007}));
}

TEST_F(DrawObjectMenu, MenusScaleWithNarrowWindowsAndStayOnScreen) {
    struct Case {
        int width;
        float scale;
    };
    // The scale is the window width over 1920, held at 1: 1366 / 1920 is about 0.71, while 2560 /
    // 1920 would be 1.33 and is cut to 1.
    for (const Case& c : {Case{1366, 1366.0f / 1920}, Case{2560, 1}}) {
        // The window is resized before the shape is drawn, so the menu is laid out for the new
        // width.
        harness.resize(c.width, 1080);
        CTTDrawObjectBase* object = selectedShape(402, CCPoint(300, 30), CCPoint(420, 60));
        ASSERT_NE(object->objectMenu, nullptr);
        EXPECT_FLOAT_EQ(object->objectMenu->scale, c.scale) << c.width;
        // The shape lies at y 30 to 60, too low for a menu beneath it, so the menu's own lower
        // corner must land at world y 0.
        CCPoint corner = object->objectMenu->convertToWorldSpace(CCPoint(0, 0));
        EXPECT_NEAR(corner.y, 0, 0.05) << "a menu near the bottom shows at the bottom edge";
        host->Select(nullptr);
    }
}

TEST_F(DrawObjectMenu, StyleCommandsChangeTheObjectAndTheSubBars) {
    CTTDrawObjectBase* rectangle = selectedShape(402, CCPoint(300, 500), CCPoint(420, 600));
    ASSERT_TRUE(rectangle->DoCommand(4001));
    ASSERT_NE(rectangle->lineMenu, nullptr);
    EXPECT_NE(rectangle->lineMenu->getParent(), nullptr);
    EXPECT_EQ(rectangle->lineMenu->FindItem(5001)->state, CMenuItemCC::kHidden) << "solid in use";
    // Solid and broken work as a swapped pair: the style in use is hidden and the other is
    // offered. Colours stay visible instead, and the one in use is marked as selected.
    rectangle->DoCommand(5002);
    EXPECT_TRUE(rectangle->broken);
    EXPECT_EQ(rectangle->lineMenu->FindItem(5002)->state, CMenuItemCC::kHidden);
    EXPECT_EQ(rectangle->lineMenu->FindItem(5001)->state, CMenuItemCC::kNormal);
    rectangle->DoCommand(5008);
    EXPECT_EQ(rectangle->lineColor, 5008);
    EXPECT_EQ(rectangle->lineMenu->FindItem(5008)->state, CMenuItemCC::kSelected);
    EXPECT_EQ(rectangle->lineMenu->FindItem(5005)->state, CMenuItemCC::kNormal);

    ASSERT_TRUE(rectangle->DoCommand(4002));
    rectangle->DoCommand(6003);
    EXPECT_TRUE(rectangle->filled);
    EXPECT_EQ(rectangle->fillColor, 6003);
    // Command 6001 clears only the filled flag, so the colour chosen by 6003 is still there when
    // filling is turned on again.
    rectangle->DoCommand(6001);
    EXPECT_FALSE(rectangle->filled);
    EXPECT_EQ(rectangle->fillColor, 6003) << "no fill keeps the colour";
    EXPECT_EQ(rectangle->fillMenu->FindItem(6001)->state, CMenuItemCC::kSelected);
    EXPECT_FALSE(rectangle->DoCommand(4242));
}

TEST_F(DrawObjectMenu, DeletingFromTheMenuEndsTheObjectSafely) {
    CTTDrawObjectBase* line = selectedShape(101, CCPoint(300, 500), CCPoint(420, 600));
    ASSERT_NE(line->objectMenu, nullptr);
    CMenuItemCC* remove = line->objectMenu->FindItem(4004);
    ASSERT_NE(remove, nullptr);
    // The point is taken 10 units inside the item's corner and converted to world space, so the
    // tap takes the same path as a user's touch.
    CCPoint at = remove->convertToWorldSpace(CCPoint(10, 10));
    harness.tap(at);
    // After the tap the line may be gone, so the checks read the host and no longer touch the
    // line.
    harness.step();
    harness.step();
    EXPECT_EQ(host->events.back(), CTTDrawObjectBase::kEventDelete);
    EXPECT_EQ(host->getChildren()->count(), 0u);
}

// The grid switch shows whether the grid is on, and zooming from the menu relabels the grid.
TEST_F(DrawObjectMenu, CoordinateSystemsZoomAndSwitchTheirGridFromTheMenu) {
    auto* coord = static_cast<CTTDrawObjectCoord*>(selectedShape(800, CCPoint(300, 500), CCPoint(700, 800)));
    ASSERT_NE(coord->objectMenu, nullptr);
    // The starting value is read instead of assumed, so the test holds whether the grid begins on
    // or off.
    const bool shown = coord->showScale;
    EXPECT_EQ(coord->objectMenu->FindItem(10003)->state,
              shown ? CMenuItemCC::kSelected : CMenuItemCC::kNormal);
    EXPECT_TRUE(coord->DoCommand(10003));
    EXPECT_EQ(coord->showScale, !shown);
    EXPECT_EQ(coord->objectMenu->FindItem(10003)->state,
              shown ? CMenuItemCC::kNormal : CMenuItemCC::kSelected);
    // One 10001 brings the unit to 0.5, and two 10002 steps raise it fourfold to 2.
    EXPECT_TRUE(coord->DoCommand(10001));
    EXPECT_FLOAT_EQ(coord->unitValue, 0.5f);
    EXPECT_TRUE(coord->DoCommand(10002));
    EXPECT_TRUE(coord->DoCommand(10002));
    EXPECT_FLOAT_EQ(coord->unitValue, 2);
    // Points 0 and 2 are opposite corners, so their mean x is the middle of the frame.
    EXPECT_EQ(coord->origin.x, (coord->points[0].x + coord->points[2].x) / 2)
        << "drawn with the origin in its centre";
}

}  // namespace
