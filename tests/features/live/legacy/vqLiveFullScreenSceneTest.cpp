/*
 * Moves a live room's picture into the full-screen player and back, with real taps, and checks
 * what goes along. The room keeps a single video and a single control bar, which change parents
 * between the room and the player, so the tests compare parents rather than contents. A fake
 * player records its calls; clearing that record before a step shows whether the stream was opened
 * again after it. The same helpers are laid over a plain room and a chat room by a template, and
 * the control bar must be showing before its buttons can be tapped.
 */
#include "features/live/legacy/vqLiveFullScreenScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveLivingScene.h"
#include "features/live/vqLiveBarrage.h"
#include "tests/features/live/legacy/LegacyLiveRoomFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace legacy_room_test;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

// The call the fake player records when the room's stream is opened; finding it after calls were
// cleared proves a fresh start.
constexpr const char* kStream = "open rtmp://live.example/app/L1_hd";

// Taps as a user makes them: at the control's middle on the screen.
template <class Room>
class TappedPlayer : public Room {
protected:
    void tapOn(CCNode* node) {
        ASSERT_NE(nullptr, node);
        const CCSize size = node->getContentSize();
        // The base class depends on the template parameter, so its members are found only through
        // this->.
        this->harness.tap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
        this->harness.steps(2);
    }
    void tapBar(vqLiveLivingScene* room, const char* name) { tapOn(room->controlBar()->FindByName(name)); }
    // A button that is missing counts as not shown. Just the button's own flag is read, so the
    // answer does not depend on the bar being up.
    bool barButtonShown(vqLiveLivingScene* room, const char* name) {
        CLCBase* button = room->controlBar()->FindByName(name);
        return button && button->isVisible();
    }
    // A press on the picture, away from the bar's buttons, until the bar shows.
    void showBar(vqLiveLivingScene* room, CCNode* surface) {
        const CCSize size = surface->getContentSize();
        // A quarter across and a little above the middle, as y counts upward from the bottom.
        const CCPoint point = surface->convertToWorldSpace(CCPoint(size.width / 4, size.height * 0.6f));
        // No press is made when the bar is already up, since a press would hide it. The second
        // round covers a first press that left it hidden.
        for (int i = 0; i < 2 && !room->controlBar()->isVisible(); ++i) {
            this->harness.tap(point);
            this->harness.step();
        }
        ASSERT_TRUE(room->controlBar()->isVisible());
    }
    // Brings up the bar, presses its full-screen button and waits until the player is the running
    // scene, as a pushed scene starts on a later frame. The result may be null, so callers assert
    // on it.
    vqLiveVideoV2::vqLiveFullScreenScene* goFullScreen(vqLiveLivingScene* room) {
        showBar(room, room->FindControl("Panel_video"));
        tapBar(room, "Button_103");
        vqLiveVideoV2::vqLiveFullScreenScene* player = room->fullScreen();
        EXPECT_NE(nullptr, player);
        if (player) {
            EXPECT_TRUE(this->harness.stepUntil([&] { return player->isRunning(); }));
        }
        return player;
    }
};

using LegacyFullScreen = TappedPlayer<LegacyLiveRoom>;
using LegacyFullScreenChat = TappedPlayer<LegacyLiveRoomChat>;

TEST_F(LegacyFullScreen, TheBarsButtonsTakeThePictureToFullScreenWhereItIsRetriedAndBackAgain) {
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); }));
    // Remembered before the move, to prove later that the picture returns to this very parent.
    CCNode* roomPicture = room->video()->getParent();
    showBar(room, room->FindControl("Panel_video"));
    EXPECT_TRUE(barButtonShown(room, "Button_103"));
    EXPECT_FALSE(barButtonShown(room, "Button_43"));
    players.calls.clear();

    vqLiveVideoV2::vqLiveFullScreenScene* player = goFullScreen(room);
    ASSERT_NE(nullptr, player);
    // The room's own video and bar are moved into the player, not copied, so the room's accessors
    // still reach them.
    EXPECT_EQ(player, room->video()->getParent());
    EXPECT_EQ(player, room->controlBar()->getParent());
    EXPECT_FLOAT_EQ(player->getContentSize().width, room->video()->getContentSize().width);
    EXPECT_FLOAT_EQ(player->getContentSize().width, room->controlBar()->getContentSize().width);
    EXPECT_TRUE(barButtonShown(room, "Button_43"));
    EXPECT_FALSE(barButtonShown(room, "Button_103"));
    EXPECT_NE(player, room->FindControl("bg")->getParent()) << "this design lends no overlay";
    ASSERT_TRUE(harness.stepUntil([&] { return players.Called(kStream); })) << "plays the stream at once";

    // A press on the picture hides the bar, a second shows it again.
    const CCPoint middle(player->getContentSize().width / 4, player->getContentSize().height / 2);
    // The bar is up after the button was pressed, so the first tap must hide it and the second
    // bring it back.
    for (bool shown : {false, true}) {
        harness.tap(middle);
        harness.step();
        EXPECT_EQ(shown, room->controlBar()->isVisible());
    }

    // The room's growing retries go on while the player is shown.
    ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); }));
    players.state.error = true;
    ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == 5; }));
    // The error is lifted once the delay stands at 5 s, so the coming retry meets a healthy
    // player.
    players.state.error = false;
    players.calls.clear();
    // 4.5 s falls short of the 5 s delay; one second more makes 5.5 s and must have triggered the
    // retry.
    harness.advance(4.5f);
    EXPECT_FALSE(players.Called(kStream)) << "not before 5 s";
    harness.advance(1);
    EXPECT_TRUE(players.Called(kStream));

    players.calls.clear();
    tapBar(room, "Button_43");
    // Both conditions are needed: the room may have let go of the player before its own scene runs
    // again.
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen() == nullptr && room->isRunning(); }));
    EXPECT_EQ(roomPicture, room->video()->getParent());
    EXPECT_EQ(room->FindControl("Panel_video"), room->controlBar()->getParent());
    EXPECT_TRUE(barButtonShown(room, "Button_103"));
    EXPECT_FALSE(barButtonShown(room, "Button_43"));
    EXPECT_TRUE(harness.stepUntil([&] { return players.Called(kStream); })) << "the room plays it again";
}

TEST_F(LegacyFullScreen, TheBackKeyLeavesFullScreenAndAStoppedLessonHasNone) {
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    vqLiveVideoV2::vqLiveFullScreenScene* player = goFullScreen(room);
    ASSERT_NE(nullptr, player);
    player->keyBackClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen() == nullptr && room->isRunning(); }));
    room->stopLesson();
    showBar(room, room->FindControl("Panel_video"));
    // With the lesson stopped, the same button must do nothing: no player appears and the room
    // stays the running scene.
    tapBar(room, "Button_103");
    EXPECT_EQ(nullptr, room->fullScreen());
    EXPECT_TRUE(room->isRunning());
}

// Chat lines fly over the full-screen picture and the viewer count follows the room's server.
TEST_F(LegacyFullScreenChat, TheChatAndItsBulletCommentsGoOnInFullScreen) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    showBar(room, room->FindControl("Panel_video"));
    // Bullet comments are switched on in the room first, since the test checks that they carry on
    // in the player.
    tapOn(room->controlBar()->FindByName("CheckBox_109"));
    ASSERT_TRUE(room->showsBarrage());
    vqLiveVideoV2::vqLiveFullScreenScene* player = goFullScreen(room);
    ASSERT_NE(nullptr, player);
    sendUserRecord(51, "look here", "Ann", 9);
    ASSERT_TRUE(until([&] { return endsWith(lastLine(room), "Ann:look here"); }));
    ASSERT_FALSE(hub->barrage().comments().empty());
    // The chat list writes "Ann:look here" while the flying comment has a space after the colon,
    // so the two texts are checked separately.
    EXPECT_EQ("Ann: look here", hub->barrage().comments().back().text);
    CCNode* flying = hub->barrage().comments().back().label;
    ASSERT_NE(nullptr, flying);
    bool overPlayer = false;
    // Climbs from the comment's label through its parents; meeting the player on the way proves
    // that the label is drawn inside it.
    for (CCNode* node = flying; node && !overPlayer; node = node->getParent())
        overPlayer = node == player;
    EXPECT_TRUE(overPlayer) << "the comments fly over the full-screen picture";
    sendServerLine("`user_count=21");
    EXPECT_TRUE(until([&] { return room->viewerCount() == 21; }));
}

// The first design's layout gives the bar the same room: with the shipped texts its full-screen buttons
// hold their titles and cover no other control, in the room and in full screen.
TEST_F(LegacyFullScreen, TheBarsButtonsHoldTheirTitlesAndStandApart) {
    // The tables go in before the room is entered, so that its buttons are measured with the real
    // titles.
    installTextTables(live_test::ShippedTextTables().c_str());
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); }));
    showBar(room, room->FindControl("Panel_video"));
    live_test::ExpectBarButtonFits(room->controlBar(), "Button_103", "Full screen",
                                   {"Button_110", "CheckBox_109"});
    ASSERT_NE(nullptr, goFullScreen(room));
    // The bar now sits in the player, so the press that reveals it has to land on the player and
    // not on the room's video panel.
    showBar(room, room->fullScreen());
    live_test::ExpectBarButtonFits(room->controlBar(), "Button_43", "Exit full screen",
                                   {"Button_110", "CheckBox_109"});
}

}  // namespace
