/*
 * Checks a control that arranges arbitrary nodes as tappable items, each with a number of its own.
 * Row fills one with plain layers made by Item and hooks its event to Answers; a test may then
 * change fields before it calls Build, which places the items. Taps are checked through the
 * recorded ids and GetSelectedValue. The last tests cover the helpers that make items from texts
 * and pictures, for which they first copy picture files into the harness's home folder.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

CCNode* Item(float width, float height = 50) {
    CCNode* item = cocos2d::CCLayer::create();
    item->setContentSize({width, height});
    return item;
}

// Rows of items in a control of a given width with gap 40 and no margins of its own.
class MultiNodeButtonTest : public UiSceneTest {
protected:
    // Values start at 10, so the value of an item cannot be mistaken for its index, nor for the 0
    // that stands for no item.
    CLCMultiNodeButton* Row(float width, std::vector<float> itemWidths) {
        CLCMultiNodeButton* row = CLCMultiNodeButton::create();
        row->lrBorderGap = row->tbBorderGap = row->borderGap = 0;
        row->layoutWidth = width;
        for (size_t i = 0; i < itemWidths.size(); ++i)
            row->AddNode(Item(itemWidths[i]), static_cast<int>(i) + 10);
        row->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        scene->addChild(row);
        return row;
    }
    static std::vector<CCPoint> Centres(CLCMultiNodeButton* row) {
        std::vector<CCPoint> centres;
        for (int i = 0; i < row->GetItemCount(); ++i)
            centres.push_back(row->GetItem(i)->getPosition());
        return centres;
    }

    vqtest::FakeScreenApp app;
    Answers answers;
};

TEST_F(MultiNodeButtonTest, SpacesItemsEvenlyOrWrapsThemIntoAGrid) {
    struct Case {
        const char* what;
        float width;
        int count;
        bool edgeMargins, centreRow;
        // With edge margins four items share 600 - 400 = 200 among five gaps of 40, so the first
        // centre is 40 + 50 = 90. Without them there are three gaps of 66.67 and the outer items
        // touch the edges, at 50 and 550. Eight items would need 1080, so they wrap into the four
        // columns that fit.
        std::vector<CCPoint> centres;
        // Lines are 40 apart, as in 3 * 50 + 2 * 40 = 230 for three lines.
        float height;
    } cases[] = {
        {"four with edge margins", 600, 4, true, false, {{90, 25}, {230, 25}, {370, 25}, {510, 25}}, 50},
        {"four centred without edge margins",
         600,
         4,
         false,
         true,
         {{50, 25}, {50 + 500.0f / 3, 25}, {50 + 1000.0f / 3, 25}, {550, 25}},
         50},
        {"eight in a grid of four columns",
         600,
         8,
         true,
         false,
         {{90, 115}, {230, 115}, {370, 115}, {510, 115}, {90, 25}, {230, 25}, {370, 25}, {510, 25}},
         140},
        {"one column without edge margins", 150, 3, false, false, {{50, 205}, {50, 115}, {50, 25}}, 230},
        {"no width at all", 0, 2, true, false, {{0, 115}, {0, 25}}, 140},
    };
    for (const Case& c : cases) {
        CLCMultiNodeButton* row = Row(c.width, std::vector<float>(static_cast<size_t>(c.count), 100));
        row->edgeMargins = c.edgeMargins;
        row->centreRow = c.centreRow;
        ASSERT_TRUE(row->Build()) << c.what;
        const std::vector<CCPoint> centres = Centres(row);
        ASSERT_EQ(centres.size(), c.centres.size()) << c.what;
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(centres[i].x, c.centres[i].x, 0.01) << c.what << " item " << i;
            EXPECT_NEAR(centres[i].y, c.centres[i].y, 0.01) << c.what << " item " << i;
        }
        EXPECT_FLOAT_EQ(row->contentNode->getContentSize().height, c.height) << c.what;
        row->removeFromParent();
    }
}

TEST_F(MultiNodeButtonTest, PlacesItemsOfARowByTheirAlignmentAndAFixedHeight) {
    struct Case {
        int align;
        float fixedHeight;
        // The centre of the 50-high item beside one of 100: 100 - 25 = 75 at the top, 50 in the
        // middle, 25 at the bottom. A fixed height replaces that of the tallest item, so the
        // middle of 300 is 150.
        float smallY;
    } cases[] = {
        {CLCMultiNodeButton::kAlignTop, 0, 75},
        {CLCMultiNodeButton::kAlignCentre, 0, 50},
        {CLCMultiNodeButton::kAlignBottom, 0, 25},
        {CLCMultiNodeButton::kAlignCentre, 300, 150},
    };
    for (const Case& c : cases) {
        CLCMultiNodeButton* row = Row(600, {});
        row->AddNode(Item(100, 100), 1);
        row->AddNode(Item(100, 50), 2);
        row->verticalAlign = c.align;
        row->fixedHeight = c.fixedHeight;
        ASSERT_TRUE(row->Build());
        EXPECT_FLOAT_EQ(row->GetItem(1)->getPositionY(), c.smallY) << c.align << " " << c.fixedHeight;
        row->removeFromParent();
    }
}

TEST_F(MultiNodeButtonTest, ReportsTapsAndLongPressesWithTheItemsIndex) {
    CLCMultiNodeButton* row = Row(600, {100, 100, 100, 100});
    ASSERT_TRUE(row->Build());
    // Building has already fired an event, which would otherwise come before the click.
    answers.ids.clear();
    EXPECT_EQ(row->GetSelectedValue(), 0) << "nothing tapped yet";
    const CCPoint third = row->GetItem(2)->convertToWorldSpace(ccp(50, 25));
    harness.tap(third);
    harness.step();
    EXPECT_EQ(answers.ids, std::vector<int>{vqEvents::kClicked});
    EXPECT_EQ(row->GetSelectedValue(), 12);

    harness.touchBegin(row->GetItem(0)->convertToWorldSpace(ccp(50, 25)));
    // Holding for just over half a second makes the touch a long press.
    advanceMs(501);
    harness.touchEnd(row->GetItem(0)->convertToWorldSpace(ccp(50, 25)));
    harness.step();
    // Only the second id is checked, so the test leaves open whether letting go reports anything
    // more.
    ASSERT_GE(answers.ids.size(), 2u);
    EXPECT_EQ(answers.ids[1], 2002);
    EXPECT_EQ(row->selectedIndex, 0);
    EXPECT_EQ(row->GetSelectedValue(), 10);
}

TEST_F(MultiNodeButtonTest, KeepsValuesInRangeAndRefusesBadIndexes) {
    CLCMultiNodeButton* row = Row(600, {100, 100, 100});
    EXPECT_FALSE(row->InsertNode(5, Item(10), 1));
    EXPECT_FALSE(row->InsertNode(-1, Item(10), 1));
    EXPECT_FALSE(row->AddNode(nullptr, 1));
    // An index equal to the count appends, while 5 was refused above with three items in the row.
    EXPECT_TRUE(row->InsertNode(3, Item(10), 99));
    EXPECT_EQ(row->GetItemValue(3), 99);
    // An index out of range gives 0, which a caller cannot tell from an item whose value is 0.
    for (int index : {-1, 4, 1000})
        EXPECT_EQ(row->GetItemValue(index), 0);
    // The plain sum of the widths, 3 * 100 + 10, without the gaps.
    EXPECT_FLOAT_EQ(row->GetItemsWidth(), 310);
    row->scaleToSize = true;
    // Width and height are scaled separately, so the item is stretched to fit: 80 by 10 becomes 40
    // by 20 with scales of 0.5 and 2.
    row->itemSize = {40, 20};
    row->AddNode(Item(80, 10), 1);
    EXPECT_FLOAT_EQ(row->GetItem(4)->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(row->GetItem(4)->getScaleY(), 2);
}

TEST_F(MultiNodeButtonTest, ACollapsedRowShowsItsLinkUntilTapped) {
    // The link's text comes from these tables, so they have to be in place before Build makes the
    // label.
    UseTextTables(R"({"RscStrings":{"common_clicktoshow":"Show"},"MsgStrings":{}})");
    CLCMultiNodeButton* row = Row(600, {100, 100});
    row->collapsed = true;
    ASSERT_TRUE(row->Build());
    ASSERT_EQ(row->contentNode->getChildrenCount(), 1);
    auto* link = dynamic_cast<cocos2d::CCLabelTTF*>(row->contentNode->getChildren()->objectAtIndex(0));
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->getString(), "Show");
    answers.ids.clear();
    harness.tap(link->convertToWorldSpace(ccp(5, 5)));
    harness.step();
    EXPECT_FALSE(row->collapsed);
    EXPECT_EQ(answers.ids, std::vector<int>{CLCBase::kEventBuilt})
        << "expanding builds and fires nothing else";
    EXPECT_EQ(row->contentNode->getChildrenCount(), 2);
    // The items were not in the content node while collapsed, so the row has to keep them alive
    // until it is expanded.
    EXPECT_EQ(row->GetItem(0)->getParent(), row->contentNode);
}

TEST_F(MultiNodeButtonTest, MakesFramedTextsPicturesAndStockButtonsIntoItems) {
    const auto pictures = harness.home().root() / "res/images/btn";
    // Provides the picture that AddFrameText needs for its frame.
    std::filesystem::copy_file(pictures / "round.png", pictures / "frame1.png");
    app.designScale = 0.5f;
    CLCMultiNodeButton* row = CLCMultiNodeButton::create();
    ASSERT_TRUE(row->AddFrameText("AAAA", {1, 2, 3}, 40, 5, 1.5f));
    auto* frame = dynamic_cast<cocos2d::extension::CCScale9Sprite*>(row->GetItem(0));
    ASSERT_NE(frame, nullptr);
    // Four letters are 80 wide, and 40 on each side makes 160; the height is 1.5 times the type
    // size, 60. The design scale of 0.5 does not shrink the frame, though it does shrink the
    // picture and the stock button below.
    EXPECT_EQ(frame->getContentSize(), CCSize(80 + 2 * 40, 40 * 1.5f))
        << "the text with a type size each side";
    ASSERT_EQ(frame->getChildrenCount(), 1);
    auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(frame->getChildren()->objectAtIndex(0));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "AAAA");
    EXPECT_EQ(label->convertToWorldSpaceAR(cocos2d::CCPointZero), frame->convertToWorldSpace(ccp(80, 30)))
        << "centred";
    EXPECT_EQ(label->getColor().b, 3);

    ASSERT_TRUE(row->AddImage("images/btn/round.png", 6));
    EXPECT_FLOAT_EQ(row->GetItem(1)->getScale(), 0.5f) << "at the design scale";
    EXPECT_FALSE(row->AddImage("images/btn/none.png", 7));
    EXPECT_FALSE(row->AddImage(nullptr, 7));
    ASSERT_TRUE(row->AddStdButton("B", {9, 9, 9}, 300, 4, 8)) << "a missing stock picture leaves the title";
    EXPECT_EQ(row->GetItem(2)->getContentSize(), CCSize(150, 45));
    // The two refused images left no item behind, so the stock button directly follows the
    // picture.
    EXPECT_EQ(row->GetItemCount(), 3);
    EXPECT_EQ(row->GetItemValue(2), 8);
}

// The spacer is as large as the scaled arrow. With equal widths at both ends and no edge margins,
// the item between them stays in the middle of the row.
TEST_F(MultiNodeButtonTest, ABackArrowGoesFirstWithASpacerLast) {
    const auto folder = harness.home().root() / "res/ui/CommonScene";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(harness.home().root() / "res/images/waiting.png", folder / "back1.png");
    CLCMultiNodeButton* row = Row(600, {100});
    ASSERT_TRUE(row->AddBackArrow(7, {1, 2, 3}, 0.5f));
    EXPECT_FALSE(row->edgeMargins);
    ASSERT_EQ(row->GetItemCount(), 3);
    EXPECT_EQ(row->GetItemValue(0), 7);
    EXPECT_NE(dynamic_cast<cocos2d::CCSprite*>(row->GetItem(0)), nullptr);
    EXPECT_EQ(row->GetItemValue(2), -1);
    EXPECT_EQ(row->GetItem(2)->getContentSize(), CCSize(kSpinnerSize / 2, kSpinnerSize / 2));

    std::filesystem::remove(folder / "back1.png");
    // The texture cache would still hand out the arrow after its file is gone, so it has to be
    // emptied for the loading to fail.
    cocos2d::CCTextureCache::sharedTextureCache()->removeAllTextures();
    CLCMultiNodeButton* other = Row(600, {100});
    EXPECT_FALSE(other->AddBackArrow(7, {1, 2, 3}, 1));
    // A failed call adds neither arrow nor spacer.
    EXPECT_EQ(other->GetItemCount(), 1);
}

}  // namespace
