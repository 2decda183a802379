/*
 * Checks the size, placement and tap handling of a labelled check box, and the blink timing of a
 * text cursor. Make builds a switch, hooks its events to the fixture's recorder and runs one
 * frame, after which a test reads positions or taps. The switch sits at the scene's origin, so tap
 * coordinates can be read as positions inside it.
 */
#include "ui/widgets/CSwitchNode.h"

#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/CCCursor.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class SwitchTest : public UiSceneTest {
protected:
    CSwitchNode* Make(bool rightSide, float width) {
        CSwitchNode* node = CSwitchNode::create();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(node->InitWithText("Remember me", 48, {0, 0, 0}, rightSide, width));
        node->SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        scene->addChild(node);
        harness.step();
        return node;
    }
    Answers answers;
};

TEST_F(SwitchTest, WidthZeroFitsBoxLabelAndGaps) {
    CSwitchNode* node = Make(false, 0);
    // Integer division gives 9, not 9.6, so the three gaps add 27 to the width.
    const float gap = 48 / 5;
    // The content size leaves out the node's own scale, so the shown width is the product of the
    // two.
    const float box = node->GetCheckBox()->getContentSize().width * node->GetCheckBox()->getScaleX();
    EXPECT_GT(box, 0) << "the box shows at its picture's size";
    EXPECT_FLOAT_EQ(node->getContentSize().width, 3 * gap + box + node->GetLabel()->getContentSize().width);
    EXPECT_FLOAT_EQ(node->GetCheckBox()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(node->GetLabel()->getPositionX(), box + gap);
}

TEST_F(SwitchTest, GivenWidthPutsTheBoxFlushRight) {
    CSwitchNode* node = Make(true, 600);
    const float box = node->GetCheckBox()->getContentSize().width * node->GetCheckBox()->getScaleX();
    EXPECT_FLOAT_EQ(node->getContentSize().width, 600);
    EXPECT_FLOAT_EQ(node->GetCheckBox()->getPositionX(), 600 - 48 / 5 - box);
    EXPECT_FLOAT_EQ(node->GetLabel()->getPositionX(), 0);
}

TEST_F(SwitchTest, TapInsideTogglesAndReportsOutsideDoesNothing) {
    CSwitchNode* node = Make(false, 600);
    harness.tap(CCPoint(300, node->getContentSize().height / 2));
    EXPECT_TRUE(node->IsChecked());
    EXPECT_EQ(answers.ids, std::vector<int>{0});
    // With a width of 600, x = 700 is past the right edge; the state must stay checked.
    harness.tap(CCPoint(700, 5));
    EXPECT_TRUE(node->IsChecked());
    harness.tap(CCPoint(10, 5));
    EXPECT_FALSE(node->IsChecked());
    EXPECT_EQ(answers.ids.size(), 2u);
}

TEST_F(SwitchTest, CursorBlinksFourHundredOnSixHundredOff) {
    CCCursor* cursor = CCCursor::create();
    scene->addChild(cursor);
    harness.step();
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_EQ(cursor->getOpacity(), 255);
    // Uneven frames: the phases follow the clock, not the frame count.
    const struct {
        // Time since the previous check. The totals run 250, 399, 400, 700, 999, 1000, 1400: the
        // cursor goes off at exactly 400, on again at 1000 and off at 1400.
        int ms;
        bool shown;
    } steps[] = {{250, true}, {149, true}, {1, false}, {300, false}, {299, false}, {1, true}, {400, false}};
    for (const auto& step : steps) {
        advanceMs(step.ms);
        EXPECT_EQ(cursor->IsShown(), step.shown) << step.ms;
    }
}

}  // namespace
