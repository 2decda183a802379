/*
 * Runs the live room and its full-screen player together, from entering a lesson to coming back.
 * The room keeps owning the state: its video, control bar and overlay move into the player and
 * return, and status text, retry delay and settings are read from the room in both places. Tests
 * enter a room, wait until the picture shows, go to full screen, and then watch the recorded
 * player calls. Those records pile up, so they are cleared before a step whose calls are to be
 * told apart from earlier ones.
 */
#include "features/live/vqLiveFullScreenScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveBarrage.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveLivingScene.h"
#include "engine/core/CCSprite.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/features/live/LiveRoomScreenFixture.h"

namespace {

using namespace live_room_test;
using vqLiveVideoV2::vqLiveFullScreenScene;

// Adds the way into full screen to the room fixture. The helpers use EXPECT and return a value, so
// a test has to assert on the returned player before using it.
class FullScreenPlayer : public LiveRoom {
protected:
    // The room's full-screen button, and the player once it is on the screen.
    vqLiveFullScreenScene* goFullScreen(vqLiveLivingScene* room) {
        room->onFullScreenButton();
        // The director changes scenes at the next frame, so the player's parent can be compared
        // with the running scene after this step.
        harness.step();
        vqLiveFullScreenScene* player = room->fullScreen();
        EXPECT_NE(nullptr, player);
        // EXPECT does not stop the function, so a missing player must not be followed here.
        if (player) {
            EXPECT_EQ(player->getParent(), cocos2d::CCDirector::sharedDirector()->getRunningScene());
        }
        return player;
    }
    // Asks for a direct child, so a control that still hangs in one of the room's panels does not
    // count.
    bool inPlayer(vqLiveFullScreenScene* player, cocos2d::CCNode* node) {
        return node && node->getParent() == player;
    }
    // A button that is not found reads as hidden. An expectation of false therefore also passes
    // when the name is missing from the bar.
    bool barButtonShown(vqLiveLivingScene* room, const char* name) {
        CLCBase* button = room->controlBar()->FindByName(name);
        return button && button->isVisible();
    }
};

TEST_F(FullScreenPlayer, TheRoomLendsItsPictureBarAndOverlayAndTakesThemBack) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // Kept to prove at the end that the video goes back to the very same parent node.
    cocos2d::CCNode* roomPicture = room->video()->getParent();
    EXPECT_TRUE(barButtonShown(room, "Button_103"));
    EXPECT_FALSE(barButtonShown(room, "Button_43"));
    players.calls.clear();

    vqLiveFullScreenScene* player = goFullScreen(room);
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(inPlayer(player, room->video()));
    EXPECT_TRUE(inPlayer(player, room->controlBar()));
    EXPECT_FLOAT_EQ(player->getContentSize().width, room->video()->getContentSize().width);
    // The picture keeps its shape in the middle of the player.
    const float pictureHeight = room->video()->getContentSize().height;
    EXPECT_LT(pictureHeight, player->getContentSize().height);
    // Equal gaps above and below: with a player 600 high and a picture 400 high the picture's Y
    // would be 100, and 2 * 100 + 400 gives 600 again. One unit is left for rounding.
    EXPECT_NEAR(player->getContentSize().height, 2 * room->video()->getPositionY() + pictureHeight, 1);
    EXPECT_FLOAT_EQ(player->getContentSize().width, room->controlBar()->getContentSize().width);
    EXPECT_TRUE(barButtonShown(room, "Button_43"));
    EXPECT_FALSE(barButtonShown(room, "Button_103"));
    ASSERT_TRUE(opened("rtmp://live.example/app/L1_sd")) << "full screen plays the stream at once";
    EXPECT_TRUE(players.Called("live values 30 80"));

    // A press on the picture hides the bar, a second shows it again.
    const cocos2d::CCSize size = player->getContentSize();
    // The point lies a quarter of the way across at half height, on the picture and not at its
    // centre.
    const cocos2d::CCPoint middle(size.width / 4, size.height / 2);
    // The bar may be shown or hidden by now, so the loop expects the opposite of what it finds
    // first and then the starting state.
    const bool barShown = room->controlBar()->isVisible();
    for (bool shown : {!barShown, barShown}) {
        harness.tap(middle);
        harness.step();
        EXPECT_EQ(shown, room->controlBar()->isVisible());
    }

    // A screen pushed over the player: the picture stops and comes back where it was.
    const cocos2d::CCPoint placed = room->video()->getPosition();
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    // The stream has to be closed before the scene is popped; otherwise the check for an open
    // stream below could be met by the one that never stopped.
    ASSERT_TRUE(harness.stepUntil([&] { return !players.state.opened; }));
    players.calls.clear();
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(opened("rtmp://live.example/app/L1_sd"));
    EXPECT_TRUE(inPlayer(player, room->video()));
    EXPECT_FLOAT_EQ(placed.y, room->video()->getPosition().y);

    // The back key returns to the room, which plays the picture in its own panel again.
    players.calls.clear();
    player->keyBackClicked();
    // Both conditions are awaited, because the checks that follow need the player gone and the
    // room back as the running scene.
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen() == nullptr && room->isRunning(); }));
    EXPECT_EQ(roomPicture, room->video()->getParent());
    EXPECT_EQ(room->FindControl("Panel_video"), room->controlBar()->getParent());
    EXPECT_TRUE(barButtonShown(room, "Button_103"));
    ASSERT_TRUE(opened("rtmp://live.example/app/L1_sd"));
    ASSERT_TRUE(pictureShown(room));
}

// The bar lies over the picture: its buttons take the taps, not the picture under them.
TEST_F(FullScreenPlayer, TheControlBarsButtonsTakeTheirTapsInTheWindowAndInFullScreen) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // An ASSERT inside the lambda ends just the lambda, not the test. The button's centre is
    // turned into world coordinates at the time of the tap, so the same helper works wherever the
    // bar hangs, in the room or in the player.
    auto tapOn = [&](const char* name) {
        CLCBase* button = room->controlBar()->FindByName(name);
        ASSERT_NE(nullptr, button) << name;
        const cocos2d::CCSize size = button->getContentSize();
        harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    };
    cocos2d::CCNode* panel = room->FindControl("Panel_video");
    const cocos2d::CCSize size = panel->getContentSize();
    // Taps the picture away from the bar's buttons; the test goes on only if the bar is visible
    // afterwards, since hidden buttons could not take the taps.
    harness.tap(panel->convertToWorldSpace(cocos2d::CCPoint(size.width / 4, size.height * 0.6f)));
    harness.step();
    ASSERT_TRUE(room->controlBar()->isVisible());
    tapOn("Button_110");
    EXPECT_TRUE(room->controlBar()->FindByName("Image_111")->isVisible()) << "the quality list opens";
    EXPECT_TRUE(room->controlBar()->isVisible());
    // Read before the tap, so the test asks for a change and does not depend on which value the
    // setting starts with.
    const bool shown = room->settings().showBarrage;
    tapOn("CheckBox_109");
    EXPECT_NE(shown, room->settings().showBarrage);
    tapOn("Button_103");
    ASSERT_NE(nullptr, room->fullScreen());
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen()->isRunning(); }));
    const bool fullShown = room->settings().showFullScreenBarrage;
    // The same check box now changes the other setting: showBarrage belongs to the window,
    // showFullScreenBarrage to the player.
    tapOn("CheckBox_109");
    EXPECT_NE(fullShown, room->settings().showFullScreenBarrage);
    tapOn("Button_43");
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen() == nullptr && room->isRunning(); }));
}

TEST_F(FullScreenPlayer, ARecordedBroadcastStartsAtTheServersPointAndPausesAtItsEnd) {
    // The recording began 30 s ago and ends in 75 s. After the 60 s spent in the room it stands at
    // 30 + 60 = 90 s, the point sought below, and 75 - 60 = 15 s remain, which fit in the 20 s
    // allowed for reaching the end.
    vqLiveLivingScene* room = enter(LessonReply(kNow - 30, kNow + 75, true));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // A minute in the room, then full screen 90 s after the begin.
    harness.advance(60);
    players.calls.clear();
    vqLiveFullScreenScene* player = goFullScreen(room);
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(opened("https://cdn.example/rec.mp4"));
    EXPECT_FALSE(players.Called("live values 30 80")) << "a recording is not opened as a live stream";
    ASSERT_TRUE(harness.stepUntil([&] { return players.Called("seek 90"); }));
    // Its end passes in full screen.
    players.calls.clear();
    ASSERT_TRUE(advanceUntil([&] { return room->statusText() == "ended"; }, 20));
    EXPECT_TRUE(players.Called("pause"));
    EXPECT_TRUE(inPlayer(player, room->controlBar()));
    // Time goes on well past the end, so a delayed attempt to open the recording again would show
    // up in the calls.
    harness.advance(40);
    EXPECT_FALSE(players.Called("open https://cdn.example/rec.mp4")) << "an ended broadcast is not replayed";
}

TEST_F(FullScreenPlayer, ABrokenStreamIsRetriedAfterGrowingDelaysAndAStoppedOneEnds) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    vqLiveFullScreenScene* player = goFullScreen(room);
    ASSERT_NE(nullptr, player);
    // Waits for a playing picture with no delay pending, so that the series below begins at its
    // first value.
    ASSERT_TRUE(harness.stepUntil([&] { return players.frames > 0 && room->retryDelay() == 0; }));
    // The delay grows by five seconds with every failure in a row. The wrapper is needed because a
    // fatal failure inside the helper would return from the helper alone and let the loop run on.
    for (int32_t delay : {5, 10, 15}) {
        ASSERT_NO_FATAL_FAILURE(expectRetriedAfter(room, delay));
    }
    ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == 0; })) << "a start resets the delay";
    EXPECT_EQ("", room->statusText());

    // The lesson is stopped before the error arrives: the same event that led to a retry above
    // must now lead to the ended state.
    room->stopLesson();
    room->onVideoEvent(CLCVideo::kEventError, room->video(), nullptr, nullptr);
    EXPECT_EQ("ended", room->statusText());
    EXPECT_FALSE(room->isWaitingSpriteShown()) << "no turning picture for a lesson that ended";
    players.calls.clear();
    // Forty seconds exceed the longest delay seen above, 15, so a retry still waiting would have
    // opened the stream by now.
    harness.advance(40);
    EXPECT_FALSE(players.Called("open rtmp://live.example/app/L1_sd"));
}

TEST_F(FullScreenPlayer, FullScreenHasItsOwnBulletSwitchAndReportsTheTimeWatched) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // The window's switch and the lane count are taken before full screen, as the values to
    // compare with later.
    const bool windowShows = room->settings().showBarrage;
    const int roomLanes = hub->barrage().laneCount();
    vqLiveFullScreenScene* player = goFullScreen(room);
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(pictureShown(room));
    // Emptied so that the first record found afterwards is one written in full screen.
    watchLog.records.clear();
    harness.advance(10.5f);
    ASSERT_FALSE(watchLog.records.empty()) << "seconds watched in full screen are reported";
    EXPECT_NE(std::string::npos, watchLog.records[0].find(R"("ViewType":1)")) << watchLog.records[0];

    // The comments fly over the whole player, which is taller than the room's video panel.
    EXPECT_GT(hub->barrage().laneCount(), roomLanes);
    ASSERT_TRUE(room->settings().showFullScreenBarrage);
    room->onBarrageCheck();
    EXPECT_FALSE(room->settings().showFullScreenBarrage);
    EXPECT_EQ(windowShows, room->settings().showBarrage) << "the window's switch stays";
    // Leaves in two stages, first from the player to the room, then from the room itself, with
    // frames in between for each change of scene. The next room is a new object, so a switch it
    // finds turned off was kept outside the old one.
    player->keyBackClicked();
    harness.steps(2);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);

    vqLiveLivingScene* next = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, next);
    EXPECT_FALSE(next->settings().showFullScreenBarrage) << "found again in the next room";
    EXPECT_EQ(windowShows, next->settings().showBarrage);
}

TEST_F(FullScreenPlayer, AStoppedLessonHasNoFullScreen) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // With the lesson stopped, the button answers with a message box and no player is created.
    room->stopLesson();
    room->onFullScreenButton();
    harness.step();
    EXPECT_EQ(nullptr, room->fullScreen());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@livevideo_living_ended", dialogs.boxes.back().text);
}

TEST_F(LiveRoomChatting, TheChatAndTheViewerCountGoOnInFullScreen) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false, kNow, chatFields()));
    ASSERT_NE(nullptr, room);
    // The chat must be logged in before full screen opens; the test is about an existing
    // connection carrying on, not about making one.
    ASSERT_TRUE(until([&] { return room->chat() && room->chat()->IsLoggedIn(); }));
    ASSERT_TRUE(pictureShown(room));
    room->onFullScreenButton();
    ASSERT_TRUE(until([&] { return room->fullScreen() && room->fullScreen()->isRunning(); }));
    // Requests were already sent from the room, so a larger number than this one shows that the
    // asking went on in the player.
    const int asked = sentAsks();
    pass(10.5f);
    ASSERT_TRUE(until([&] { return sentAsks() > asked; })) << "the count is asked from full screen";
    sendServerLine("`user_count=23");
    ASSERT_TRUE(until([&] { return room->viewerCount() == 23; }));
    // The stop arrives over the chat while the player is on the screen, and the room's state still
    // follows it.
    sendServerLine("`stop");
    ASSERT_TRUE(until([&] { return room->isStopped(); }));
    EXPECT_EQ("ended", room->statusText());
}

// While the stream is tried again the turning picture stands in the middle of the picture and the
// overlay's text below it, in the room and in full screen: neither covers the other.
TEST_F(FullScreenPlayer, TheTurningPictureAndTheOverlaysTextCoverNeitherEachOther) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // Makes the player report an error, which starts the first retry delay of 5 s and with it the
    // turning picture.
    players.state.error = true;
    ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == 5; }));
    cocos2d::CCNode* text = room->FindControl("describe01");
    cocos2d::CCNode* spinner = room->waitingSprite();
    ASSERT_TRUE(text && spinner && room->isWaitingSpriteShown());
    // Takes the area to measure against, the video panel or the whole player. The text and the
    // turning picture are the same two nodes both times, measured anew in screen coordinates at
    // each call.
    const auto expectApart = [&](cocos2d::CCNode* surface, const char* where) {
        const cocos2d::CCRect area = live_test::ScreenBox(surface);
        const cocos2d::CCRect turning = live_test::ScreenBox(spinner);
        // An empty box covers nothing, so without this check a picture of no size would pass the
        // overlap test below.
        EXPECT_GT(turning.size.width, 0) << where;
        EXPECT_NEAR(turning.getMidX(), area.getMidX(), 1) << where;
        EXPECT_NEAR(turning.getMidY(), area.getMidY(), 1) << where;
        EXPECT_NEAR(live_test::ScreenBox(text).getMidX(), area.getMidX(), 1) << where;
        EXPECT_FALSE(live_test::CoverEachOther(text, spinner)) << where;
        // Y grows upwards, so the text is below when its top edge is under the turning picture's
        // bottom edge.
        EXPECT_LT(live_test::ScreenBox(text).getMaxY(), turning.getMinY()) << where << ": the text is below";
    };
    expectApart(room->FindControl("Panel_video"), "in the room");
    vqLiveFullScreenScene* player = goFullScreen(room);
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(room->isWaitingSpriteShown());
    expectApart(player, "in full screen");
}

// With the shipped texts the bar's full-screen buttons hold their titles, and no button of the bar covers
// another, in the room and in full screen.
TEST_F(FullScreenPlayer, TheBarsButtonsHoldTheirTitlesAndStandApart) {
    // Installed before the room is entered, so that the room is built with the real captions,
    // whose lengths matter here.
    installTextTables(live_test::ShippedTextTables().c_str());
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    live_test::ExpectBarButtonFits(room->controlBar(), "Button_103", "Full screen",
                                   {"Button_110", "CheckBox_109"});
    ASSERT_NE(nullptr, goFullScreen(room));
    // The bar swaps Button_103 for Button_43 in full screen, so the longer title is measured
    // against the same two neighbours.
    live_test::ExpectBarButtonFits(room->controlBar(), "Button_43", "Exit full screen",
                                   {"Button_110", "CheckBox_109"});
}

}  // namespace
