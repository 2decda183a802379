/*
 * Drives the live room scene through scripted lesson replies and checks what the user and the
 * server would notice: the status text, the player's calls, dialogs, requests and reported watch
 * time. A test prepares a reply, `enter` opens the room on it, and the harness is then stepped
 * until the expected state appears. The rule functions, the server clock and the command parser
 * are checked on their own, without a scene. The recorders in the fixture outlive a single room,
 * so a loop over several rooms pops each scene, steps once and clears or counts around what
 * earlier rooms left behind. Lesson times are mainly offsets from `kNow`, which makes windows and
 * seek positions easy to trace.
 */
#include "features/live/vqLiveLivingScene.h"

#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/chat/public/vqLiveRoomClient.h"
#include "features/live/vqLiveRoomControl.h"
#include "features/live/vqLiveRoomRules.h"
#include "features/live/vqLiveRoomSettings.h"
#include "features/live/vqLiveVisitFlags.h"
#include "testing/AdvertModeApp.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingAds.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/features/chat/liveroom/LiveRoomFixture.h"
#include "tests/features/live/LiveTestServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/features/live/LiveRoomScreenFixture.h"

using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveLivingScene;

namespace {

using namespace live_room_test;

// Neither option ever offers the quality already in use. The lower option gives the lowest of the
// other two and the higher option the highest of them, so from low the lower option leads up to
// middle, and from high the higher option leads down to middle.
TEST(LiveRoomRules, QualityOptionsCycle) {
    using namespace vqLiveVideoV2;
    struct Case {
        int32_t from;
        int32_t lower;
        int32_t higher;
    } cases[] = {{kQualityMiddle, kQualityLow, kQualityHigh},
                 {kQualityLow, kQualityMiddle, kQualityHigh},
                 {kQualityHigh, kQualityLow, kQualityMiddle}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.lower, QualityAfterLowerOption(c.from)) << c.from;
        EXPECT_EQ(c.higher, QualityAfterHigherOption(c.from)) << c.from;
    }
}

TEST(LiveRoomRules, RetriesWaitLongerUpToHalfAMinute) {
    int32_t delay = 0;
    std::vector<int32_t> delays;
    // Each result is fed back in as the previous delay, starting from 0. The sixth round reaches
    // 30, and the two further rounds prove that the delay stays there instead of growing on.
    for (int i = 0; i < 8; ++i)
        delays.push_back(delay = vqLiveVideoV2::NextStreamRetryDelay(delay));
    EXPECT_EQ((std::vector<int32_t>{5, 10, 15, 20, 25, 30, 30, 30}), delays);
}

TEST(LiveRoomRules, ServerClockKeepsTheFractionOfEverySecond) {
    struct Case {
        std::vector<float> frames;
        int64_t least;
        int64_t most;
    } cases[] = {{{1.9f}, 1, 1},
                 {{1.9f, 0.2f}, 2, 2},
                 {{0.5f, 0.5f}, 0, 0},
                 {std::vector<float>(9, 0.25f), 2, 2},
                 // 100 s at 60 frames a second: no second is lost to the fractions.
                 {std::vector<float>(6000, 1.0f / 60), 99, 100},
                 {{-3.0f, 0.5f}, 0, 0}};
    for (const Case& c : cases) {
        vqLiveVideoV2::vqLiveServerClock clock;
        clock.set(kNow);
        for (float dt : c.frames)
            clock.advance(dt);
        // A range is compared rather than one value because 1/60 has no exact float form: 6000
        // such frames may add up to slightly less than 100 seconds, and 99 is then a correct
        // answer.
        EXPECT_GE(clock.now() - kNow, c.least) << c.frames.size();
        EXPECT_LE(clock.now() - kNow, c.most) << c.frames.size();
    }
    // Passing time alone does not make a server time: a clock that was never set stays unknown
    // however far it is advanced.
    vqLiveVideoV2::vqLiveServerClock unknown;
    unknown.advance(5);
    EXPECT_FALSE(unknown.known());
}

// A missing file and one that is not JSON both leave the defaults, with the window's comments off
// and the full screen's on. A readable file overrides both, and its unrelated key must still be
// there after a save.
TEST_F(LiveRoom, BulletCommentSettingsSurviveTheRoomAndBadFiles) {
    const std::string path = (harness.home().root() / "barrage.json").string();
    struct Case {
        const char* file;
        bool window;
        bool fullScreen;
    } cases[] = {{nullptr, false, true},
                 {"not json", false, true},
                 {R"({"IsShowBarrage":true,"IsShowFullScreenBarrage":false,"other":3})", true, false}};
    for (const Case& c : cases) {
        // The file of the previous case has to go first, or the case without a file would read
        // that one instead of finding nothing.
        std::remove(path.c_str());
        if (c.file) {
            ASSERT_TRUE(
                vq_write_file(path.c_str(), c.file, static_cast<int64_t>(std::string(c.file).size())));
        }
        vqLiveVideoV2::vqLiveRoomSettings settings;
        settings.load(path);
        EXPECT_EQ(c.window, settings.showBarrage) << (c.file ? c.file : "missing");
        EXPECT_EQ(c.fullScreen, settings.showFullScreenBarrage) << (c.file ? c.file : "missing");
    }
    // This part builds on the file the last case left on disk, with the window's switch on, the
    // full screen's off and the extra key. Reordering the cases would change what is loaded here.
    vqLiveVideoV2::vqLiveRoomSettings settings;
    settings.load(path);
    settings.showFullScreenBarrage = true;
    // No path is passed to the save: the settings write back to the file they were loaded from,
    // which the second object then reads.
    ASSERT_TRUE(settings.save());
    vqLiveVideoV2::vqLiveRoomSettings again;
    again.load(path);
    EXPECT_TRUE(again.showFullScreenBarrage);
    EXPECT_TRUE(again.showBarrage);
    // Saving keeps keys the settings do not know. Writing only the two switches would wipe
    // whatever else is stored in the same file.
    EXPECT_NE(std::string::npos, harness.home().readFile("barrage.json").find(R"("other":3)"));
}

TEST_F(LiveRoom, ALiveStreamPlaysAtOnceAndReportsPlayedTime) {
    // With no frame due, the player opens the stream but has no picture to give, which holds the
    // room in its loading state long enough to look at it.
    players.state.frameDue = false;
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(opened("rtmp://live.example/app/L1_sd"));
    EXPECT_TRUE(players.Called("live values 30 80"));
    EXPECT_EQ("loading", room->statusText());
    EXPECT_TRUE(room->isWaitingSpriteShown());
    // The first picture is what ends the loading state, not the successful opening: the status
    // text empties and the waiting sprite goes only after a frame has arrived.
    players.state.frameDue = true;
    ASSERT_TRUE(pictureShown(room));
    EXPECT_EQ("", room->statusText());
    EXPECT_FALSE(room->isWaitingSpriteShown());
    EXPECT_TRUE(players.Called("mono on"));
    harness.advance(10.5f);
    ASSERT_FALSE(watchLog.records.empty());
    EXPECT_NE(std::string::npos, watchLog.records[0].find(R"("VideoID":"L1","ViewIncrement":)"))
        << watchLog.records[0];
    EXPECT_NE(std::string::npos, watchLog.records[0].find(R"("ViewType":1)")) << watchLog.records[0];
    // Stopped by the server: the picture ends and no more time is reported.
    room->stopLesson();
    EXPECT_EQ("ended", room->statusText());
    // The count is taken after the stop, so a last report sent by the stop itself would be
    // allowed. What must not happen is a further report during the next 30 seconds.
    const size_t reported = watchLog.records.size();
    harness.advance(30);
    EXPECT_EQ(reported, watchLog.records.size());
}

// The failed reply does not close the room by itself. The message comes first, and the scene is
// left only when the user answers it with OK.
TEST_F(LiveRoom, ALessonThatCannotBeFoundClosesTheRoomOnOk) {
    vqLiveLivingScene* room = enter(R"({"c":500,"v":{}})");
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("@msg_livevideo_idnotfound", dialogs.boxes.back().text);
    // Remembered before the answer, because afterwards the only sign of the room having closed is
    // that a different scene is running.
    cocos2d::CCScene* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_NE(shown, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

// A lesson that is running but has an empty stream address is no error for the user: the room
// keeps asking for the lesson, shows no message and makes no player. Only the first ask may show
// the waiting box.
TEST_F(LiveRoom, ALessonWithoutAnAddressIsAskedAgainQuietly) {
    std::string reply = LessonReply(kNow - 60, kNow + 3600, false);
    reply.replace(reply.find("rtmp://live.example/app/L1"), std::string("rtmp://live.example/app/L1").size(),
                  "");
    vqLiveLivingScene* room = enter(reply);
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return lessonAsks() == 1 && !dialogs.waitingShown; }));
    // Taken once the first ask is complete and its box is gone. Comparing the total later also
    // catches a box that was shown and hidden again between two checks.
    const int boxes = dialogs.waitingShows;
    for (int asks : {2, 3}) {
        // Half a second more than the five-second pause between asks, so each pass of the loop
        // brings the next ask: the second, then the third.
        harness.advance(5.5f);
        ASSERT_TRUE(harness.stepUntil([&] { return lessonAsks() >= asks && !dialogs.waitingShown; })) << asks;
    }
    EXPECT_EQ(boxes, dialogs.waitingShows) << "the re-asks hold no waiting box";
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(0, players.made);
}

// The position comes from the server's time, not from when the user enters. A window open since
// 600 seconds plays at second 600, one that opens in 3 seconds is waited for, and one that closed
// 60 seconds ago is not opened at all.
TEST_F(LiveRoom, ARecordedBroadcastPlaysOnlyInsideItsWindowAtTheServersPoint) {
    struct Case {
        int64_t begin;
        int64_t end;
        const char* status;
        bool opensAtOnce;
    } cases[] = {{kNow - 600, kNow + 3600, "loading", true},
                 {kNow + 3, kNow + 3600, "waiting", false},
                 {kNow - 7200, kNow - 60, "ended", false}};
    for (const Case& c : cases) {
        // The recorded calls pile up over the rooms, and an opening left from the first case would
        // spoil the later checks that nothing was opened.
        players.calls.clear();
        players.state.frameDue = false;
        vqLiveLivingScene* room = enter(LessonReply(c.begin, c.end, true));
        ASSERT_NE(nullptr, room);
        // The window can be judged only once the server's time has arrived with the lesson reply,
        // so the status is read after that and one further step.
        ASSERT_TRUE(harness.stepUntil([&] { return room->serverTime() > 0; })) << c.status;
        harness.step();
        EXPECT_EQ(c.status, room->statusText());
        EXPECT_EQ(c.opensAtOnce, players.Called("open https://cdn.example/rec.mp4")) << c.status;
        players.state.frameDue = true;
        if (c.opensAtOnce) {
            ASSERT_TRUE(pictureShown(room));
            harness.steps(2);
            std::string calls;
            for (const std::string& call : players.calls)
                calls += call + "; ";
            EXPECT_TRUE(players.Called("seek 600")) << "entered 10 minutes after the start: " << calls;
        } else if (c.begin > kNow) {
            // The limit of 10 seconds is ample for a start 3 seconds ahead. Nothing is pressed
            // here: the room has to notice by itself that the window has opened.
            ASSERT_TRUE(advanceUntil([&] { return room->videoStarted(); }, 10)) << "starts by itself";
            EXPECT_GT(room->serverTime(), c.begin);
        } else {
            // Longer than the longest retry delay of 30 seconds, so a retry wrongly scheduled for
            // an ended broadcast would have shown itself by now.
            harness.advance(40);
            EXPECT_FALSE(players.Called("open https://cdn.example/rec.mp4"))
                << "an ended broadcast stays ended";
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// While the video check of a recording named by its resource name is outstanding, the picture area turns
// and says the lesson is loading, instead of standing black and empty.
TEST_F(LiveRoom, ARecordingBeingCheckedShowsItIsLoading) {
    vqtest::CannedReply check{
        200, "application/json",
        R"({"result":0,"data":[{"state":200,"uri":"https://cdn.example/hls/3f2ac1.m3u8"}]})"};
    // Holding the answer back freezes the room between the request and the reply. Without it the
    // check could finish before the loading state was looked at.
    check.holdUntilReleased = true;
    server.on("GET", "/rest/video/check.ashx", check);
    std::string reply = LessonReply(kNow - 600, kNow + 3600, true);
    const std::string canned = "https://cdn.example/rec.mp4";
    // The full address gives way to a bare file name. That is what sends the room to the video
    // check, since a complete network address is played directly.
    reply.replace(reply.find(canned), canned.size(), "3f2ac1.mp4");
    vqLiveLivingScene* room = enter(reply);
    ASSERT_NE(nullptr, room);
    // The request has to be on record first. Otherwise the loading text seen below could belong to
    // the time before the check was sent.
    ASSERT_TRUE(harness.stepUntil([&] {
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == "/rest/video/check.ashx")
                return true;
        return false;
    }));
    harness.steps(3);
    EXPECT_EQ(0, players.made);
    EXPECT_EQ("loading", room->statusText());
    EXPECT_TRUE(room->isWaitingSpriteShown());
    // Only now does the answer go out, and the stream opened is the one it names, not the name
    // from the lesson.
    server.release();
    EXPECT_TRUE(opened("https://cdn.example/hls/3f2ac1.m3u8"));
}

// A recording picked in the editor is named by its resource name: the video check gives its stream.
TEST_F(LiveRoom, ARecordingNamedByItsResourceNamePlaysTheStreamTheVideoCheckGives) {
    // The id asked for is the name without its extension, so "3f2ac1.mp4" and "3f2ac1" both ask
    // for "3f2ac1". State 2, or an answer with a local path, ends in "broken" with no player made.
    // A complete address skips the check, so the other address its check would give is never used.
    struct Case {
        const char* recording;
        const char* check;   // the video check's "data" element
        const char* asked;   // the video id asked for; empty: no check
        const char* opened;  // empty: nothing opened
    } cases[] = {
        {"3f2ac1.mp4", R"({"state":200,"uri":"https://cdn.example/hls/3f2ac1.m3u8"})", "3f2ac1",
         "https://cdn.example/hls/3f2ac1.m3u8"},
        {"3f2ac1", R"({"state":200,"uri":"https://cdn.example/hls/3f2ac1.m3u8"})", "3f2ac1",
         "https://cdn.example/hls/3f2ac1.m3u8"},
        {"3f2ac1.mp4", R"({"state":2,"uri":""})", "3f2ac1", ""},
        {"3f2ac1.mp4", R"({"state":200,"uri":"/etc/passwd"})", "3f2ac1", ""},
        {"https://cdn.example/rec.mp4", R"({"state":200,"uri":"https://other.example/x.m3u8"})", "",
         "https://cdn.example/rec.mp4"},
    };
    for (const Case& c : cases) {
        const std::string check = std::string(R"({"result":0,"data":[)") + c.check + "]}";
        server.on("GET", "/rest/video/check.ashx", vqtest::CannedReply{200, "application/json", check});
        // The server remembers the requests of the earlier rooms too. This index marks where the
        // requests of the present case begin.
        const size_t before = server.requests().size();
        players.calls.clear();
        std::string reply = LessonReply(kNow - 600, kNow + 3600, true);
        const std::string canned = "https://cdn.example/rec.mp4";
        reply.replace(reply.find(canned), canned.size(), c.recording);
        vqLiveLivingScene* room = enter(reply);
        ASSERT_NE(nullptr, room);
        if (*c.opened) {
            EXPECT_TRUE(opened(c.opened)) << c.recording << " " << c.check;
        } else {
            // Waiting for the final status comes first: a player count of zero read too early
            // would prove nothing, because the check might still be under way.
            ASSERT_TRUE(harness.stepUntil([&] { return room->statusText() == "broken"; })) << c.check;
            EXPECT_EQ(0, players.made) << c.check;
        }
        std::vector<std::string> asked;
        const std::vector<vqtest::RecordedRequest> requests = server.requests();
        for (size_t i = before; i < requests.size(); ++i)
            if (requests[i].path == "/rest/video/check.ashx")
                asked.push_back(requests[i].queryValue("video_id"));
        // Comparing whole lists also fixes the number of checks: exactly one for a resource name
        // and none for a complete address.
        EXPECT_EQ(*c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{}, asked)
            << c.recording;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        // The number of players made adds up over the rooms, so it goes back to zero here. The
        // openings of the first two cases would otherwise fail the zero checks of the third and
        // fourth.
        players.made = 0;
    }
}

// A recording whose video is still being converted is not played as it stands: the lesson and the
// recording are asked for again until the stream is ready, which then plays.
TEST_F(LiveRoom, ARecordingStillConvertingIsAskedForAgainUntilItsStreamIsReady) {
    // Atomic, so the handler may count on another thread than the one on which the test reads the
    // value.
    std::atomic<int> checks{0};
    server.on("GET", "/rest/video/check.ashx", [&](const vqtest::RecordedRequest&) {
        // The first check gets state 1 with no address, and each later one gets state 200 with the
        // stream.
        const bool ready = ++checks > 1;
        return vqtest::CannedReply{
            200, "application/json",
            ready ? R"({"result":0,"data":[{"state":200,"uri":"https://cdn.example/hls/3f2ac1.m3u8"}]})"
                  : R"({"result":0,"data":[{"state":1,"uri":""}]})"};
    });
    std::string reply = LessonReply(kNow - 600, kNow + 3600, true);
    const std::string canned = "https://cdn.example/rec.mp4";
    reply.replace(reply.find(canned), canned.size(), "3f2ac1.mp4");
    vqLiveLivingScene* room = enter(reply);
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return checks.load() == 1; }));
    const int asks = lessonAsks();
    // Frames pass until the room asks again (five seconds of the engine's clock).
    ASSERT_TRUE(harness.stepUntil([&] { return lessonAsks() > asks; })) << "the lesson is asked for again";
    EXPECT_EQ(0, players.made) << "nothing is opened while the video converts";
    // State 1 means try again later, unlike state 2, which ends in "broken". The room must not
    // show a failure while it is merely waiting.
    EXPECT_NE("broken", room->statusText());
    EXPECT_TRUE(opened("https://cdn.example/hls/3f2ac1.m3u8"));
    // One check for each time the lesson was read. A third would mean that the room goes on
    // checking although it already has its stream.
    EXPECT_EQ(2, checks.load());
}

// A series whose sub-lessons name different recordings: the next one's name is checked when it is played.
TEST_F(LiveRoom, ASeriesSubLessonsRecordingIsCheckedWhenTheSeriesMovesOn) {
    std::vector<std::string> asked;
    std::mutex askedLock;
    server.on("GET", "/rest/video/check.ashx", [&](const vqtest::RecordedRequest& request) {
        const std::string id = request.queryValue("video_id");
        // The handler appends to the list while the test may be on another thread, so each access
        // to it holds this lock, including the final comparison.
        std::lock_guard<std::mutex> hold(askedLock);
        asked.push_back(id);
        // The address is built from the id asked for, so the stream that gets opened tells which
        // recording was checked.
        return vqtest::CannedReply{
            200, "application/json",
            R"({"result":0,"data":[{"state":200,"uri":"https://cdn.example/hls/)" + id + R"(.m3u8"}]})"};
    });
    // Builds one entry of the series. Both entries share the same open time window, so the state
    // and the recording's name are what tells them apart: the current one has state 2, the next
    // one state 1.
    auto sub = [](int id, int state, const char* recording) {
        return R"({"sub_id":)" + std::to_string(id) + R"(,"basic_tag":{"id":"L1-)" + std::to_string(id) +
               R"(","live_state":)" + std::to_string(state) + R"(,"begin_t":)" + std::to_string(kNow - 600) +
               R"(,"end_t":)" + std::to_string(kNow + 3600) + R"(},"is_rec":1,"rec_url":")" + recording +
               R"("})";
    };
    std::string reply = LessonReply(kNow - 600, kNow + 3600, true);
    const std::string type = R"("live_type":1,)";
    // Turns the single lesson into a series by swapping its kind for 4 and adding the current
    // entry and the list in the same place. The trailing comma keeps the rest of the reply valid
    // JSON.
    reply.replace(reply.find(type), type.size(),
                  R"("live_type":4,"sub_current":)" + sub(1, 2, "a1.mp4") + R"(,"sub_live":[)" +
                      sub(1, 2, "a1.mp4") + "," + sub(2, 1, "b2.mp4") + "],");
    vqLiveLivingScene* room = enter(reply);
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(opened("https://cdn.example/hls/a1.m3u8")) << room->statusText();

    // The first sub-lesson is over: the room, back from another screen, plays the second one's stream.
    room->lesson()->subLive[0].liveState = 3;
    // Covering the room with an empty scene and uncovering it again makes it leave and enter, and
    // on entering it chooses the sub-lesson anew from the changed states.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    EXPECT_TRUE(opened("https://cdn.example/hls/b2.m3u8")) << room->statusText();
    std::lock_guard<std::mutex> hold(askedLock);
    // The order and the length both matter: the first name was checked once, and the second one
    // was checked after it, not a second time on the way.
    EXPECT_EQ((std::vector<std::string>{"a1", "b2"}), asked);
}

TEST_F(LiveRoom, ARecordedBroadcastPausesAtItsEnd) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 600, kNow + 5, true));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // Clears away the first opening, so that an opening found at the end of the test can only be a
    // retry.
    players.calls.clear();
    // The window closes 5 seconds after `kNow`, while the picture is playing, so it is the
    // advancing clock that ends the broadcast here and not a message from the server.
    ASSERT_TRUE(advanceUntil([&] { return room->statusText() == "ended"; }, 10));
    EXPECT_TRUE(players.Called("pause"));
    const size_t reported = watchLog.records.size();
    harness.advance(40);
    EXPECT_EQ(reported, watchLog.records.size()) << "no watch time after the end";
    EXPECT_FALSE(players.Called("open https://cdn.example/rec.mp4")) << "no retry past the end";
}

TEST_F(LiveRoom, ABrokenLiveStreamIsRetriedAfterGrowingDelays) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // The same steps as the retry rule gives, this time seen through the room. The second 30 shows
    // that the cap holds. A failure has to end the test at once, because each delay is derived
    // from the one before.
    for (int32_t delay : {5, 10, 15, 20, 25, 30, 30}) {
        ASSERT_NO_FATAL_FAILURE(expectRetriedAfter(room, delay));
    }
    ASSERT_TRUE(pictureShown(room));
    // A picture that plays again resets the delay to 0, so the next break would start over at 5
    // seconds rather than at 30.
    ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == 0; }));
    EXPECT_EQ("", room->statusText());
}

TEST_F(LiveRoom, AStreamThatCannotBeOpenedIsRetriedToo) {
    players.openSucceeds = false;
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    // A refused opening takes the same path as a stream that breaks while playing: it is shown as
    // broken and waits the first delay of 5 seconds.
    ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == 5; }));
    EXPECT_EQ("broken", room->statusText());
    players.openSucceeds = true;
    // Eight seconds cover the first delay of 5 but not a second one of 10, so the very next
    // attempt has to succeed.
    ASSERT_TRUE(advanceUntil([&] { return room->videoStarted(); }, 8));
}

TEST_F(LiveRoom, OnlyNetworkAddressesArePlayed) {
    // A local path, a file address and a script address each take the place of the stream's
    // address. The player count is not reset between the rooms, since none of them may make a
    // player.
    for (const char* address : {"/etc/passwd", "file:///tmp/a.mp4", "javascript:1"}) {
        std::string reply = LessonReply(kNow - 60, kNow + 3600, false);
        reply.replace(reply.find("rtmp://live.example/app/L1"),
                      std::string("rtmp://live.example/app/L1").size(), address);
        vqLiveLivingScene* room = enter(reply);
        ASSERT_NE(nullptr, room);
        ASSERT_TRUE(harness.stepUntil([&] { return !room->statusText().empty(); })) << address;
        EXPECT_EQ("broken", room->statusText()) << address;
        EXPECT_EQ(0, players.made) << address;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The room starts at middle quality. The lower option leads to "_ld" and then back to "_sd", the
// higher one to "_hd" and again to "_sd", and each change opens the stream afresh under the
// address with that ending.
TEST_F(LiveRoom, QualityRestartsALiveStreamAtItsAddress) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    struct Case {
        bool lowerOption;
        const char* opened;
    } cases[] = {{true, "_ld"}, {true, "_sd"}, {false, "_hd"}, {false, "_sd"}};
    for (const Case& c : cases) {
        players.calls.clear();
        c.lowerOption ? room->onQualityOption1() : room->onQualityOption2();
        // No step runs between the click and this check, so the new address has to be opened
        // within the click itself.
        EXPECT_TRUE(players.Called(std::string("open rtmp://live.example/app/L1") + c.opened)) << c.opened;
    }
    // After the stop the lower option leaves the quality at middle, whereas the higher one still
    // moves it to high. Only the quality is compared here, not what the player does.
    room->stopLesson();
    room->onQualityOption1();
    EXPECT_EQ(vqLiveVideoV2::kQualityMiddle, room->quality()) << "the lower option refuses after the stop";
    room->onQualityOption2();
    EXPECT_EQ(vqLiveVideoV2::kQualityHigh, room->quality());
}

TEST_F(LiveRoom, ThePictureAreaTogglesTheControlBarOnceAPictureWasShown) {
    players.state.frameDue = false;
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(opened("rtmp://live.example/app/L1_sd"));
    cocos2d::CCNode* panel = room->FindControl("Panel_video");
    ASSERT_NE(nullptr, panel);
    // The left half of the picture, away from the bar's buttons.
    const cocos2d::CCSize size = panel->getContentSize();
    // Taps are given in world coordinates, so the point inside the panel is converted first.
    const cocos2d::CCPoint inside =
        panel->convertToWorldSpace(cocos2d::CCPoint(size.width / 4, size.height * 0.6f));
    harness.tap(inside);
    EXPECT_FALSE(room->controlBar()->isVisible());
    players.state.frameDue = true;
    ASSERT_TRUE(pictureShown(room));
    // The tap before the first picture did not count as a toggle: the next one shows the bar and
    // the one after it hides it.
    for (bool shown : {true, false}) {
        harness.tap(inside);
        harness.step();
        EXPECT_EQ(shown, room->controlBar()->isVisible());
    }
}

// The limit is strict: exactly 300 seconds in the room leave the lists as they are, and 301 mark
// them for reloading. A stopped lesson marks them however short the visit was, here after 10
// seconds.
TEST_F(LiveRoom, LeavingAfterFiveMinutesOrAStopReloadsTheLists) {
    struct Case {
        float seconds;
        bool stop;
        bool dirty;
    } cases[] = {{300, false, false}, {301, false, true}, {10, true, true}};
    for (const Case& c : cases) {
        // The mark lives in the hub that all these rooms share, so the previous case's result has
        // to be taken back first.
        hub->listDirty = false;
        vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
        ASSERT_NE(nullptr, room);
        // Whole frames of a quarter second: the time sums up exactly.
        for (int i = 0; i < static_cast<int>(c.seconds * 4); ++i)
            harness.step(0.25f);
        if (c.stop)
            room->stopLesson();
        room->keyBackClicked();
        harness.step();
        EXPECT_EQ(c.dirty, hub->listDirty) << c.seconds;
    }
}

TEST_F(LiveRoom, TheSupervisorsStopSaysWhatTheServerAnswered) {
    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(true);
    hub->super = true;
    // Only a reply with code 200 counts as success. An error code and a body that is not JSON at
    // all both lead to the same failure text, so the supervisor gets an answer in either case.
    struct Case {
        const char* reply;
        const char* shown;
    } cases[] = {{R"({"c":200,"v":{}})", "@msg_livevideo_stopsuccess"},
                 {R"({"c":500,"v":{}})", "@msg_livevideo_stopfail"},
                 {"<html>error</html>", "@msg_livevideo_stopfail"}};
    for (const Case& c : cases) {
        answer("forbidStream", c.reply);
        vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
        ASSERT_NE(nullptr, room);
        ASSERT_TRUE(pictureShown(room));
        auto* stop = CLCBase::AsControl(room->FindControl("Button_off"));
        ASSERT_NE(nullptr, stop);
        EXPECT_TRUE(stop->isVisible());
        room->onStopLiveClicked();
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ("@msg_livevideo_isstop", dialogs.boxes.back().text);
        // The question and the result land in the same list. Counting before OK is pressed makes
        // the wait below end at the result and not at the question.
        const size_t boxes = dialogs.boxes.size();
        dialogs.press(vqtest::DialogAnswer::Ok);
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; })) << c.reply;
        EXPECT_EQ(c.shown, dialogs.boxes.back().text) << c.reply;
        bool sent = false;
        for (const live_test::LessonCall& call : recordedCalls())
            sent |= call.method == "forbidStream" && call.v.find("L1") != std::string::npos;
        EXPECT_TRUE(sent);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveRoom, AScreenPushedOverTheRoomStopsThePictureUntilTheRoomIsBack) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    // Either outcome will do: the player may be gone altogether or still exist with its stream
    // closed. What counts is that nothing plays under the other screen.
    ASSERT_TRUE(harness.stepUntil([&] { return players.live == 0 || !players.state.opened; }));
    // Cleared before the room comes back, so whatever is recorded from here on belongs to the
    // second opening.
    players.calls.clear();
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(opened("rtmp://live.example/app/L1_sd"));
    ASSERT_TRUE(harness.stepUntil([&] { return room->statusText().empty() && players.frames > 0; }));
}

TEST_F(LiveRoom, TheWindowsBulletSwitchIsFoundAgainInTheNextRoom) {
    // The first room finds the default, off, and switches it on. The second is a new scene, so it
    // can find the switch on only if the change was kept outside the first room.
    for (bool expected : {false, true}) {
        vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false));
        ASSERT_NE(nullptr, room);
        EXPECT_EQ(expected, room->settings().showBarrage);
        if (!expected)
            room->onBarrageCheck();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveRoom, EnteringAMeetingJoinsItsMembers) {
    answer("getmeeting", LessonReply(kNow - 60, kNow + 3600, false));
    // The record carries just an id and its kind. The kind decides that the details come from
    // "getmeeting" instead of the usual lesson request, and the answer set above supplies them in
    // the ordinary lesson form.
    vqLiveItemInfo* meeting = vqLiveItemInfo::create();
    meeting->id = "M1";
    meeting->liveType = vqLiveItemInfo::kMeeting;
    cocos2d::CCScene* scene = vqLiveLivingScene::scene(hub, meeting);
    ASSERT_NE(nullptr, scene);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    // Both requests must name the meeting, but their order is left open. The flags are rebuilt
    // from the full record of calls on every step.
    ASSERT_TRUE(harness.stepUntil([&] {
        bool asked = false, joined = false;
        for (const live_test::LessonCall& call : recordedCalls()) {
            asked |= call.method == "getmeeting" && call.v.find("M1") != std::string::npos;
            joined |= call.method == "addmeetinguser" && call.v.find("M1") != std::string::npos;
        }
        return asked && joined;
    }));
}

TEST_F(LiveRoom, TheWaitingAdvertShowsOnceAndOnlyWhereTheModeAndTheConfigurationHaveOne) {
    // Three things have to come together: a zone under the room's key, a mode that shows adverts
    // and a place for the slot. The first two decide whether "advert" is announced. If only the
    // place is missing, the room falls back to "waiting" and shows none.
    struct Case {
        bool keyedZone;
        bool modeShowsAdverts;
        bool slotView;
        const char* firstText;
        bool shown;
    } cases[] = {{false, true, true, "waiting", false},
                 {true, false, true, "waiting", false},
                 {true, true, false, "advert", false},
                 {true, true, true, "advert", true}};
    for (const Case& c : cases) {
        ads.keyedZones.clear();
        if (c.keyedZone)
            ads.keyedZones[vqLiveLivingScene::kWaitingAdZoneKey] = 9;
        advertApp.showsAdverts = c.modeShowsAdverts;
        ads.slotPlaces.clear();
        if (c.slotView)
            ads.slotPlaces[0] = 0;
        // A stream not there yet before the start: the room waits for it.
        players.openSucceeds = false;
        vqLiveLivingScene* room = enter(LessonReply(kNow + 60, kNow + 3600, false));
        ASSERT_NE(nullptr, room);
        // A delay above zero proves that the first opening has already failed, so the text read
        // next belongs to the waiting state and not to loading.
        ASSERT_TRUE(harness.stepUntil([&] { return !room->statusText().empty() && room->retryDelay() > 0; }));
        EXPECT_EQ(c.firstText, room->statusText()) << c.firstText << c.shown;
        cocos2d::CCNode* panel = room->FindControl("Panel_video");
        // Kept from before the advert appears, because the advert enlarges the panel and the
        // original height has to be compared at the end.
        const float height = panel->getContentSize().height;
        harness.advance(3.5f);
        EXPECT_EQ(c.shown, room->adNode() != nullptr) << c.keyedZone << c.modeShowsAdverts << c.slotView;
        EXPECT_EQ(c.shown ? "advert" : "waiting", room->statusText())
            << c.keyedZone << c.modeShowsAdverts << c.slotView;
        if (c.shown) {
            // While the advert shows, the panel takes a shape of three to two: its height becomes
            // its width divided by 1.5.
            EXPECT_NEAR(panel->getContentSize().width / 1.5f, panel->getContentSize().height, 0.5f);
            EXPECT_GT(panel->getContentSize().height, height);
            // The lesson starts: the advert goes and the panel has its size again.
            players.openSucceeds = true;
            // The room notices the stream only at its next retry. That is at most 30 seconds away,
            // so 40 are enough.
            ASSERT_TRUE(advanceUntil([&] { return room->videoStarted(); }, 40));
            EXPECT_EQ(nullptr, room->adNode());
            EXPECT_FLOAT_EQ(height, panel->getContentSize().height);
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveRoom, ARecordingWithAbsurdTimesNeverPlaysOutsideAWindow) {
    // Without a server time the room waits, even in a window that `kNow` would fall into. When the
    // end lies before the start, the passed end wins over the start still to come, so the text is
    // "ended" and not "waiting".
    struct Case {
        int64_t begin;
        int64_t end;
        int64_t timestamp;
        const char* status;
    } cases[] = {{kNow - 600, kNow + 600, 0, "waiting"},
                 {-5, -1, kNow, "ended"},
                 {kNow + 600, kNow - 600, kNow, "ended"},
                 {0, 0, -7, "waiting"}};
    for (const Case& c : cases) {
        players.calls.clear();
        vqLiveLivingScene* room = enter(LessonReply(c.begin, c.end, true, c.timestamp));
        ASSERT_NE(nullptr, room);
        ASSERT_TRUE(harness.stepUntil([&] { return !room->statusText().empty() && room->video(); }))
            << c.begin;
        // Twenty seconds must change nothing. In particular, a clock that never got a time must
        // not start running and drift into the window.
        harness.advance(20);
        EXPECT_EQ(c.status, room->statusText()) << c.begin << " " << c.end << " " << c.timestamp;
        EXPECT_FALSE(players.Called("open https://cdn.example/rec.mp4")) << c.begin << " " << c.end;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST(LiveRoomCommands, ServerLinesAreReadByTheirFirstCommand) {
    using vqLiveVideoV2::vqLiveRoomCommand;
    // A command needs the leading backtick, and only the first one in a line is read:
    // "`user_count=5 stop" gives the count 5 and no stop. A count of -1 means that no number was
    // given, which is also the result for one too large to hold, so it is not cut down to some
    // wrong figure.
    struct Case {
        const char* line;
        vqLiveRoomCommand::Kind kind;
        int32_t count;
    } cases[] = {{"`user_count=17", vqLiveRoomCommand::kUserCount, 17},
                 {"`user_count=", vqLiveRoomCommand::kUserCount, -1},
                 {"`user_count=12345678901234567890", vqLiveRoomCommand::kUserCount, -1},
                 {"`user_count=5 stop", vqLiveRoomCommand::kUserCount, 5},
                 {"`user_list=[1,2]", vqLiveRoomCommand::kUserList, -1},
                 {"`pause", vqLiveRoomCommand::kPause, -1},
                 {"`continue", vqLiveRoomCommand::kContinue, -1},
                 {"`stop now", vqLiveRoomCommand::kStop, -1},
                 {"stop", vqLiveRoomCommand::kNone, -1},
                 {"", vqLiveRoomCommand::kNone, -1}};
    for (const Case& c : cases) {
        const vqLiveRoomCommand command = vqLiveVideoV2::ParseRoomCommand(c.line);
        EXPECT_EQ(c.kind, command.kind) << c.line;
        EXPECT_EQ(c.count, command.count) << c.line;
    }
}

TEST_F(LiveRoomChatting, OnlyTheServersOwnLinesCommandTheRoom) {
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false, kNow, chatFields()));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(until([&] { return room->chat() && room->chat()->IsLoggedIn(); }));
    // The count is asked for once the room is entered.
    pass(4);
    ASSERT_TRUE(until([&] { return sentAsks() >= 1; }));
    // Each case that changes nothing is followed by a count line: once that count shows, the case was read.
    struct Case {
        bool fromServer;
        const char* line;
        int32_t count;  // -1: the line changes no count
        bool stops;
    } cases[] = {
        {true, "`user_count=17", 17, false},    {true, "`user_count=12345678901234567890", -1, false},
        {false, "`user_count=99", -1, false},   {false, "`stop", -1, false},
        {true, "`user_count=5 stop", 5, false}, {true, "`stop", -1, true}};
    // Starts far above the counts in the cases and rises with each use, to 1001, 1002 and 1003, so
    // a marker cannot be mistaken for a count from a case or for an earlier marker.
    int32_t marker = 1000;
    for (const Case& c : cases) {
        // The same commands arrive as the server's line or as an ordinary chat line. From a chat
        // member they must have no effect, or anyone in the room could stop the lesson.
        c.fromServer ? sendServerLine(c.line) : sendChatLine(c.line, "");
        if (c.stops) {
            ASSERT_TRUE(until([&] { return room->isStopped(); })) << c.line;
            EXPECT_EQ("ended", room->statusText());
            // No marker follows a stop, as the stop itself is visible. This has to be the last
            // case, because the others expect a room that is not stopped.
            continue;
        }
        if (c.count < 0) {
            ++marker;
            sendServerLine(("`user_count=" + std::to_string(marker)).c_str());
        }
        const int32_t shown = c.count < 0 ? marker : c.count;
        ASSERT_TRUE(until([&] { return room->viewerCount() == shown; })) << c.line;
        EXPECT_FALSE(room->isStopped()) << c.line;
    }
    // After the first ask the count is asked every ten seconds.
    const int asked = sentAsks();
    // Half a second more than the interval. The last case has stopped the lesson, so this also
    // shows that the asking continues after a stop.
    pass(10.5f);
    ASSERT_TRUE(until([&] { return sentAsks() >= asked + 1; }));
}

// The reply carries the same chat fields as in the test above, so it is the running broadcaster
// alone that keeps the room from connecting. The picture still plays, and the viewer count stays
// at 0 because nobody is asked for it.
TEST_F(LiveRoomChatting, TheHostsBroadcasterOnThisComputerKeepsTheRoomOffTheChat) {
    platform.liveStreamerRunning = true;
    vqLiveLivingScene* room = enter(LessonReply(kNow - 60, kNow + 3600, false, kNow, chatFields()));
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(pictureShown(room));
    // Longer than the 4 seconds after which the chatting room had been given time to ask for its
    // count, so a late connection would show.
    pass(5);
    EXPECT_EQ(nullptr, room->chat());
    EXPECT_EQ(0, central.connections());
    EXPECT_EQ(0, room->viewerCount());
}

}  // namespace
