#include "ui/widgets/content/CLCBaseChart.h"
#include "ui/widgets/content/CLCStat.h"

#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CStatNode.h"
#include "ui/layers/vqBaseChart.h"

#include <gtest/gtest.h>

using cocos2d::CCSize;

namespace {

class NodeHostTest : public UiSceneTest {
protected:
    vqtest::FakeScreenApp app;
};

TEST_F(NodeHostTest, TheStatisticsAndChartNodesAreCentredAtTheirShareOfTheWidth) {
    CLCStat* stat = CLCStat::create();
    CLCBaseChart* chart = CLCBaseChart::create();
    struct Case {
        CLCNodeHost* host;
        cocos2d::CCNode* node;
        float width;
    } const cases[] = {{stat, stat->GetStatNode(), 800}, {chart, chart->GetChart(), 900}};
    for (const Case& c : cases) {
        c.host->lrBorderGap = 0;
        c.host->SetLayoutWidth(1000);
        scene->addChild(c.host);
        ASSERT_TRUE(c.host->Build());
        EXPECT_FLOAT_EQ(c.node->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(c.node->getPosition().x, (1000 - c.width) / 2);
        EXPECT_EQ(c.node->getParent(), c.host->contentNode);
    }
    EXPECT_TRUE(stat->GetStatNode()->m_bBordered);
    EXPECT_EQ(stat->GetStatNode()->getOpacity(), 255);
    EXPECT_EQ(chart->GetChart()->getOpacity(), 0);
    EXPECT_EQ(chart->GetChart()->m_borderColor.r, 250);
}

TEST_F(NodeHostTest, TheControlTakesTheNodesHeightAtTheNextBuild) {
    CLCBaseChart* chart = CLCBaseChart::create();
    chart->lrBorderGap = 0;
    chart->SetLayoutWidth(1000);
    scene->addChild(chart);
    ASSERT_TRUE(chart->Build());
    EXPECT_FLOAT_EQ(chart->contentNode->getContentSize().height, 10);
    chart->GetChart()->addItem("Read", 3, 0, nullptr);
    ASSERT_TRUE(chart->GetChart()->layout(4));
    const float grown = chart->GetChart()->getContentSize().height;
    EXPECT_GT(grown, 10);
    ASSERT_TRUE(chart->Build());
    EXPECT_FLOAT_EQ(chart->contentNode->getContentSize().height, grown);
    EXPECT_EQ(chart->GetChart()->getParent(), chart->contentNode) << "moved into the new content";
}

}  // namespace
