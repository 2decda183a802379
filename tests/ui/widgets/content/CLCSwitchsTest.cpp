/*
 * Covers the switch group: how taps change the selection, which events they fire, and how items
 * are laid out in a column, in flowing lines or in frames. The fixture writes small check pictures
 * to the resource folder, builds a group with known gaps, and taps items through the input
 * harness. For each tap the group first asks its handler with a changing event; unless the handler
 * takes it, the state changes and a click event follows. Direct calls to the setters fire nothing.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCLayerColor.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Records the switch group's events; answers 2002 as told.
class SwitchEvents : public cocos2d::CCObject {
public:
    // Returning true for the changing event counts as taking it, which stops the change. The event
    // is recorded first, so a refused tap still shows up in ids.
    bool OnEvent(int id, void*, void* item, void*) {
        ids.push_back(id);
        items.push_back(static_cast<CLCSwitchItemInfo*>(item));
        return id == CLCSwitchs::kEventChanging && veto;
    }
    std::vector<int> ids;
    std::vector<CLCSwitchItemInfo*> items;
    bool veto = false;
};

class SwitchGroupTest : public UiSceneTest {
protected:
    // The base set-up comes first, as the harness and the text tables are used right after it. The
    // pictures must exist before a group is built, because their size enters the layout.
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"yes":"Yes"}})");
        // Four bytes for each of 16 x 16 pixels, 1024 in all, matching the size and the 8 bits per
        // channel given to the image.
        std::vector<unsigned char> rgba(16 * 16 * 4, 200);
        cocos2d::CCImage image;
        ASSERT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                            cocos2d::CCImage::kFmtRawData, 16, 16, 8));
        const auto folder = harness.home().root() / "res/ui/teachtool";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(image.saveToFile((folder / "select1.png").c_str(), false));
        ASSERT_TRUE(image.saveToFile((folder / "select2.png").c_str(), false));
    }
    // A group of the given texts (item 0 selected when asked) with gap 40 in a 600-wide content.
    CLCSwitchs* Group(bool single, std::vector<std::string> texts, bool firstSelected, bool vertical = false,
                      float width = 600) {
        CLCSwitchs* group = CLCSwitchs::create();
        // Zero borders leave the gap as the only spacing, so the expected sizes can be worked out
        // from it.
        group->lrBorderGap = group->tbBorderGap = group->borderGap = 0;
        group->gap = 40;
        group->vertical = vertical;
        group->InitSwitchs(single, width);
        group->layoutWidth = width;
        // Values are 10, 20, 30 and so on, so a value cannot be mistaken for an index.
        for (size_t i = 0; i < texts.size(); ++i)
            group->AddItem(texts[i].c_str(), firstSelected && i == 0, static_cast<int>(10 * (i + 1)));
        scene->addChild(group);
        EXPECT_TRUE(group->Build());
        // Attached after Build, so the records start with the first tap.
        group->event.SetHandler(&events, event_selector(SwitchEvents::OnEvent), nullptr);
        return group;
    }
    // Aims at the middle of the item in its own coordinates and converts that to world space, so
    // the tap lands wherever the layout put the item.
    void Tap(CLCSwitchs* group, int index) {
        cocos2d::CCNode* node = group->GetItem(index)->node;
        const CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    static std::vector<bool> States(CLCSwitchs* group) {
        std::vector<bool> states;
        for (int i = 0; i < group->GetItemCount(); ++i)
            states.push_back(group->GetItem(i)->selected);
        return states;
    }

    vqtest::FakeScreenApp app;
    SwitchEvents events;
};

// Tapping the selected item again does not clear it, but both events are fired a second time.
TEST_F(SwitchGroupTest, ASingleChoiceGroupKeepsExactlyTheTappedItem) {
    CLCSwitchs* group = Group(true, {"a", "b", "c"}, true, true);
    Tap(group, 2);
    EXPECT_EQ(States(group), (std::vector<bool>{false, false, true}));
    Tap(group, 2);
    EXPECT_EQ(States(group), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(events.ids, (std::vector<int>{2002, vqEvents::kClicked, 2002, vqEvents::kClicked}));
    EXPECT_EQ(events.items.back(), group->GetItem(2));
    EXPECT_EQ(group->GetSelectedIndex(), 2);
    // The third item, index 2, was added with the value 10 * 3 = 30.
    EXPECT_EQ(group->GetItemValue(group->GetSelectedIndex()), 30);
}

TEST_F(SwitchGroupTest, AMultipleChoiceItemTogglesWithEveryTap) {
    CLCSwitchs* group = Group(false, {"a", "b"}, true);
    Tap(group, 1);
    EXPECT_EQ(States(group), (std::vector<bool>{true, true}));
    Tap(group, 1);
    EXPECT_EQ(States(group), (std::vector<bool>{true, false}));
    EXPECT_EQ(events.ids, (std::vector<int>{2002, vqEvents::kClicked, 2002, vqEvents::kClicked}));
}

// A refused change stops after 2002: no click event follows and the old item stays selected. With
// interactive off the tap does not even ask, so ids stays at one entry.
TEST_F(SwitchGroupTest, AHandlerThatTakesTheChangingEventKeepsTheState) {
    CLCSwitchs* group = Group(true, {"a", "b"}, true);
    events.veto = true;
    Tap(group, 1);
    EXPECT_EQ(States(group), (std::vector<bool>{true, false}));
    EXPECT_EQ(events.ids, std::vector<int>{2002});
    group->interactive = false;
    Tap(group, 1);
    EXPECT_EQ(events.ids, std::vector<int>{2002});
}

// Item texts go through the text table, so "@yes" becomes "Yes". An index outside the items reads
// as value 0 and is ignored when set.
TEST_F(SwitchGroupTest, SelectionQueriesAndSettersStayInsideTheItems) {
    CLCSwitchs* group = Group(true, {"@yes", "b", "c"}, false);
    EXPECT_EQ(group->GetItem(0)->text, "Yes");
    EXPECT_EQ(group->GetSelectedIndex(), -1);
    EXPECT_FALSE(group->HasSelection());
    for (int index : {-1, 3, 100})
        EXPECT_EQ(group->GetItemValue(index), 0) << index;
    group->SetItemSelected(-1, true);
    group->SetItemSelected(3, true);
    EXPECT_FALSE(group->HasSelection());
    group->SetItemSelected(0, true);
    // Single choice clears the others whatever the state given.
    group->SetItemSelected(1, false);
    // Item 0 was selected, and setting item 1 to false cleared it too, so a single-choice group
    // can end up with no selection.
    EXPECT_EQ(States(group), (std::vector<bool>{false, false, false}));
    group->SetItemSelected(2, true);
    EXPECT_EQ(States(group), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(events.ids.empty());
}

TEST_F(SwitchGroupTest, AVerticalGroupStacksItemsBetweenSeparators) {
    CLCSwitchs* group = Group(false, {"a", "b", "c"}, false, true);
    const float s = 40;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->GetItem(i)->node->getContentSize().width, 600) << i;
        sum += group->GetItem(i)->node->getContentSize().height;
    }
    const float separator = group->separatorWidth;
    // Three items have two separators between them, each with a gap of 40 above and below, so the
    // height is the items' sum plus 160 and two separator widths.
    EXPECT_FLOAT_EQ(group->contentNode->getContentSize().height, sum + 2 * (s + separator + s));
    EXPECT_EQ(group->rowCount, 3);
    cocos2d::CCNode* first = group->GetItem(0)->node;
    // Positions count from the bottom, so the first item's upper edge has to meet the top of the
    // content.
    EXPECT_FLOAT_EQ(first->getPositionY() + first->getContentSize().height, group->contentNode->getContentSize().height);

    // With the check picture at the right it stands half a gap from the right edge.
    group->checkImageRight = true;
    ASSERT_TRUE(group->Build());
    // The item's node is fetched again after the rebuild, since an earlier pointer may no longer
    // be valid. The check picture is its first child.
    auto* check = static_cast<cocos2d::CCNode*>(group->GetItem(0)->node->getChildren()->objectAtIndex(0));
    // The content size ignores scaling, so the width on screen needs the scale factor. Half of the
    // gap of 40 is 20, which puts the picture's left edge at 580 minus this width.
    const float checkWidth = check->getContentSize().width * check->getScaleX();
    EXPECT_FLOAT_EQ(check->getPositionX(), 600 - s / 2 - checkWidth);
}

// Items share a line while they fit; otherwise they go into a grid of equal cells. The three long
// texts do not fit side by side in 600 and take three rows, and a width of zero still has to give
// one row per item.
TEST_F(SwitchGroupTest, AFlowingGroupWrapsAndTooWideItemsGetEqualCells) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        float width;
        int rows;
        bool equalCells;
    } cases[] = {
        {"one item opens the first line", {"only"}, 600, 1, false},
        {"short items share a line", {"a", "b", "c"}, 600, 1, false},
        {"long items wrap into a grid", {"a rather long choice", "another long choice", "a third long one"}, 600, 3,
         true},
        {"a width of zero", {"a", "b"}, 0, 2, true},
    };
    for (const Case& c : cases) {
        CLCSwitchs* group = Group(false, c.texts, false, false, c.width);
        EXPECT_EQ(group->rowCount, c.rows) << c.what;
        // Starts far above any real position so that the first item replaces it. The loop finds
        // the lowest and highest edges, which must lie at or above 0 and exactly at the content
        // height.
        float bottom = 1e9f;
        float top = 0;
        for (int i = 0; i < group->GetItemCount(); ++i) {
            cocos2d::CCNode* node = group->GetItem(i)->node;
            bottom = std::min(bottom, node->getPositionY());
            top = std::max(top, node->getPositionY() + node->getContentSize().height);
        }
        EXPECT_GE(bottom, 0) << c.what;
        EXPECT_FLOAT_EQ(group->contentNode->getContentSize().height, top) << c.what;
        EXPECT_EQ(group->GetItem(0)->node->getPositionX(), 0) << c.what;
        // The width of zero is left out here: its rows are counted, but nothing is claimed about
        // where its second item stands.
        if (c.equalCells && group->GetItemCount() > 1 && c.width > 0) {
            // Every line starts at the left edge in a grid of one cell per line.
            for (int i = 1; i < group->GetItemCount(); ++i)
                EXPECT_EQ(group->GetItem(i)->node->getPositionX(), 0) << c.what << " " << i;
        }
        group->removeFromParent();
    }
}

// A frame makes the item larger by one gap in each direction, here 40, and adds one child node for
// the frame itself. The plain group with the same text supplies the sizes and child counts to
// compare with.
TEST_F(SwitchGroupTest, FramedItemsGrowByAGapAroundTheirFrame) {
    CLCSwitchs* plain = Group(true, {"a"}, true);
    const CCSize unframed = plain->GetItem(0)->node->getContentSize();
    // Set up by hand because Group() calls Build itself, and the frame has to be set before that.
    CLCSwitchs* framed = CLCSwitchs::create();
    framed->lrBorderGap = framed->tbBorderGap = framed->borderGap = 0;
    framed->gap = 40;
    framed->InitSwitchs(true, 600);
    framed->AddItem("a", true, 1);
    framed->AddItem("b", false, 2);
    framed->SetSelectedFrame(cocos2d::CCRect(4, 4, 8, 8));
    scene->addChild(framed);
    ASSERT_TRUE(framed->Build());
    EXPECT_EQ(framed->GetItem(0)->node->getContentSize(), CCSize(unframed.width + 40, unframed.height + 40));
    EXPECT_EQ(framed->GetItem(0)->node->getChildrenCount(), plain->GetItem(0)->node->getChildrenCount() + 1);
    // Without a normal frame the unselected item has none.
    EXPECT_EQ(framed->GetItem(1)->node->getChildrenCount(), plain->GetItem(0)->node->getChildrenCount());
}

}  // namespace
