/*
 * Checks how a lesson is handed to the external broadcaster, first the parameter text alone and
 * then the whole start. A start passes the double-tap guard, the checks of platform and lesson
 * state and, for some hosts, a choice of role; then the shell looks for the program, the lesson is
 * read again from the server and the text goes to the platform. Platform, shell, clock and server
 * answer are all replaced here, so a test can stop the chain at any of these steps. The guard and
 * the clock are static and outlive a test, so the fixture sets them anew each time.
 */
#include "features/live/vqLiveBroadcastStart.h"

#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveCardList.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLivePopMenuScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "testing/ScopedService.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveBroadcaster;
using vqLiveVideoV2::vqLiveBroadcastStart;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

// Keys in the order the broadcaster reads them.
std::vector<std::string> Keys(const std::string& text) {
    vqJson json;
    EXPECT_TRUE(json.parse(text.c_str())) << text;
    std::vector<std::string> keys;
    // The walk ends at the first index without a node. A node without a key adds an empty string,
    // so it still shows in the comparison.
    for (int i = 0; vqJsonNode* node = json.getNodeAt(i); ++i)
        keys.push_back(node->key ? node->key : "");
    return keys;
}

const vqLiveBroadcaster kLi{1002, "Li Ming", 3, "http://127.0.0.1:8080/live2/newlive/newlive.ashx",
                            "sc1=t0k"};

TEST(LiveBroadcastParams, KeysComeInTheBroadcastersOrderAndASeriesTakesItsCurrentPart) {
    vqLiveItemInfo course;
    course.id = "L1";
    course.name = "Fractions";
    course.streamAdd = "rtmp://push";
    course.streamKey = "secret";
    course.cid = 77;
    course.chatPort = 9000;
    const std::string text = BuildBroadcastParams(course, true, kLi);
    // Whole lists are compared, so a key that is missing, added or moved fails the test.
    EXPECT_EQ((std::vector<std::string>{"userid", "nickname", "type", "server", "key", "course", "liveid",
                                        "chatroomid", "chatip", "chatport", "starttime", "endtime",
                                        "viewentertime", "liveentertime", "roomclose", "max_connections",
                                        "privilege", "addr", "cookie"}),
              Keys(text));
    vqJson json;
    json.parse(text.c_str());
    EXPECT_EQ(1, json.getInt("privilege", -1)) << "started as aide";
    EXPECT_EQ(std::string("L1"), json.getString("liveid", ""));
    EXPECT_EQ(77, json.getInt("chatroomid", 0));

    vqLiveItemInfo series;
    series.id = "S1";
    series.liveType = vqLiveItemInfo::kSeries;
    vqLiveVideoV2::SubLiveInfo part;
    part.liveId = "S1-2";
    part.streamKey = "part-key";
    // The part counts as current: it is on air, began a minute ago and ends in an hour. Its id and
    // key must replace those of the series.
    part.liveState = 2;
    part.beginT = std::time(nullptr) - 60;
    part.endT = std::time(nullptr) + 3600;
    series.subLive.push_back(part);
    json.parse(BuildBroadcastParams(series, false, kLi).c_str());
    EXPECT_EQ(std::string("S1-2"), json.getString("liveid", ""));
    EXPECT_EQ(std::string("part-key"), json.getString("key", ""));

    // This series has no parts, so the twelve stream, room and time keys are left out and seven of
    // the nineteen remain.
    vqLiveItemInfo over;
    over.liveType = vqLiveItemInfo::kSeries;
    EXPECT_EQ(
        (std::vector<std::string>{"userid", "nickname", "type", "course", "privilege", "addr", "cookie"}),
        Keys(BuildBroadcastParams(over, false, kLi)))
        << "without a current part no stream or room values";
}

// Stands in for the device: the two flags decide whether a start is allowed, and the text of each
// start is kept instead of opening a program.
class StreamingPlatform : public CPlatformInterface {
public:
    bool CanLiveStream() override { return canStream; }
    bool IsLiveStreamerRunning(int) override { return running; }
    bool StartLiveStreamer(const std::string& json) override {
        started.push_back(json);
        return true;
    }
    bool canStream = true;
    bool running = false;
    std::vector<std::string> started;
};

class CountingShell : public vqShellServices {
public:
    // Calls back before it returns, so tests can count the checks right after Start. An answer of
    // 0 lets the start go on, -1 says that the program is missing.
    void CheckLiveStreamer(cocos2d::CCObject* caller, SEL_vqCallBack callback) override {
        ++checks;
        (caller->*callback)(answer, 0);
    }
    int checks = 0;
    int answer = 0;
};

class LiveBroadcastStart : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        runScene();
        // Without this, a start in the test before could still hold back the first one here.
        vqLiveBroadcastStart::ResetGuard();
        vqLiveBroadcastStart::SetClock([this] { return now; });
        hub = new vqLiveVideoV2::vqLiveData();
        list = new vqLiveVideoV2::vqLiveCardList();
        list->init();
        list->setHub(hub);
        record = vqLiveItemInfo::create();
        record->retain();
        record->id = "L9";
        record->liveType = 1;
        record->owner = live_test::kUserId;
        record->liveState = 2;
        // The key k9 is only in this answer, not in the record, so finding it in the sent text
        // proves that the lesson was read again.
        answer("getLiveinfo",
               R"({"c":200,"v":{"v1":{"basic_tag":{"id":"L9","name":"On air","live_state":2,"owner":)" +
                   std::to_string(live_test::kUserId) +
                   R"(},"live_type":1,"stream_add":"rtmp://push","stream_key":"k9"}}})");
    }
    void TearDown() override {
        // The clock function holds a pointer to this fixture and must be gone before the fixture
        // is.
        vqLiveBroadcastStart::SetClock(nullptr);
        record->release();
        list->release();
        hub->release();
        LiveFixture::TearDown();
    }
    bool startedOnce() {
        return harness.stepUntil([&] { return !platform.started.empty(); });
    }

    StreamingPlatform platform;
    // Declared after the platform it registers: members are destroyed in reverse order, so the
    // registration ends while the object still exists. The shell below follows the same order.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    CountingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    double now = 1000;
    vqLiveVideoV2::vqLiveData* hub = nullptr;
    vqLiveVideoV2::vqLiveCardList* list = nullptr;
    vqLiveItemInfo* record = nullptr;
};

TEST_F(LiveBroadcastStart, TheLessonIsReadAgainAndHandedOverAndTheListRemembersIt) {
    vqLiveBroadcastStart::Start(list, record);
    EXPECT_EQ(1, shell.checks);
    // The request is not made at once, so frames have to run until it is recorded.
    harness.stepUntil([&] { return !recordedCalls().empty(); });
    ASSERT_FALSE(recordedCalls().empty());
    EXPECT_EQ("getLiveinfo", recordedCalls()[0].method);
    ASSERT_TRUE(startedOnce());
    vqJson sent;
    ASSERT_TRUE(sent.parse(platform.started[0].c_str()));
    EXPECT_EQ(std::string("k9"), sent.getString("key", "")) << "from the lesson read again";
    EXPECT_EQ(0, sent.getInt("privilege", -1));
    EXPECT_EQ(live_test::kUserId, sent.getInt("userid", 0));
    // The list keeps the id of the lesson that was handed over.
    EXPECT_EQ("L9", list->broadcastId);
}

TEST_F(LiveBroadcastStart, TwoTapsWithinTwoSecondsCheckOnce) {
    vqLiveBroadcastStart::Start(list, record);
    now += 1.5;
    vqLiveBroadcastStart::Start(list, record);
    EXPECT_EQ(1, shell.checks);
    // The third tap comes 2.5 seconds after the first but only 1 second after the second. It is
    // let through, so a tap that was held back does not start the two seconds again.
    now += 1;
    vqLiveBroadcastStart::Start(list, record);
    EXPECT_EQ(2, shell.checks);
}

TEST_F(LiveBroadcastStart, RefusalsSayWhyAndStartNothing) {
    struct Case {
        const char* what;
        bool canStream, running;
        int answer;
        int state;
        const char* message;
    };
    // The first four are refused with a message of their own. In the last, the lesson could start
    // but the shell answers -1, and no message is shown from here.
    const Case cases[] = {
        {"no streaming here", false, false, 0, 2, "@msg_livevideo_notsupport"},
        {"a broadcaster runs", true, true, 0, 2, "@msg_livevideo_keeysingle"},
        {"not started", true, false, 0, 1, "@msg_livevideo_timenotstart"},
        {"over", true, false, 0, 3, "@msg_livevideo_timeend"},
        {"the program is missing", true, false, -1, 2, nullptr},
    };
    for (const Case& c : cases) {
        // The test clock stands still, so without a reset every case after the first would count
        // as a double tap.
        vqLiveBroadcastStart::ResetGuard();
        platform.canStream = c.canStream;
        platform.running = c.running;
        shell.answer = c.answer;
        record->liveState = c.state;
        // Entry is an hour away, so a lesson in state 1 cannot be opened early.
        record->tmLiverenter = record->tmViewenter = std::time(nullptr) + 3600;
        dialogs.boxes.clear();
        calls.clear();
        vqLiveBroadcastStart::Start(list, record);
        harness.step();
        if (c.message) {
            ASSERT_FALSE(dialogs.boxes.empty()) << c.what;
            EXPECT_EQ(c.message, dialogs.boxes.back().text) << c.what;
        } else {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.what;
        }
        // No request was made either: each refusal comes before the lesson is read again.
        EXPECT_TRUE(recordedCalls().empty()) << c.what;
        EXPECT_TRUE(platform.started.empty()) << c.what;
    }
}

TEST_F(LiveBroadcastStart, AnAideHostChoosesTheRoleFirst) {
    // With this privilege the host may start in more than one role, so Start opens a menu scene
    // before any check.
    record->privilege = 3;
    vqLiveBroadcastStart::Start(list, record);
    // The menu arrives as a new running scene, so the test waits until the first child of that
    // scene is the menu.
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene && scene->getChildrenCount() > 0 &&
               dynamic_cast<vqLiveVideoV2::vqLivePopMenuScene*>(
                   static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)));
    }));
    EXPECT_EQ(0, shell.checks) << "nothing before the role";
    tap(named("Button_meeting"));
    ASSERT_TRUE(startedOnce());
    vqJson sent;
    ASSERT_TRUE(sent.parse(platform.started[0].c_str()));
    // The role picked in the menu travels through the whole start and ends as privilege 1, where a
    // plain start sends 0.
    EXPECT_EQ(1, sent.getInt("privilege", -1)) << "the first item starts as aide";
}

}  // namespace
