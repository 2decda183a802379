/*
 * Exercises the free functions that show and hide the waiting box, together with the single
 * current box they keep. Showing a second box replaces the first, and the spinner's angle is
 * handed on so that its turn does not jump. A box released along with its parent also stops being
 * the current one. While shown, the box swallows taps across the whole screen, not just over
 * itself.
 */
#include "ui/layers/CWaitMsg.h"

#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

int CountWaitingBoxes(CCNode* parent) {
    int count = 0;
    // The child array can be null for a node without children, and the loop below dereferences it.
    if (!parent->getChildren())
        return 0;
    for (cocos2d::CCObject* child : *parent->getChildren())
        count += dynamic_cast<CWaitMsg*>(child) != nullptr;
    return count;
}

class WaitingBox : public UiSceneTest {
protected:
    // The current box is shared between tests, so it is hidden while this test's scene still
    // exists.
    void TearDown() override {
        HideWaitingBox();
        UiSceneTest::TearDown();
    }
};

TEST_F(WaitingBox, ShowingTwiceLeavesOneBoxAndTheSpinnerContinuesItsTurn) {
    ASSERT_TRUE(ShowWaitingBox(nullptr, nullptr, kWhite, kBlack));
    // A quarter of a second at sixty frames a second, which is 45 of the 360 degrees.
    harness.steps(15);  // an eighth of a two-second turn
    const float angle = GetCurrentWaitingBox()->GetSpinner()->getRotation();
    EXPECT_GT(angle, 0);

    ASSERT_TRUE(ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack));
    harness.step();
    EXPECT_EQ(CountWaitingBoxes(scene), 1);
    // The shared angle keeps the value taken when the first box was replaced, while the new
    // spinner has already moved on from it by a frame.
    EXPECT_FLOAT_EQ(GetSharedSpinnerAngle(), angle);
    EXPECT_GT(GetCurrentWaitingBox()->GetSpinner()->getRotation(), angle);
}

TEST_F(WaitingBox, SpinnerAloneWhenTheTextIsEmptyOrAMissingKey) {
    for (const char* text : {"", "@no_such_key", static_cast<const char*>(nullptr)}) {
        ASSERT_TRUE(ShowWaitingBox(nullptr, text, kWhite, kBlack));
        CWaitMsg* box = GetCurrentWaitingBox();
        // Without a label the box is the spinner plus a 60-point margin on each side, and the
        // spinner is its one child.
        EXPECT_EQ(box->getContentSize(), CCSize(kSpinnerSize + 120, kSpinnerSize + 120))
            << (text ? text : "null");
        EXPECT_EQ(box->getChildrenCount(), 1u);
    }
}

TEST_F(WaitingBox, TextGrowsTheBoxBelowTheSpinnerAndTheBoxIsCentred) {
    ASSERT_TRUE(ShowWaitingBox(nullptr, "Loading", kWhite, kBlack));
    CWaitMsg* box = GetCurrentWaitingBox();
    ASSERT_EQ(box->getChildrenCount(), 2u);
    const CCSize size = box->getContentSize();
    EXPECT_GT(size.height, kSpinnerSize + 120 + 40);
    // The position is the lower-left corner: a box 400 wide would stand at x = (1080 - 400) / 2 =
    // 340.
    EXPECT_EQ(box->getPosition(), CCPoint((1080 - size.width) / 2, (1920 - size.height) / 2));
    EXPECT_EQ(box->getZOrder(), 200);
    // The spinner sits above the label, with a 60-point margin at the top.
    EXPECT_FLOAT_EQ(box->GetSpinner()->getPositionY() + kSpinnerSize / 2.0f + 60, size.height);
}

TEST_F(WaitingBox, HideIsSafeWithoutABoxAndAfterItsParentWasReleased) {
    HideWaitingBox();
    EXPECT_EQ(GetCurrentWaitingBox(), nullptr);

    CCNode* screen = CCNode::create();
    screen->setContentSize(CCSize(400, 400));
    scene->addChild(screen);
    ASSERT_TRUE(ShowWaitingBox(screen, nullptr, kWhite, kBlack));
    screen->removeFromParent();
    harness.step();  // the screen and its box are released
    EXPECT_EQ(GetCurrentWaitingBox(), nullptr);
    HideWaitingBox();
}

TEST_F(WaitingBox, MissingSpinnerPictureShowsNothing) {
    cocos2d::CCFileUtils::purgeFileUtils();
    EXPECT_FALSE(ShowWaitingBox(nullptr, "Loading", kWhite, kBlack));
    EXPECT_EQ(GetCurrentWaitingBox(), nullptr);
    EXPECT_EQ(CountWaitingBoxes(scene), 0);
}

TEST_F(WaitingBox, BlocksTapsWhileShown) {
    TapCounter counter;
    AddFullScreenButton(&counter);
    harness.step();

    ASSERT_TRUE(ShowWaitingBox(nullptr, nullptr, kWhite, kBlack));
    // Touch priorities run lowest first in cocos2d, so a negative one puts the box ahead of
    // ordinary buttons.
    EXPECT_EQ(GetCurrentWaitingBox()->getTouchPriority(), -210);
    harness.step();
    harness.tap(CCPoint(10, 10));  // far from the box itself
    harness.step();
    EXPECT_EQ(counter.taps, 0);

    HideWaitingBox();
    harness.step();
    harness.tap(CCPoint(10, 10));
    harness.step();
    // A count of exactly 1 shows that the earlier tap was swallowed, not merely delivered late.
    EXPECT_EQ(counter.taps, 1);
}

}  // namespace
