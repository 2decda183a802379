/*
 * Tests a toast message: where it drifts to, how it fades, when it leaves the scene and reports
 * that, and that it neither shows empty text nor takes taps. The Show helper wires each toast to a
 * GoneCounter before showing it, and the tests then move time on with advanceMs and look at the
 * toast between steps.
 */
#include "ui/layers/CAutoClearMsg.h"

#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Positions are those of the box's lower left corner. Centred is (1000 - 200) / 2 = 400 and (2000
// - 100) / 2 = 950; direction 2 ends at 2000 + 100 / 2 = 2050. An unknown direction gives (0, 0).
TEST(ToastEnd, PositionFollowsTheDirection) {
    const CCSize box(200, 100);
    const CCSize scene(1000, 2000);
    struct Case {
        int direction;
        CCPoint end;
    } cases[] = {
        {0, {400, 950}},   // stays centred
        {1, {-100, 950}},  // half past the left edge
        {2, {400, 2050}},  // past the top edge
        {3, {1100, 950}},  // past the right edge
        {4, {400, -50}},   // half past the bottom edge
        {7, {0, 0}},      {-1, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAutoClearMsg::EndPosition(c.direction, box, scene), c.end) << "direction " << c.direction;
}

// Keeps the id of each event in order, so a test sees both which event came and how often.
class GoneCounter : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

class Toast : public UiSceneTest {
protected:
    // Gives null when ShowMsg refuses the text.
    CAutoClearMsg* Show(const char* text, int direction, float seconds) {
        CAutoClearMsg* toast = CAutoClearMsg::create();
        toast->SetHandler(&gone, event_selector(GoneCounter::OnEvent), nullptr);
        return toast->ShowMsg(text, direction, seconds, kWhite, kBlack) ? toast : nullptr;
    }
    bool OnScene(CCNode* node) { return node->getParent() == scene; }

    GoneCounter gone;
};

TEST_F(Toast, DriftsPastTheTopAndFiresGoneOnce) {
    CAutoClearMsg* toast = Show("Saved", 2, 4);
    ASSERT_NE(toast, nullptr);
    // The toast leaves the scene during this test and is still read afterwards, so the test holds
    // a reference of its own until the release at the end.
    toast->retain();
    const CCSize size = toast->getContentSize();
    EXPECT_EQ(toast->getPosition(), CCPoint((1080 - size.width) / 2, (1920 - size.height) / 2));

    // 3.9 of the 4 seconds: the toast is nearly at its end point but still on the scene. The next
    // five steps take it past the end.
    for (int i = 0; i < 39; ++i)
        advanceMs(100);
    EXPECT_TRUE(OnScene(toast));
    EXPECT_TRUE(gone.ids.empty());
    EXPECT_NEAR(toast->getPositionY(), 1920 + size.height / 2, 0.03 * 1920);
    EXPECT_NEAR(toast->getPositionX(), (1080 - size.width) / 2, 0.5);

    for (int i = 0; i < 5; ++i)
        advanceMs(100);
    EXPECT_FALSE(OnScene(toast));
    EXPECT_EQ(gone.ids, std::vector<int>{1});
    toast->release();
}

// The toast keeps its full look for the first half of its time, so that its text is read white on dark, and
// then the text fades with the box.
TEST_F(Toast, StaysCentredKeepsItsLookForHalfItsTimeThenTheTextFadesWithTheBox) {
    CAutoClearMsg* toast = Show("Saved", 0, 2);
    ASSERT_NE(toast, nullptr);
    const CCPoint start = toast->getPosition();
    auto* label = static_cast<cocos2d::CCLabelTTF*>(toast->getChildren()->objectAtIndex(0));
    advanceMs(900);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(toast->getOpacity(), 200);
    // 1.5 of 2 seconds is halfway through the fade, so 255 is down to about 127 and 200 to about
    // 100.
    advanceMs(600);
    EXPECT_EQ(toast->getPosition(), start);
    EXPECT_NEAR(label->getOpacity(), 127, 2);
    EXPECT_NEAR(toast->getOpacity(), 100, 3);
}

TEST_F(Toast, EmptyTextShowsNothing) {
    const unsigned int before = scene->getChildrenCount();
    EXPECT_EQ(Show("", 2, 4), nullptr);
    // A key without a text counts as empty too.
    EXPECT_EQ(Show("@no_such_key", 2, 4), nullptr);
    EXPECT_FALSE(ShowAutoClearToast(nullptr, 2, 4, kWhite, kBlack));
    EXPECT_EQ(scene->getChildrenCount(), before);
}

TEST_F(Toast, LongTextWrapsWithinThreeQuartersOfTheScene) {
    CAutoClearMsg* toast = Show(std::string(300, 'w').c_str(), 0, 4);
    ASSERT_NE(toast, nullptr);
    auto* label = static_cast<cocos2d::CCLabelTTF*>(toast->getChildren()->objectAtIndex(0));
    // 0.75 * 1080 is 810. The text has no spaces, so it must also break inside a word.
    EXPECT_LE(label->getContentSize().width, 0.75f * 1080);
    EXPECT_GT(label->getContentSize().height, 2 * 35.0f);
}

TEST_F(Toast, DoesNotBlockTaps) {
    TapCounter counter;
    AddFullScreenButton(&counter);
    ASSERT_TRUE(ShowAutoClearToast("Saved", 0, 4, kWhite, kBlack));
    harness.step();
    // The centre of the scene, where a toast of direction 0 stands over the button.
    harness.tap(CCPoint(540, 960));
    harness.step();
    EXPECT_EQ(counter.taps, 1);
}

}  // namespace
