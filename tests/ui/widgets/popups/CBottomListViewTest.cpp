/*
 * Tests the layout, entrance and closing of a sheet that slides in from the bottom or top of a
 * 1080 x 1920 scene. Sheet stacks a header, a scrolling list and a footer from blocks of known
 * size, so expected positions can be worked out by hand. Show builds the panel and starts its
 * entrance, and Settle lets that run out before resting positions are read. Events records what
 * the sheet reports and its handled flag sets the owner's reply, while the node below counts
 * touches that get past the sheet.
 */
#include "ui/widgets/popups/CBottomListView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CExpandNode.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCLayerColor;
using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

CCLayerColor* Block(float width, float height) {
    return CCLayerColor::create(cocos2d::ccc4(200, 200, 200, 255), width, height);
}

class BottomListTest : public popupstest::PopupScene {
protected:
    // A sheet of a header of 100, rows of 100 and a footer of 100 on the 1080 x 1920 scene.
    CBottomListView* Sheet(int rows) {
        // The header goes in before the list is created, which puts it on top; the footer is added
        // to bottomItems directly and is stacked from the lower edge.
        CBottomListView* sheet = CBottomListView::create();
        sheet->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
        sheet->AddItem(Block(1080, 100), false);
        CListView* list = sheet->CreateListView(0, cocos2d::ccc3(255, 255, 255));
        for (int i = 0; i < rows; ++i)
            list->AddNode(Block(1080, 100));
        sheet->bottomItems->addObject(Block(1080, 100));
        return sheet;
    }
    // Moves the fake clock and the frame time on by the same 0.4 s, so code reading either one
    // sees the entrance finished.
    void Settle() {
        clock.advance(400);
        harness.advance(0.4f);
    }

    vqtest::FakeScreenApp app;
};

TEST_F(BottomListTest, LongListIsCutToTheHeightLeftAndScrolls) {
    CBottomListView* sheet = Sheet(50);
    ASSERT_TRUE(sheet->Show());
    Settle();
    // A third of the scene (640) less header and footer.
    EXPECT_EQ(sheet->GetListView()->getViewSize().height, 440);
    EXPECT_GT(sheet->GetListView()->getContentSize().height, 440);
    // The margins come on top of the 640, so the panel is 640 + 2 * stackMargin high.
    EXPECT_EQ(sheet->GetPanel()->getContentSize().height, 100 + 440 + 100 + 2 * sheet->stackMargin);
    EXPECT_EQ(sheet->GetListView()->GetFirstVisible(), 0);
    // Header at the top under the margin, the list below it, the footer at the bottom above the margin.
    auto* header = static_cast<CCNode*>(sheet->items->objectAtIndex(0));
    auto* footer = static_cast<CCNode*>(sheet->bottomItems->objectAtIndex(0));
    const float panelHeight = sheet->GetPanel()->getContentSize().height;
    // Positions are lower edges measured upwards from the panel's bottom, so the block's own 100
    // is subtracted along with the margin.
    EXPECT_EQ(header->getPositionY(), panelHeight - sheet->stackMargin - 100);
    // 540 is the header's 100 plus the list's 440.
    EXPECT_EQ(sheet->GetListView()->getPositionY(), panelHeight - sheet->stackMargin - 540);
    EXPECT_EQ(footer->getPositionY(), sheet->stackMargin);
}

// Two rows of 100 need 200, less than the 440 available, so the view shrinks to its content.
TEST_F(BottomListTest, ShortListKeepsItsOwnHeight) {
    CBottomListView* sheet = Sheet(2);
    ASSERT_TRUE(sheet->Show());
    EXPECT_EQ(sheet->GetListView()->getViewSize().height, 200);
}

TEST_F(BottomListTest, PanelSlidesInFromItsEdgeAndTheScreenDims) {
    struct Case {
        int direction;
        float startY, restY;
    };
    for (const Case& c : {Case{1, -400, 0}, Case{2, 1920 + 400, 1920 - 400}}) {
        CBottomListView* sheet = CBottomListView::create();
        // Taking both margins off the block makes the panel exactly 400 high. Direction 1 then
        // starts just below the scene at -400 and rests at 0; direction 2 starts just above it at
        // 2320 and rests at 1520.
        sheet->AddItem(Block(1080, 400 - 2 * sheet->stackMargin), false);
        sheet->direction = c.direction;
        ASSERT_TRUE(sheet->Show());
        EXPECT_EQ(sheet->GetPanel()->getPositionY(), c.startY) << c.direction;
        EXPECT_EQ(sheet->getOpacity(), 0);
        Settle();
        EXPECT_EQ(sheet->GetPanel()->getPositionY(), c.restY) << c.direction;
        EXPECT_EQ(sheet->getOpacity(), CPopLayer::kDimOpacity);
        sheet->removeFromParent();
    }
}

// With an offset the panel does not travel; a clip around it grows from zero to the panel's
// height. When that ends the panel is handed back to the sheet, so its parent differs during and
// after the entrance.
TEST_F(BottomListTest, APanelAtAnOffsetIsRevealedFromItsEdgeWhereItStands) {
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        CBottomListView* sheet = Sheet(1);
        sheet->offset = 50;
        sheet->direction = direction;
        ASSERT_TRUE(sheet->Show());
        auto* reveal = dynamic_cast<CExpandNode*>(sheet->GetPanel()->getParent());
        ASSERT_NE(reveal, nullptr) << "the panel grows inside a clip";
        const float height = sheet->GetPanel()->getContentSize().height;
        // 0.15 s falls inside the entrance, so the clip must be strictly between empty and full
        // height.
        harness.advance(0.15f);
        EXPECT_GT(reveal->getContentSize().height, 0);
        EXPECT_LT(reveal->getContentSize().height, height);
        Settle();
        EXPECT_EQ(sheet->GetPanel()->getParent(), sheet);
        // The offset is measured from the edge the panel belongs to: 50 up from the bottom, or 50
        // down from the top.
        EXPECT_EQ(sheet->GetPanel()->getPositionY(), direction == 1 ? 50 : 1920 - height - 50);
        sheet->removeFromParent();
    }
}

// An outside tap is first offered to the owner as kOutsideTap. If the owner handles it the sheet
// stays; otherwise the sheet closes and reports kClosed after it. A tap on the panel reports
// nothing.
TEST_F(BottomListTest, TapOutsideClosesUnlessTheOwnerKeepsIt) {
    CBottomListView* sheet = Sheet(3);
    ASSERT_TRUE(sheet->Show());
    Settle();
    Tap(ccp(540, 100));  // on the panel
    EXPECT_TRUE(events->ids.empty());
    EXPECT_EQ(sheet->getParent(), scene);

    events->handled = true;
    Tap(ccp(540, 1800));  // the dimmed area: the owner answers 1002
    EXPECT_EQ(events->ids, std::vector<int>{CPopLayer::kOutsideTap});
    EXPECT_EQ(sheet->getParent(), scene);

    events->handled = false;
    events->ids.clear();
    Tap(ccp(540, 1800));
    EXPECT_EQ(events->ids, (std::vector<int>{CPopLayer::kOutsideTap, CPopLayer::kClosed}));
    // The tap that closes the sheet must not also reach the node underneath.
    EXPECT_EQ(below->touches, 0);
    harness.step();
}

TEST_F(BottomListTest, WithoutOutsideClosingEveryTouchIsSwallowed) {
    CBottomListView* sheet = Sheet(3);
    sheet->closeOnOutsideTap = false;
    ASSERT_TRUE(sheet->Show());
    // The back key takes the sheet out of the scene, so the test holds a reference to read its
    // parent afterwards.
    sheet->retain();
    Tap(ccp(540, 1800));
    EXPECT_TRUE(events->ids.empty());
    EXPECT_EQ(sheet->getParent(), scene);
    EXPECT_EQ(below->touches, 0);
    EXPECT_TRUE(harness.backKey());
    EXPECT_EQ(events->ids, std::vector<int>{CPopLayer::kClosed});
    EXPECT_EQ(sheet->getParent(), nullptr);
    harness.step();
    // The same point now reaches the node below, which shows that the earlier tap was stopped by
    // the sheet and did not simply miss.
    Tap(ccp(540, 1800));
    EXPECT_EQ(below->touches, 1);
    sheet->release();
}

TEST_F(BottomListTest, ShowingDetachesTheActiveEditorFirst) {
    int detached = 0;
    vqSetActiveEditorDetach([&] { ++detached; });
    CBottomListView* sheet = Sheet(1);
    ASSERT_TRUE(sheet->Show());
    EXPECT_EQ(detached, 1);
    // The callback captures a local by reference, so it has to be removed before the test returns.
    vqSetActiveEditorDetach(nullptr);
}

// Show refuses when nothing was added and leaves the layer without a parent.
TEST_F(BottomListTest, PopLayerWithoutContentIsNotShown) {
    CPopLayer* layer = CPopLayer::create();
    EXPECT_FALSE(layer->Show());
    EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
