#include "ui/widgets/views/CCoverFlowView.h"

#include "engine/core/CCArray.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Notes the centred items and the closeness each item was last drawn with.
class FlowEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* data, void* sender, void*) {
        ids.push_back(id);
        if (id == CCoverFlowView::kEventCentred)
            centred.push_back(static_cast<CCNode*>(data));
        if (id == CCoverFlowView::kEventScaled)
            closeness[static_cast<CCNode*>(data)] = *static_cast<float*>(sender);
        return false;
    }
    std::vector<int> ids;
    std::vector<CCNode*> centred;
    std::map<CCNode*, float> closeness;
};

// A 300 x 100 carousel at (0, 0): slots of 100, items 90 wide in the middle and 45 beside it.
class CoverFlowTest : public UiSceneTest {
protected:
    CCoverFlowView* Make(int items) {
        CCoverFlowView* view = CCoverFlowView::create();
        view->InitWithSizes(CCSize(300, 100), CCSize(90, 90), CCSize(45, 45));
        view->SetHandler(&events, event_selector(FlowEvents::OnEvent), nullptr);
        for (int i = 0; i < items; ++i) {
            CCNode* item = CCNode::create();
            item->setContentSize(CCSize(90, 90));
            nodes.push_back(item);
            view->AddItem(item);
        }
        view->ReloadItems();
        scene->addChild(view);
        harness.step();
        return view;
    }
    // Drags by dx, lets go and waits for the carousel to settle.
    void Drag(float dx) {
        harness.touchBegin(CCPoint(150, 50));
        for (int i = 1; i <= 6; ++i) {
            harness.touchMove(CCPoint(150 + dx * i / 6, 50));
            harness.step();
        }
        harness.touchEnd(CCPoint(150 + dx, 50));
        harness.advance(3);
    }

    FlowEvents events;
    std::vector<CCNode*> nodes;
};

TEST_F(CoverFlowTest, OneItemStaysCentredBetweenTwoEmptyCells) {
    CCoverFlowView* view = Make(1);
    EXPECT_EQ(view->CellCount(), 3);
    EXPECT_EQ(view->StartIndex(), 1);
    EXPECT_EQ(view->ItemForCell(0), nullptr);
    EXPECT_EQ(view->ItemForCell(1), nodes[0]);
    Drag(-120);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);
    EXPECT_EQ(view->CentreIndex(), 1);
    EXPECT_FALSE(view->ScrollToIndex(0, false));
    EXPECT_FALSE(view->ScrollToIndex(2, false));
}

TEST_F(CoverFlowTest, FiveItemsMakeAnEndlessCarouselThatSettlesOnAnItem) {
    CCoverFlowView* view = Make(5);
    EXPECT_EQ(view->CellCount(), 1000);
    EXPECT_EQ(view->ItemForCell(500), nodes[0]);
    EXPECT_EQ(view->StartIndex(), 499);
    EXPECT_EQ(view->CentreIndex(), 499);
    EXPECT_EQ(view->ItemForCell(view->CentreIndex()), nodes[4]);
    EXPECT_FALSE(view->ScrollToIndex(0, false));
    EXPECT_FALSE(view->ScrollToIndex(999, false));
    // The centred item at full size, its neighbour one slot away at the small size.
    EXPECT_FLOAT_EQ(nodes[4]->getScale(), 1);
    EXPECT_FLOAT_EQ(nodes[0]->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(events.closeness[nodes[4]], 1);
    EXPECT_FLOAT_EQ(events.closeness[nodes[0]], 0);

    Drag(-130);
    const float offset = view->getContentOffset().x;
    EXPECT_FLOAT_EQ(std::fmod(100 - offset, 100.0f), 0) << offset;
    EXPECT_NE(view->CentreIndex(), 499);
    EXPECT_EQ(events.centred.back(), view->ItemForCell(view->CentreIndex()));

    view->SetCurrentItem(nodes[2]);
    EXPECT_EQ(view->StartIndex(), 497);
    EXPECT_TRUE(view->NextItem());
    harness.advance(1);
    EXPECT_EQ(std::count(events.ids.begin(), events.ids.end(), CCoverFlowView::kEventFillCell) > 0, true);
}

}  // namespace
