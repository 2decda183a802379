/*
 * Shows the pop-up menu with one, two or three items and checks its layout, its answer and that
 * the scene beneath runs again once it closes. Caller is the callback target: it keeps each index
 * it receives and the scene running at that moment, so a test can tell how often the menu answered
 * and whether it had gone by then.
 */
#include "features/live/vqLivePopMenuScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "tests/features/live/LiveFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::vqLivePopMenuScene;

namespace {

class Caller : public cocos2d::CCObject {
public:
    void OnChosen(vqLivePopMenuScene*, int index) {
        chosen.push_back(index);
        runningAtAnswer = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    }
    std::vector<int> chosen;
    cocos2d::CCScene* runningAtAnswer = nullptr;
};

class LiveCreateMenu : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        below = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    }
    bool open(std::vector<std::string> items, const char* title = nullptr) {
        const bool shown =
            vqLivePopMenuScene::show(&caller, livemenu_selector(Caller::OnChosen), items, title);
        harness.step();
        return shown;
    }
    cocos2d::CCScene* running() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }

    Caller caller;
    cocos2d::CCScene* below = nullptr;
};

// A single item is refused: show returns false and the running scene stays in place.
TEST_F(LiveCreateMenu, OneItemShowsNothing) {
    EXPECT_FALSE(open({"@livevideo_newitem_course"}));
    EXPECT_EQ(below, running());
}

TEST_F(LiveCreateMenu, AThirdItemStandsAStepBeyondTheSecondAndTheMenuGrows) {
    ASSERT_TRUE(open({"Series", "Course"}, "Make"));
    const float twoHeight = named("Image_96")->getContentSize().height;
    const float twoTitle = named("Label_97")->getPositionY();
    // The distance between the two items, measured on the two-item menu, is the yardstick: a third
    // item must stand one such step past the second, and the background height and the title must
    // shift by the same amount.
    const float step = named("Button_course")->getPositionY() - named("Button_meeting")->getPositionY();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    ASSERT_TRUE(open({"Series", "Course", "Meeting"}, "Make"));
    cocos2d::CCNode* panel = named("Image_96");
    std::vector<CLCButton*> buttons;
    for (unsigned int i = 0; i < panel->getChildrenCount(); ++i) {
        // The third button is found by walking the panel's children and skipping other widgets, so
        // the indexes below rely on child order.
        if (CLCButton* button = dynamic_cast<CLCButton*>(panel->getChildren()->objectAtIndex(i)))
            buttons.push_back(button);
    }
    ASSERT_EQ(3u, buttons.size());
    EXPECT_EQ("Meeting", buttons[2]->title);
    EXPECT_FLOAT_EQ(buttons[1]->getPositionY() + step, buttons[2]->getPositionY());
    EXPECT_FLOAT_EQ(twoHeight + step, panel->getContentSize().height);
    EXPECT_FLOAT_EQ(twoTitle + step, named("Label_97")->getPositionY());

    // The third item answers 2, after the menu is gone.
    click(buttons[2]);
    harness.step();
    EXPECT_EQ(std::vector<int>{2}, caller.chosen);
    EXPECT_EQ(below, caller.runningAtAnswer);
}

TEST_F(LiveCreateMenu, ATapOnAnItemAnswersOnceAndBesideThemNothing) {
    ASSERT_TRUE(open({"Series", "Course"}));
    tap("Button_meeting");
    harness.steps(3);
    // Button_meeting is the first item whatever its title, here "Series", so it answers 0. The
    // extra frames would let a second answer show up.
    EXPECT_EQ(std::vector<int>{0}, caller.chosen);
    EXPECT_EQ(below, running());

    ASSERT_TRUE(open({"Series", "Course"}));
    // High above the menu's background.
    harness.tap(cocos2d::CCPoint(540, 1800));
    harness.steps(3);
    // The list still holds only the first tap's 0: a tap beside the items closes the menu without
    // calling back.
    EXPECT_EQ(std::vector<int>{0}, caller.chosen);
    EXPECT_EQ(below, running());
}

}  // namespace
