/*
 * Checks the sizes that separators, colour spacers and layout holders take when they are built.
 * The screen scale comes from the fake app, so a test sets it before it creates a control. The
 * holder test adds its holder to the scene and builds it twice, to show that a repeated build
 * leaves a single consistent result.
 */
#include "ui/widgets/base/CLCEmpty.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/base/CLCLayoutHolder.h"

#include <gtest/gtest.h>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class SpacerTest : public UiSceneTest {
protected:
    vqtest::FakeScreenApp app;
};

TEST_F(SpacerTest, ASeparatorOfNoHeightIsTwoDesignUnitsAndAtLeastOnePixel) {
    // A height close to zero counts as none and gives 2 * designScale, raised to 1 if smaller: 0.4
    // gives 0.8 and so 1, while 2 gives 4 even for a height of 0.05. A real height such as 3 is
    // kept as it is, without scaling.
    struct Case {
        float designScale;
        float height;
        float expected;
    } cases[] = {{0.4f, 0, 1}, {1, 0, 2}, {2, 0.05f, 4}, {0.4f, 3, 3}};
    for (const Case& c : cases) {
        app.designScale = c.designScale;
        cocos2d::CCArray* list = cocos2d::CCArray::create();
        CLCEmpty* separator = CLCEmpty::AddSeparator(list, c.height, {1, 2, 3});
        ASSERT_NE(separator, nullptr);
        ASSERT_EQ(list->count(), 1u);
        EXPECT_TRUE(separator->built);
        EXPECT_FLOAT_EQ(separator->getContentSize().height, c.expected) << c.designScale << " " << c.height;
        EXPECT_EQ(separator->getOpacity(), 255);
        EXPECT_EQ(separator->getColor().b, 3);
    }
}

TEST_F(SpacerTest, AColourSpacerReadsItsTypeFromTheItem) {
    CLCColorEmpty* spacer = CLCColorEmpty::create();
    EXPECT_EQ(spacer->typeCode, 0);
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":70})"));
    ASSERT_TRUE(spacer->InitFromJson(&item, 0));
    EXPECT_EQ(spacer->typeCode, 70);
    EXPECT_EQ(CLCEmpty::create()->typeCode, CLCEmpty::kTypeCode);
}

TEST_F(SpacerTest, AHolderShowsItsNodeInsideTheCommonBuild) {
    CLCLayoutHolder* holder = CLCLayoutHolder::create();
    holder->layoutWidth = 300;
    holder->tbBorderGap = 5;
    CCNode* held = CCNode::create();
    held->setContentSize(CCSize(80, 30));
    holder->SetHeldNode(held);
    scene->addChild(holder);
    ASSERT_TRUE(holder->Build());
    ASSERT_TRUE(holder->Build());  // a second build shows the same node again
    ASSERT_NE(holder->contentNode, nullptr);
    EXPECT_EQ(held->getParent(), holder->contentNode);
    EXPECT_EQ(holder->contentNode->getContentSize(), CCSize(80, 30));
    // The width is the holder's own layoutWidth, but the height follows the held node: 30 plus a
    // gap of 5 above and below is 40. The content therefore starts at y = 5.
    EXPECT_EQ(holder->getContentSize(), CCSize(300, 40));
    EXPECT_EQ(holder->contentNode->getPosition(), CCPoint(0, 5));

    CLCLayoutHolder* empty = CLCLayoutHolder::create();
    ASSERT_TRUE(empty->Build());
    EXPECT_EQ(empty->contentNode->getContentSize(), CCSize(0, 0));
}

}  // namespace
