/*
 * Checks icon-and-count nodes, and the bar built from them, against sizes, positions and texts
 * worked out by hand. The fixture sets up the engine, the images and a small text table ahead of
 * the test body. Children are read by index and cast unchecked, so the tests rely on the icon
 * being added before its label.
 */
#include "ui/common/vqCounterNodes.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "testing/EngineHarness.h"
#include "tests/runtime/InstalledTables.h"
#include "tests/ui/common/ProgramResources.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class CounterNodes : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
    uicommontest::ProgramResources resources;
    // The unit put after a shortened count comes from this entry: 12345 reads 1.23万.
    runtime_test::InstalledTables tables{R"({"RscStrings": {"btntxt_common_wan": "万"}, "MsgStrings": {}})"};
};

TEST_F(CounterNodes, IconWithALargeCountBesideIt) {
    const cocos2d::ccColor3B red{200, 0, 0};
    cocos2d::CCLayer* node = CreateIconCountNode("ui/controls/comment/pinglun01.png", 12345, &red);
    ASSERT_NE(node, nullptr);
    // The 48-pixel icon at 1.5 x 30 = 45; the gap 8 x its scale; "1.23万" is 4 x 15 + 30 wide, 36 high.
    const float scale = 45.0f / 48;
    EXPECT_EQ(node->getContentSize(), CCSize(45 + 8 * scale + 90, 45));
    auto* label = static_cast<cocos2d::CCLabelTTF*>(node->getChildren()->objectAtIndex(1));
    EXPECT_STREQ(label->getString(), "1.23万");
    // The label is centred on the taller icon: (45 - 36) / 2 = 4.5.
    EXPECT_EQ(label->getPosition(), CCPoint(45 + 8 * scale, 4.5f));
    EXPECT_EQ(label->getColor().r, 200);

    // A count of zero adds no label, leaving the bare icon.
    cocos2d::CCLayer* bare = CreateIconCountNode("ui/controls/comment/pinglun01.png", 0, nullptr);
    EXPECT_EQ(bare->getContentSize(), CCSize(45, 45));
    EXPECT_EQ(bare->getChildrenCount(), 1u);
    EXPECT_EQ(CreateIconCountNode("ui/controls/comment/none.png", 3, nullptr), nullptr);
}

TEST_F(CounterNodes, CommentBarLaysItsItemsOutInOrder) {
    // No item bits still gives a bar, empty and of zero size.
    EXPECT_EQ(CreateCommentBar(0, 5, 5, 5, {0, 0, 0})->getContentSize(), CCSize(0, 0));

    cocos2d::CCLayerColor* bar = CreateCommentBar(0xF | 0x80, 1, 2, 3, {0, 0, 0});
    ASSERT_EQ(bar->getChildrenCount(), 4u);
    // Comment, collect, like, share; 60 apart at design scale 1. Each counted item is 45 + 7.5 + 15 wide.
    const float counted = 45 + 8 * 45.0f / 48 + 15;
    // Counted items are 67.5 wide, so these are 0, 127.5, 255 and 382.5.
    const float xs[] = {0, counted + 60, 2 * (counted + 60), 3 * (counted + 60)};
    for (unsigned i = 0; i < 4; ++i) {
        auto* item = static_cast<cocos2d::CCNode*>(bar->getChildren()->objectAtIndex(i));
        EXPECT_FLOAT_EQ(item->getPositionX(), xs[i]) << i;
    }
    // The share item has no count and is only its 45-wide icon: 202.5 + 45 + 180 = 427.5.
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 3 * counted + 45 + 3 * 60);
    // The liked thumb.
    auto* like = static_cast<cocos2d::CCNode*>(bar->getChildren()->objectAtIndex(2));
    auto* thumb = static_cast<cocos2d::CCSprite*>(like->getChildren()->objectAtIndex(0));
    EXPECT_EQ(thumb->getTexture(), cocos2d::CCSprite::create("ui/controls/comment/zan04.png")->getTexture());
    auto* count = static_cast<cocos2d::CCLabelTTF*>(like->getChildren()->objectAtIndex(1));
    EXPECT_STREQ(count->getString(), "3");
}

}  // namespace
