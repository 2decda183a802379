/*
 * Checks how a framed label sizes itself from its text and how its inner label follows.
 */
#include "ui/layers/CFrameLabel.h"

#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

TEST(FrameLabel, EmptyTextGivesFontSizePlusMargins) {
    vqtest::EngineHarness harness;
    CFrameLabel* frame = CFrameLabel::create();
    ASSERT_TRUE(frame->InitWithText("", {255, 255, 255}, {0, 0, 0}, 0, 30, 500));
    // A margin of 0 becomes 16, so the height is 30 + 32 = 62.
    EXPECT_EQ(frame->getContentSize(), CCSize(500, 30 + 2 * 16));
    EXPECT_EQ(frame->GetLabel()->getPosition(), CCPoint(16, 16));
}

TEST(FrameLabel, LongTextWrapsInsideTheMarginsAndTheLabelFollowsResizes) {
    vqtest::EngineHarness harness;
    CFrameLabel* frame = CFrameLabel::create();
    ASSERT_TRUE(frame->InitWithText(std::string(200, 'w').c_str(), {255, 255, 255}, {0, 0, 0}, 10, 30, 500));
    EXPECT_LE(frame->GetLabel()->getContentSize().width, 480);
    EXPECT_GT(frame->getContentSize().height, 3 * 30);
    frame->setContentSize(CCSize(600, 300));
    // The margin of 10 comes off both sides: 600 - 20 by 300 - 20.
    EXPECT_EQ(frame->GetLabel()->getContentSize(), CCSize(580, 280));
}

}  // namespace
