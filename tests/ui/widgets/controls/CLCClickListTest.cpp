/*
 * Checks how a click list flows its rows into lines, reports taps and lets its rows be changed.
 * List fills a list, hangs RowLog on its event and puts it in the scene, still unbuilt; layout
 * tests then build it and read positions through Places, while tap tests send touches through
 * TapRow and compare what RowLog holds. Rows get their nodes only when the list is built, so
 * measuring or tapping has to come after that. RowLog belongs to the fixture and so starts empty
 * in each test.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCClickList.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Records the events a list fires with their first parameter.
class RowLog : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void*, void*) {
        // Building fires an event of its own; leaving it out lets a test compare the log with taps
        // alone, even when a tap rebuilds the list.
        if (id != CLCBase::kEventBuilt)
            events.push_back({id, static_cast<int>(reinterpret_cast<intptr_t>(p1))});
        return true;
    }
    std::vector<std::pair<int, int>> events;  // id, row index
};

// Takes taps on row 0 itself: a true result keeps the click event from being fired, a false one
// lets it through.
class ConsumingList : public CLCClickList {
public:
    // Gives the class its own create(); the inherited one would make a plain CLCClickList without
    // the override.
    CREATE_FUNC(ConsumingList);
    bool OnRowClicked(int index) override { return index == 0; }
};

// Rows of 40-unit type (20 wide a letter, 48 high) in a 300-wide list with a line gap of 40.
class ClickListTest : public UiSceneTest {
protected:
    // The default list is made afresh on each call, as default arguments are evaluated per call.
    // The 1 passed to AddItem makes a row clickable.
    CLCClickList* List(const std::vector<std::string>& texts, float itemGap = 40,
                       CLCClickList* list = CLCClickList::create()) {
        list->lrBorderGap = list->tbBorderGap = list->borderGap = 0;
        list->Init(40, 300);
        list->itemGap = itemGap;
        for (const std::string& text : texts)
            list->AddItem(nullptr, text.c_str(), 1, nullptr);
        list->event.SetHandler(&log, event_selector(RowLog::OnEvent), nullptr);
        scene->addChild(list);
        return list;
    }
    // Skips rows without a node, so the result can be shorter than the list and its indexes then
    // differ from the row indexes.
    static std::vector<CCPoint> Places(CLCClickList* list) {
        std::vector<CCPoint> places;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            if (CCNode* node = list->GetItem(i)->node)
                places.push_back(node->getPosition());
        }
        return places;
    }
    void TapRow(CLCClickList* list, int index) {
        harness.tap(list->GetItem(index)->node->convertToWorldSpace(ccp(10, 10)));
        harness.step();
        advanceMs(1000);
    }
    using Events = std::vector<std::pair<int, int>>;

    vqtest::FakeScreenApp app;
    RowLog log;
};

// Heights count from the bottom, so the upper of two lines sits at 48 + 40 = 88. A row has to end
// short of the width: 80 + 40 + 180 reaches exactly 300 and wraps.
TEST_F(ClickListTest, FlowsRowsIntoLinesWithinTheWidth) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        float itemGap;
        // Shares the free width between the rows and both edges. Three 40-wide rows leave 180,
        // four gaps of 45, so they start at 45, 130 and 215, although with item gaps of 100 they
        // would need 320. Three 80-wide rows leave only 15 a gap and wrap instead.
        bool justify;
        std::vector<CCPoint> places;
        int lines;
    } cases[] = {
        {"two on one line", {"AAAA", "AAAA"}, 40, false, {{0, 0}, {120, 0}}, 1},
        {"ending exactly at the width wraps", {"AAAA", "AAAAAAAAA"}, 40, false, {{0, 88}, {0, 0}}, 2},
        {"a first row wider than the width overflows", {std::string(20, 'A')}, 40, false, {{0, 0}}, 1},
        {"justified back on one line", {"AA", "AA", "AA"}, 100, true, {{45, 0}, {130, 0}, {215, 0}}, 1},
        {"too little room to justify", {"AAAA", "AAAA", "AAAA"}, 40, true, {{0, 88}, {120, 88}, {0, 0}}, 2},
        {"justified on one line", {"AA", "AA"}, 40, true, {{220.0f / 3, 0}, {220.0f / 3 * 2 + 40, 0}}, 1},
    };
    for (const Case& c : cases) {
        CLCClickList* list = List(c.texts, c.itemGap);
        list->justify = c.justify;
        ASSERT_TRUE(list->Build()) << c.what;
        const std::vector<CCPoint> places = Places(list);
        ASSERT_EQ(places.size(), c.places.size()) << c.what;
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_NEAR(places[i].x, c.places[i].x, 0.01) << c.what << " row " << i;
            EXPECT_NEAR(places[i].y, c.places[i].y, 0.01) << c.what << " row " << i;
        }
        EXPECT_EQ(list->lineCount, c.lines) << c.what;
        EXPECT_FLOAT_EQ(list->contentNode->getContentSize().height, 48.0f * c.lines + 40 * (c.lines - 1))
            << c.what;
        list->removeFromParent();
    }
}

TEST_F(ClickListTest, AnEmptyListAndEmptyRowsTakeNoRoom) {
    CLCClickList* empty = List({});
    EXPECT_TRUE(empty->IsEmpty());
    ASSERT_TRUE(empty->Build());
    EXPECT_FLOAT_EQ(empty->contentNode->getContentSize().height, 0);

    CLCClickList* list = List({"", "AA"});
    EXPECT_FALSE(list->IsEmpty());
    ASSERT_TRUE(list->Build());
    // A row with neither text nor icon gets no node, so code that walks the rows has to check for
    // null.
    EXPECT_EQ(list->GetItem(0)->node, nullptr);
    CCNode* second = list->GetItem(1)->node;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPosition(), CCPoint(0, 0)) << "the skipped row takes no room";
    TapRow(list, 1);
    EXPECT_EQ(log.events, (Events{{vqEvents::kClicked, 1}})) << "the later rows keep their indexes";
}

TEST_F(ClickListTest, ATapFiresTheRowIndexUnlessTheListTakesItItself) {
    CLCClickList* list = List({"AA", "BB"}, 40, ConsumingList::create());
    list->AddItem("T", "plain", 0, nullptr);
    ASSERT_TRUE(list->Build());
    TapRow(list, 0);
    TapRow(list, 1);
    TapRow(list, 2);
    EXPECT_EQ(log.events, (Events{{vqEvents::kClicked, 1}}))
        << "row 0 is taken by the list, row 2 is not clickable";
}

TEST_F(ClickListTest, BadgesOfClickableRowsFireTheirRowIndex) {
    CLCClickList* list = List({"AAA", "BBB"});
    list->badgeImage = "images/btn/round.png";
    ASSERT_TRUE(list->Build());
    CCNode* text = list->GetItem(1)->node;
    ASSERT_EQ(text->getChildrenCount(), 1);
    auto* badge = static_cast<cocos2d::CCSprite*>(text->getChildren()->objectAtIndex(0));
    // The badge is a third as wide as the text, 20 for three letters of 20, and is placed an
    // eighteenth of that width, about 3.33, in from the top right corner.
    EXPECT_FLOAT_EQ(badge->getScale(), 60.0f / 3 / kSpinnerSize);
    EXPECT_EQ(badge->getPosition(), CCPoint(60 - 60.0f / 18, 48 - 60.0f / 18));
    harness.tap(badge->convertToWorldSpace(ccp(kSpinnerSize / 2, kSpinnerSize / 2)));
    harness.step();
    EXPECT_EQ(log.events, (Events{{2002, 1}}));
}

TEST_F(ClickListTest, CollapsesToOneRowThatExpandsItWhenTapped) {
    UseTextTables(R"({"RscStrings":{"common_clicktoshow":"Show"},"MsgStrings":{}})");
    CLCClickList* list = List({"AA", "BB", "CC"});
    list->SetCollapsed(true);
    // Collapsing twice must not store the link row as if it were the contents; the three rows
    // still come back below.
    list->SetCollapsed(true);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_STREQ(list->GetItemText(0), "Show");
    // Build is not called in this test, so SetCollapsed itself has to have given the link row its
    // node.
    TapRow(list, 0);
    EXPECT_FALSE(list->collapsed);
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_STREQ(list->GetItemText(2), "CC");
    EXPECT_TRUE(log.events.empty()) << "expanding fires nothing";
    EXPECT_NE(list->GetItem(2)->node, nullptr) << "built again";
}

TEST_F(ClickListTest, ChangesRowsByIndex) {
    CLCClickList* list = List({"AA", "BB"});
    EXPECT_FALSE(list->InsertItem(-1, "x", nullptr));
    // Index 2 equals the row count and appends; the insertion at 0 then moves the others up,
    // giving first, AA, BB, end.
    EXPECT_TRUE(list->InsertItem(2, "end", nullptr));
    EXPECT_TRUE(list->InsertItem(0, "first", nullptr));
    EXPECT_STREQ(list->GetItemText(0), "first");
    EXPECT_STREQ(list->GetItemText(3), "end");
    EXPECT_EQ(list->GetItemText(4), nullptr);
    EXPECT_FALSE(list->SetItemText(4, "x"));
    EXPECT_FALSE(list->SetItemIcon(-1, "x", true));
    EXPECT_FALSE(list->SetItemData(9, nullptr));
    EXPECT_EQ(list->GetItemIcon(9), nullptr);
    // Null text is kept as an empty string, so a null from GetItemText means there is no such row.
    EXPECT_TRUE(list->SetItemText(1, nullptr));
    EXPECT_STREQ(list->GetItemText(1), "");
}

TEST_F(ClickListTest, BoxesAndIconsSizeTheRowPart) {
    struct Case {
        const char* what;
        // Zero asks for automatic padding, here 19.2 on each side. A given padding counts double
        // across: 5 makes 80 + 2 * 10 = 100 by 48 + 2 * 5 = 58.
        float padding;
        CCSize box;
    } cases[] = {{"automatic padding", 0, {80 + 2 * 19.2f, 48 + 2 * 19.2f}}, {"given padding", 5, {100, 58}}};
    for (const Case& c : cases) {
        CLCClickList* list = List({"AAAA"});
        list->SetItemBackground("images/btn/round.png", cocos2d::CCRect(10, 10, 44, 44));
        list->rowBackgroundPadding = c.padding;
        ASSERT_TRUE(list->Build());
        EXPECT_NEAR(list->GetItem(0)->node->getContentSize().width, c.box.width, 0.01) << c.what;
        EXPECT_NEAR(list->GetItem(0)->node->getContentSize().height, c.box.height, 0.01) << c.what;
        list->removeFromParent();
    }
    CLCClickList* icons = List({""});
    // The icon alone gives this textless row a node, and its height of 10 is raised to the type
    // size of 40.
    icons->iconHeight = 10;
    icons->SetItemIcon(0, "images/btn/round.png", true);
    ASSERT_TRUE(icons->Build());
    CCNode* icon = icons->GetItem(0)->node;
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getContentSize().height * icon->getScaleY(), 40) << "never lower than the type";
}

}  // namespace
