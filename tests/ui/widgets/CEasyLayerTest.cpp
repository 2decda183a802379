/*
 * Fills a 600 x 800 CEasyLayer line by line and checks where its items land. AddText and AddWidget
 * collect the items of the current line; NewLine places them, draws an optional frame and moves
 * the cursor down. Positions are therefore read after NewLine, and the cursor's old height is
 * saved before it.
 */
#include "ui/widgets/CEasyLayer.h"

#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "testing/EngineHarness.h"
#include "ui/layers/CCLayerRound.h"

#include <gtest/gtest.h>

namespace {

class EasyLayerTest : public ::testing::Test {
protected:
    EasyLayerTest() {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        layer = CEasyLayer::create();
        layer->InitWithSize(cocos2d::CCSize(600, 800));
        scene->addChild(layer);
        harness.step();
    }
    cocos2d::CCLabelTTF* LastLabel() {
        cocos2d::CCArray* children = layer->getChildren();
        // Searches backwards, so the newest label is found even if another kind of child was added
        // after it.
        for (int i = static_cast<int>(children->count()) - 1; i >= 0; --i)
            if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i)))
                return label;
        return nullptr;
    }

    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = nullptr;
    CEasyLayer* layer = nullptr;
};

TEST_F(EasyLayerTest, TextsFlowWrapAndAlignBetweenTheMargins) {
    EXPECT_FLOAT_EQ(layer->cursor.x, 40);
    // A margin of 40 on each side: the cursor starts at 800 - 40 = 760, and the inner width is 600
    // - 80 = 520.
    EXPECT_FLOAT_EQ(layer->cursor.y, 760);
    ASSERT_TRUE(layer->AddText(std::string(200, 'w').c_str(), CEasyLayer::kLeft));
    cocos2d::CCLabelTTF* wide = LastLabel();
    EXPECT_FLOAT_EQ(wide->getContentSize().width, 520) << "a text wider than the inner width wraps";
    layer->NewLine(0, 0, false);
    EXPECT_FLOAT_EQ(wide->getPosition().x, 40);

    ASSERT_TRUE(layer->AddText("ab", CEasyLayer::kLeft));
    cocos2d::CCLabelTTF* first = LastLabel();
    ASSERT_TRUE(layer->AddText("cd", CEasyLayer::kLeft));
    cocos2d::CCLabelTTF* second = LastLabel();
    ASSERT_TRUE(layer->AddText("right", CEasyLayer::kRight));
    cocos2d::CCLabelTTF* right = LastLabel();
    ASSERT_TRUE(layer->AddText("mid", CEasyLayer::kCentre));
    cocos2d::CCLabelTTF* centred = LastLabel();
    const float top = layer->cursor.y;
    layer->NewLine(0, 0, false);
    EXPECT_FLOAT_EQ(second->getPosition().x, 40 + first->getContentSize().width + 20) << "the item gap follows";
    // The right margin's edge: 600 - 40.
    EXPECT_FLOAT_EQ(right->getPosition().x + right->getContentSize().width, 560);
    // Centred in the whole inner width; the items at the left and right don't shift it.
    EXPECT_FLOAT_EQ(centred->getPosition().x, (520 - centred->getContentSize().width) / 2 + 40);
    EXPECT_FLOAT_EQ(layer->cursor.x, 40);
    // The line's height and a line gap of 20 come off the cursor.
    EXPECT_FLOAT_EQ(layer->cursor.y, top - first->getContentSize().height - 20);

    const float before = layer->cursor.y;
    layer->NewLine(7, 0, false);
    EXPECT_FLOAT_EQ(layer->cursor.y, before - 7) << "an empty line only adds the gap";
}

TEST_F(EasyLayerTest, FramesGoBehindTheLineAndTouchesReachOnlyWidgets) {
    ASSERT_TRUE(layer->AddText("framed", CEasyLayer::kLeft));
    const float top = layer->cursor.y;
    const unsigned before = layer->getChildrenCount();
    layer->NewLine(0, CEasyLayer::kLineFrame, false);
    ASSERT_EQ(layer->getChildrenCount(), before + 1);
    // Just one child was added, so the last one is the frame.
    auto* frame = dynamic_cast<CCLayerRound*>(layer->getChildren()->lastObject());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->m_bFilled) << "an outline";
    EXPECT_EQ(frame->getColor().r, 128);
    // The cursor already stands 20 below the line; adding that back gives the line's bottom and so
    // its height.
    const float height = top - (layer->cursor.y + 20);
    // The frame reaches 16 beyond the line at each side: 40 - 16 = 24 from the layer's edges, and
    // 2 x 16 = 32 taller than the line.
    EXPECT_FLOAT_EQ(frame->getContentSize().width, 600 - 2 * 24);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, height + 32);
    EXPECT_FLOAT_EQ(frame->getPosition().y, top - height - 16);
    EXPECT_LT(frame->getZOrder(), 10) << "below the items";

    ASSERT_TRUE(layer->AddText("filled", CEasyLayer::kLeft));
    layer->NewLine(0, CEasyLayer::kLineFrame, true);
    auto* filled = dynamic_cast<CCLayerRound*>(layer->getChildren()->lastObject());
    ASSERT_NE(filled, nullptr);
    EXPECT_TRUE(filled->m_bFilled);
    EXPECT_TRUE(filled->m_bBordered);
    EXPECT_EQ(filled->getColor().r, 255);
    EXPECT_EQ(filled->m_borderColor.r, 128);

    cocos2d::ui::Button* button = cocos2d::ui::Button::create();
    button->setSize(cocos2d::CCSize(100, 50));
    button->setTouchEnabled(true);
    int presses = 0;
    struct Counter : cocos2d::CCObject {
        int* count;
        void OnTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
            // A tap also reports its begin; counting the end alone makes one tap one press.
            if (type == cocos2d::ui::TOUCH_EVENT_ENDED)
                ++*count;
        }
    } counter;
    counter.count = &presses;
    button->addTouchEventListener(&counter, toucheventselector(Counter::OnTouch));
    ASSERT_TRUE(layer->AddWidget(button));
    layer->NewLine(0, 0, false);
    harness.step();
    // Read after NewLine, which gives the button its place.
    const cocos2d::CCRect box = button->boundingBox();
    harness.tap(cocos2d::CCPoint(box.getMidX(), box.getMidY()));
    harness.step();
    EXPECT_EQ(presses, 1);
    harness.tap(cocos2d::CCPoint(500, 100));
    EXPECT_EQ(presses, 1);
}

}  // namespace
