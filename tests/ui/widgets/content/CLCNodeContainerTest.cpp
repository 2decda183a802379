#include "ui/widgets/content/CLCNodeContainer.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class ContainerEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* control, void* tapId, void*) {
        if (id == CLCBase::kEventBuilt)
            return false;
        ids.push_back(id);
        EXPECT_NE(control, nullptr);
        tapIds.push_back(static_cast<int>(reinterpret_cast<intptr_t>(tapId)));
        return true;
    }
    std::vector<int> ids;
    std::vector<int> tapIds;
};

class NodeContainerTest : public UiSceneTest {
protected:
    // A container whose content is exactly `width` wide: no border gaps.
    CLCNodeContainer* Container(float width) {
        CLCNodeContainer* container = CLCNodeContainer::create();
        container->lrBorderGap = container->tbBorderGap = container->borderGap = 0;
        container->layoutWidth = width;
        scene->addChild(container);
        container->event.SetHandler(&events, event_selector(ContainerEvents::OnEvent), nullptr);
        return container;
    }
    static CCNode* Box(float width, float height = 20) {
        CCNode* node = cocos2d::CCLayerColor::create(cocos2d::ccc4(90, 90, 90, 255), width, height);
        return node;
    }
    // The left edge of a node placed by its centre.
    static float LeftOf(CCNode* node) { return node->getPosition().x - node->getContentSize().width / 2; }

    vqtest::FakeScreenApp app;
    ContainerEvents events;
};

TEST_F(NodeContainerTest, NodesLineUpLeftCentreAndRightWithTheirGaps) {
    struct Node {
        float width;
        int hAlign;
        float gap;
        float x;
    };
    struct Case {
        const char* name;
        float width;
        std::vector<Node> nodes;
        float leftEnd, freeWidth;
    };
    const Case cases[] = {
        {"one of each", 400, {{50, 0, 10, 0}, {80, 1, 10, 160}, {60, 2, 10, 340}}, 60, 270},
        {"two centred", 200, {{40, 1, 10, 45}, {60, 1, 10, 95}}, 0, 200},
        {"no advance", 400, {{50, 0, 999999, 0}, {30, 0, 10, 0}}, 40, 360},
        {"two right", 300, {{50, 2, 10, 250}, {40, 2, 5, 200}}, 0, 195},
        {"unknown alignment", 300, {{50, 7, 10, 0}}, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLCNodeContainer* container = Container(c.width);
        std::vector<CCNode*> nodes;
        for (const Node& n : c.nodes)
            nodes.push_back(container->AddNode(Box(n.width), 0, n.hAlign, 1, n.gap));
        ASSERT_TRUE(container->Build());
        for (size_t i = 0; i < nodes.size(); ++i)
            EXPECT_FLOAT_EQ(LeftOf(nodes[i]), c.nodes[i].x) << "node " << i;
        EXPECT_FLOAT_EQ(container->leftEnd, c.leftEnd);
        EXPECT_FLOAT_EQ(container->freeWidth, c.freeWidth);
    }
}

TEST_F(NodeContainerTest, NodesSitAtTheTopMiddleOrBottomOfTheTallestAndTinyGapsBecomeTheBorderGap) {
    CLCNodeContainer* container = Container(300);
    container->lrBorderGap = 7;
    container->layoutWidth = 314;
    CCNode* tall = container->AddNode(Box(10, 60), 0, 0, 1, 0.05f);
    CCNode* top = container->AddNode(Box(10, 20), 0, 0, 0, 10);
    CCNode* bottom = container->AddNode(Box(10, 20), 0, 0, 2, 10);
    CCNode* scaled = container->AddNode(Box(10, 20), 0, 2, 1, 10);
    scaled->setScale(2);
    ASSERT_TRUE(container->Build());
    EXPECT_FLOAT_EQ(container->contentNode->getContentSize().height, 60);
    EXPECT_FLOAT_EQ(LeftOf(top), 17) << "the 0.05 gap after the tall node is the border gap, 7";
    EXPECT_FLOAT_EQ(top->getPosition().y, 50);
    EXPECT_FLOAT_EQ(bottom->getPosition().y, 10);
    EXPECT_FLOAT_EQ(tall->getPosition().y, 30);
    EXPECT_FLOAT_EQ(scaled->getPosition().x, 300 - 10) << "placed by its scaled size, 20 wide";
}

TEST_F(NodeContainerTest, TappableNodesReportTheirIdAndRemovingTapIdFourTakesOnlyTheFirst) {
    CLCNodeContainer* container = Container(600);
    container->AddRoundLabel(cocos2d::ccc3(16, 140, 207), 4, "tag", 30, kWhite, 10, 1.6f);
    CCNode* second = container->AddNode(Box(80, 40), 4, 0, 1, 10);
    container->AddLabel("plain", kBlack, 1, 10, 30);
    container->AddSeparator(30, kBlack, 10);
    CCNode* button = container->AddNode(Box(80, 40), 7, 2, 1, 10);
    ASSERT_TRUE(container->Build());
    const CCSize size = button->getContentSize();
    harness.tap(button->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
    harness.step();
    EXPECT_EQ(events.ids, std::vector<int>{CLCNodeContainer::kEventNodeTapped});
    EXPECT_EQ(events.tapIds, std::vector<int>{7});

    EXPECT_TRUE(container->RemoveTapId4());
    ASSERT_EQ(container->GetEntries()->count(), 4u);
    EXPECT_EQ(static_cast<CNodeContainerInfo*>(container->GetEntries()->objectAtIndex(0))->node, second);
    EXPECT_TRUE(container->RemoveTapId4());
    EXPECT_FALSE(container->RemoveTapId4());
    container->ResetBeforeInit();
    EXPECT_EQ(container->GetEntries()->count(), 0u);
    EXPECT_EQ(container->AddNode(nullptr, 0, 0, 0, 0), nullptr);
}

TEST_F(NodeContainerTest, NodesOfNoSizeLayOutWithoutHarm) {
    CLCNodeContainer* container = Container(0);
    CCNode* empty = container->AddNode(Box(0, 0), 0, 1, 1, 10);
    CCNode* negative = container->AddNode(Box(10, 10), 0, 2, 0, 10);
    negative->setScale(-1);
    ASSERT_TRUE(container->Build());
    EXPECT_FLOAT_EQ(container->contentNode->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(empty->getPosition().x, 0);
    EXPECT_EQ(negative->getParent(), container->contentNode);
}

}  // namespace
