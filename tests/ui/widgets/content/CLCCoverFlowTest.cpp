/*
 * Tests the carousel control and the optional row of nodes beneath it, built in a scene and driven
 * by taps and simulated time. The helper fills the picture and row arrays, attaches a recorder and
 * then builds, so events fired by the build are recorded as well. The tests look at which item a
 * rebuild puts in the middle, how the height is shared between carousel and row, and how a row tap
 * is reported.
 */
#include "ui/widgets/content/CLCCoverFlow.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/views/CCoverFlowView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class FlowScreen : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void* p2, void*) {
        if (id == CLCBase::kEventBuilt)
            return false;
        ids.push_back(id);
        // For a row tap, p2 carries the index of the tapped node as a number.
        if (id == CLCCoverFlow::kEventRowTapped)
            rowIndexes.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
        return false;
    }
    std::vector<int> ids;
    std::vector<int> rowIndexes;
};

class CoverFlowControlTest : public UiSceneTest {
protected:
    CLCCoverFlow* Flow(int pictures, int rowNodes) {
        CLCCoverFlow* flow = CLCCoverFlow::create();
        // Of the total height of 500, the row takes 80 and leaves 420 for the carousel, across a
        // width of 600. The arrays must be filled before Build, which lays out their contents.
        flow->Init(500, 80, CCSize(180, 180), CCSize(90, 90), 600);
        for (int i = 0; i < pictures; ++i) {
            CCNode* item = CCNode::create();
            item->setContentSize(CCSize(180, 180));
            flow->images->addObject(item);
        }
        for (int i = 0; i < rowNodes; ++i)
            flow->rowNodes->addObject(cocos2d::CCLayerColor::create(cocos2d::ccc4(200, 200, 200, 255), 100, 60));
        flow->event.SetHandler(&screen, event_selector(FlowScreen::OnEvent), nullptr);
        scene->addChild(flow);
        // A fatal gtest assertion cannot stand in a function that returns a value, hence EXPECT
        // here.
        EXPECT_TRUE(flow->Build());
        harness.step();
        return flow;
    }

    vqtest::FakeScreenApp app;
    FlowScreen screen;
};

TEST_F(CoverFlowControlTest, ARebuildShowsTheItemThatWasInTheMiddle) {
    CLCCoverFlow* flow = Flow(5, 0);
    CCoverFlowView* first = flow->GetView();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->NextItem());
    // Lets the movement to the next item finish, so that the centre read below is final.
    harness.advance(2);
    const int centre = first->CentreIndex();
    // The item is remembered rather than its view, because Build may replace the view while the
    // item stays in flow->images.
    CCNode* shown = first->ItemForCell(centre);
    ASSERT_TRUE(flow->Build());
    harness.step();
    ASSERT_NE(flow->GetView(), nullptr);
    EXPECT_EQ(flow->GetView()->CentreIndex(), centre);
    EXPECT_EQ(flow->GetView()->ItemForCell(flow->GetView()->CentreIndex()), shown);
}

TEST_F(CoverFlowControlTest, WithoutARowTheCarouselStillStandsAboveTheRowHeight) {
    CLCCoverFlow* flow = Flow(3, 0);
    CCoverFlowView* view = flow->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->getPosition().y, 80);
    EXPECT_FLOAT_EQ(view->getViewSize().height, 420);
    EXPECT_FLOAT_EQ(view->getViewSize().width, 600);
    EXPECT_FLOAT_EQ(flow->contentNode->getContentSize().height, 500);
    EXPECT_EQ(flow->contentNode->getChildrenCount(), 1u) << "the row's area stays empty";
    for (int id : screen.ids)
        EXPECT_TRUE(id == 3001 || id == 3002 || id == 3003) << id;
    EXPECT_FALSE(screen.ids.empty()) << "the carousel's events pass through";
}

TEST_F(CoverFlowControlTest, ATapInTheRowArrivesAsItsOwnEvent) {
    CLCCoverFlow* flow = Flow(3, 3);
    auto* node = static_cast<CCNode*>(flow->rowNodes->objectAtIndex(2));
    ASSERT_NE(node->getParent(), nullptr);
    const CCSize size = node->getContentSize();
    screen.ids.clear();
    harness.tap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
    harness.step();
    ASSERT_EQ(screen.rowIndexes.size(), 1u);
    EXPECT_EQ(screen.rowIndexes[0], 2);
}

}  // namespace
