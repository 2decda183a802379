/*
 * Tests the quick-answer round and the flower award shown on the computer for a phone, and at the
 * end the JSON file that keeps local app data. vqKeypadTools opens and closes the screens, and
 * vqPhoneScreenFlag tells whether one is showing. The hooks given to SetDesktop and SetPlaces
 * replace the desktop, the class lookup and the clock, so they are installed before a screen
 * opens. The harness moves the animations on by set amounts, which lets a test look just before
 * and just after a change is due.
 */
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/classtest/CLocalAppData.h"
#include "features/classroom/keypad/vqKeypadTools.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayerColor.h"
#include "features/classroom/phone/CPCFullScreenAnimate.h"
#include "features/classroom/phone/CPCRushScene.h"
#include "features/classroom/phone/CRushLayer.h"
#include "ui/layers/CWaitMsg.h"
#include "features/classroom/relay/vqPhoneScreenFlag.h"
#include "runtime/vqAppFolderServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedSourceResources.h"
#include "tests/features/classroom/KeypadFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using vqtest::kClass;

// Counts the waiting events of one rush layer.
class LayerOwner : public cocos2d::CCObject {
public:
    // Keeps the ids in order, so a test sees both which event came and that it came once.
    bool OnEvent(int id, void*, void*, void*) {
        events.push_back(id);
        return true;
    }
    std::vector<int> events;
};

class RushLayerTest : public ::testing::Test {
protected:
    RushLayerTest() {
        CCScene* scene = CCScene::create();
        CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        layer = CRushLayer::create();
        // Adding a child to a running scene makes it enter at once, so the handler is set before
        // the layer can send anything.
        layer->event.SetHandler(&owner, event_selector(LayerOwner::OnEvent), nullptr);
        scene->addChild(layer);
    }

    vqtest::EngineHarness harness;
    vqtest::ScopedSourceResources resources;
    vqtest::RecordingPlatform platform;
    // Declared after the platform it registers, so it lets go of it before the platform is
    // destroyed.
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    LayerOwner owner;
    // Owned by the scene it was added to; this pointer is good only while that scene lives.
    CRushLayer* layer = nullptr;
};

TEST_F(RushLayerTest, CountsDownForFourSecondsThenWaitsAndTellsItsOwnerOnce) {
    EXPECT_EQ(layer->GetStep(), CRushLayer::kThree);
    EXPECT_EQ(platform.played, (std::vector<std::string>{"ui/teachtool/ico/rush.mp3"}));
    // The countdown takes 4 s: at 3.8 s it still runs, and at 3.8 + 0.4 = 4.2 s the layer waits.
    // The comparison relies on the countdown steps having lower values than kWaiting.
    harness.advance(3.8f);
    EXPECT_LT(layer->GetStep(), CRushLayer::kWaiting);
    EXPECT_TRUE(owner.events.empty());
    harness.advance(0.4f);
    EXPECT_EQ(layer->GetStep(), CRushLayer::kWaiting);
    // Six more seconds in the waiting step must not send the event a second time.
    harness.advance(6);
    EXPECT_EQ(owner.events, (std::vector<int>{CRushLayer::kWaitingEvent}));
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(RushLayerTest, AWinnerDuringTheCountdownShowsAtOnceAndTheCountdownEnds) {
    harness.advance(1.5f);
    layer->SetWinner(42);
    EXPECT_EQ(layer->GetStep(), CRushLayer::kWinner);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    // This goes past the 4 s mark, to 7.5 s in all: a countdown still running would move the step
    // back to waiting and send the event.
    harness.advance(6);
    EXPECT_EQ(layer->GetStep(), CRushLayer::kWinner);
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(RushLayerTest, AWinnerWithoutAvatarGetsNoCard) {
    harness.advance(4.5f);
    layer->SetWinner(0);
    EXPECT_EQ(layer->GetStep(), CRushLayer::kWinner);
    // The waiting picture goes even though no card takes its place, so the layer ends up empty.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// A plain picture stands in for the captured desktop; bringing the window forward is counted.
class StandInDesktop {
public:
    StandInDesktop() {
        // The first function makes the picture and the second is called to bring the window
        // forward. The second captures this object, so the destructor must take both out again.
        CPCPhoneScreen::SetDesktop({[] { return cocos2d::CCSprite::create("ui/teachtool/ico/waiting.png"); },
                                    [this] { ++broughtForward; }});
    }
    ~StandInDesktop() { CPCPhoneScreen::SetDesktop({}); }
    int broughtForward = 0;
};

// The quick-answer screen over a stand-in desktop, with the keypad controller of the fixture.
class RushSceneTest : public vqtest::KeypadFixture {
protected:
    RushSceneTest() {
        CPCRushPlaces rush;
        rush.toolClassId = [] { return kClass; };
        // Zones come from the fixture's own lookup, so a class exists for the screen only after
        // AddClass.
        rush.findZone = places.findZone;
        // One line for each logged winner, as seconds, class and user: "1700 500 102" is user 102
        // in class 500.
        rush.logRush = [this](int64_t seconds, int classId, int userId) {
            logged.push_back(std::to_string(seconds) + " " + std::to_string(classId) + " " +
                             std::to_string(userId));
        };
        // A fixed clock makes the logged time predictable.
        rush.nowSeconds = [] { return int64_t{1700}; };
        CPCRushScene::SetPlaces(rush);
        // A scene to return to: cocos2d ends the director when the last scene is popped.
        CCDirector::sharedDirector()->pushScene(CCScene::create());
        harness.step();
    }
    ~RushSceneTest() override {
        // Each pop needs its step, because the screen goes away only when the director switches
        // scenes; without it the loop would pop the bottom scene too.
        while (CPCRushScene::Current())
            CCDirector::sharedDirector()->popScene(), harness.step();
        // logRush captures this fixture, so the program's own functions are put back before it is
        // destroyed.
        CPCRushScene::SetPlaces(CPCRushPlaces::ForProgram());
    }
    // Null covers two cases, no screen at all and a screen without a round; a caller that must
    // tell them apart asks Current().
    CPCRushScene* StartRound() {
        EXPECT_TRUE(tools.StartRush());
        harness.step();
        CPCRushScene* screen = CPCRushScene::Current();
        return screen && screen->GetRushLayer() ? screen : nullptr;
    }
    // The defaults describe a press that counts; a test changes one value to get a message that
    // must be ignored.
    static CCTControllerMsg Press(int userId, const char* data, int type = 2, int code = 2011) {
        CCTControllerMsg press;
        press.m_nMsgCode = code;
        press.m_nType = type;
        press.m_nUserId = userId;
        press.m_strData = data;
        return press;
    }

    vqtest::ScopedSourceResources resources;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    vqKeypadTools tools;
    std::vector<std::string> logged;
    StandInDesktop desktop;
};

// Each later row differs from the first in one thing, so a wrong winner points to the check that
// failed.
TEST_F(RushSceneTest, OnlyAStudentsRushPressWhileTheLayerWaitsPicksAWinner) {
    AddClass(kClass, {{101, 1}});
    struct Case {
        const char* name;
        CCTControllerMsg press;
        bool waiting;
        int winner;
    } cases[] = {
        {"rush while waiting", Press(101, "rush"), true, 101},
        {"an answer, not rush", Press(101, "A"), true, 0},
        {"before the waiting step", Press(101, "rush"), false, 0},
        {"a keypad of nobody", Press(0, "rush"), true, 0},
        {"a stale spare keypad", Press(-1, "rush"), true, 0},
        {"not a keypad press", Press(101, "rush", 1), true, 0},
    };
    for (Case& c : cases) {
        CPCRushScene* screen = StartRound();
        ASSERT_TRUE(screen) << c.name;
        // 4.5 s is past the 4 s countdown; without it the press arrives while the countdown still
        // runs.
        if (c.waiting)
            harness.advance(4.5f);
        // The handler also returns true for a message that it ignores, so the result says nothing
        // about a winner.
        EXPECT_TRUE(screen->OnKeypadMessage(1, &c.press, nullptr, nullptr)) << c.name;
        EXPECT_EQ(screen->GetRushLayer()->GetWinner(), c.winner) << c.name;
        EXPECT_EQ(logged.size(), c.winner ? 1u : 0u) << c.name;
        // The log belongs to the fixture and not to the round, so it is emptied to count each case
        // by itself.
        logged.clear();
        CCDirector::sharedDirector()->popScene();
        harness.step();
        ASSERT_EQ(CPCRushScene::Current(), nullptr) << c.name;
    }
}

TEST_F(RushSceneTest, TheFirstPressWinsStopsCollectingAndReachesThePhones) {
    AddClass(kClass, {{101, 1}, {102, 1}});
    // Ties keypad A1 to user 101 and A2 to user 102, which is how a press is turned into a person.
    KeypadIds(R"({"data":["UKEYPADID101","A1","UKEYPADID102","A2"],"result":0})");
    OpenReady();
    CPCRushScene* screen = StartRound();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(vqPhoneScreenFlag::IsSet());
    harness.advance(4.5f);
    ASSERT_TRUE(harness.stepUntil([&] {
        // The receiver's log is shared with another thread, so it is read under its lock. The
        // presses wait until both commands have arrived.
        std::lock_guard<std::mutex> hold(receiver->lock);
        return receiver->log.size() >= 2;
    }));
    {
        std::lock_guard<std::mutex> hold(receiver->lock);
        EXPECT_EQ(receiver->log, (std::vector<std::string>{"set-rush-mode", "start"}));
    }
    // The second member presses first, so a winner taken from the order of the list would be 101
    // and fail the test.
    receiver->Press("A2", "rush");
    receiver->Press("A1", "rush");
    // Waits for both results, since the controller may reach its stopped state some steps after
    // the winner is set.
    ASSERT_TRUE(harness.stepUntil([&] {
        return screen->GetRushLayer()->GetWinner() != 0 &&
               Controller()->GetState() == CCTControllerThread::kStopped;
    }));
    EXPECT_EQ(screen->GetRushLayer()->GetWinner(), 102);
    // Exactly one entry: the press from A1 must neither replace the winner nor be logged.
    EXPECT_EQ(logged, (std::vector<std::string>{"1700 500 102"}));
    ASSERT_TRUE(harness.stepUntil([&] {
        for (const std::string& text : PhoneTexts(20)) {
            vqJson sent;
            // Texts that do not parse or carry another message number are skipped; the first one
            // with 2200 must name the winner.
            if (sent.parse(text.c_str()) && sent.getInt("msg", 0) == 2200)
                return sent.getInt("user_id", 0) == 102;
        }
        return false;
    }));
    // The phone ends the round: the screen goes and the flag with it.
    EXPECT_TRUE(tools.StopRush());
    harness.step();
    EXPECT_EQ(CPCRushScene::Current(), nullptr);
    EXPECT_FALSE(vqPhoneScreenFlag::IsSet());
}

TEST_F(RushSceneTest, AClassWithoutZoneShowsNoRoundAndMembersNotCachedAreReadFirst) {
    // The screen does open for an unknown class, but without a rush layer, which is why Current()
    // is checked next.
    EXPECT_EQ(StartRound(), nullptr);
    ASSERT_TRUE(CPCRushScene::Current());
    CCDirector::sharedDirector()->popScene();
    harness.step();
    // The last argument leaves the members uncached, so the round can start only after a read, and
    // the test has to wait for the layer.
    AddClass(kClass, {{101, 1}}, false);
    EXPECT_TRUE(tools.StartRush());
    ASSERT_TRUE(harness.stepUntil([] {
        CPCRushScene* screen = CPCRushScene::Current();
        return screen && screen->GetRushLayer();
    }));
}

TEST_F(RushSceneTest, AMembersReadUnderWayStartsTheRoundWithoutAWaitingBox) {
    CGroupInfo* zone = AddClass(kClass, {}, false);
    vqtest::CannedReply held =
        vqtest::jsonReply(R"({"result":0,"zm":[{"user_id":101,"uname":"S","edu_role":1}]})");
    // Keeps the read unfinished while the round is started, until release() lets the answer
    // through.
    held.holdUntilReleased = true;
    api.on("GET", "/rest/zone/" + std::to_string(kClass) + "/all", held);
    // This read belongs to the zone and starts before the screen exists; the screen must pick up
    // its result instead of showing a box of its own.
    ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, false));
    EXPECT_TRUE(tools.StartRush());
    harness.step();
    ASSERT_NE(CPCRushScene::Current(), nullptr);
    EXPECT_EQ(GetCurrentWaitingBox(), nullptr) << "no box that only a failed read would leave up";
    api.release();
    ASSERT_TRUE(harness.stepUntil([] {
        CPCRushScene* screen = CPCRushScene::Current();
        return screen && screen->GetRushLayer();
    }));
}

class FlowerTest : public ::testing::Test {
protected:
    FlowerTest() {
        CCDirector::sharedDirector()->pushScene(CCScene::create());
        harness.step();
    }
    ~FlowerTest() override {
        while (CPCFullScreenAnimate::Current())
            CCDirector::sharedDirector()->popScene(), harness.step();
    }
    // The dimming layer of the screen on show.
    static int Dimming() {
        // Gives 0 when there is no screen or no colour layer, so the checks for a higher value
        // also prove that the layer is there. Only direct children are searched.
        CPCFullScreenAnimate* screen = CPCFullScreenAnimate::Current();
        cocos2d::CCArray* children = screen ? screen->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* layer = dynamic_cast<cocos2d::CCLayerColor*>(children->objectAtIndex(i)))
                return layer->getOpacity();
        }
        return 0;
    }

    vqtest::EngineHarness harness;
    vqtest::ScopedSourceResources resources;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    StandInDesktop desktop;
    vqKeypadTools tools;
};

TEST_F(FlowerTest, AMinimisedWindowShowsTheFlowersAndIsMinimisedAgainAfterEightSeconds) {
    // Set before the award, because the screen has to know on opening whether to minimise the
    // window again at the end.
    harness.view().handleMinimized(true);
    ASSERT_TRUE(tools.ShowAward({101, 102}, "Ada,Ben: 2 flowers"));
    harness.step();
    ASSERT_TRUE(CPCFullScreenAnimate::Current());
    EXPECT_EQ(desktop.broughtForward, 1);
    EXPECT_TRUE(vqPhoneScreenFlag::IsSet());
    EXPECT_EQ(Dimming(), int{CPCFullScreenAnimate::kDimming});
    EXPECT_EQ(platform.played, (std::vector<std::string>{"sound/redflower.mp3"}));
    // Fading starts at 5 s: at 4.8 s it has not begun, and at 5.2 s it has.
    harness.advance(4.8f);
    EXPECT_FALSE(CPCFullScreenAnimate::Current()->IsFading());
    harness.advance(0.4f);
    ASSERT_TRUE(CPCFullScreenAnimate::Current()->IsFading());
    // The dimming jumps to 160 and falls to 0 over 3 s: halfway after 1.5 s of fading.
    EXPECT_GT(Dimming(), 140);
    // 5.2 + 1.3 = 6.5 s, which is 1.5 s into the fade: half of 160 is 80.
    harness.advance(1.3f);
    EXPECT_NEAR(Dimming(), 80, 6);
    EXPECT_FALSE(harness.view().wasMinimizeAsked());
    // 6.5 + 1.7 = 8.2 s, just past the 5 s of showing and 3 s of fading. The window must not be
    // asked to minimise before that.
    harness.advance(1.7f);
    harness.step();
    EXPECT_EQ(CPCFullScreenAnimate::Current(), nullptr);
    EXPECT_FALSE(vqPhoneScreenFlag::IsSet());
    EXPECT_TRUE(harness.view().wasMinimizeAsked());
}

TEST_F(FlowerTest, ASecondAwardReplacesTheFirstAndThePhoneCanCloseIt) {
    const unsigned below = CCDirector::sharedDirector()->getSceneStackCount();
    ASSERT_TRUE(tools.ShowAward({101}, "first"));
    harness.step();
    ASSERT_TRUE(CPCFullScreenAnimate::Current());
    ASSERT_TRUE(tools.ShowAward({102}, "second"));
    harness.step();
    ASSERT_TRUE(CPCFullScreenAnimate::Current());
    // One scene more than at the start, not two: the second award takes the place of the first
    // instead of lying on top of it.
    EXPECT_EQ(CCDirector::sharedDirector()->getSceneStackCount(), below + 1);
    // The first screen's end must not clear the flag, which now stands for the second.
    EXPECT_TRUE(vqPhoneScreenFlag::IsSet());
    tools.ClosePhoneScreen();
    harness.step();
    EXPECT_EQ(CPCFullScreenAnimate::Current(), nullptr);
    EXPECT_EQ(CCDirector::sharedDirector()->getSceneStackCount(), below);
    // The window was not minimised when the awards came, so closing them must leave it alone.
    EXPECT_FALSE(harness.view().wasMinimizeAsked());
}

TEST(PhoneScreenClose, ClosesTheShowingScreenOnce) {
    vqtest::EngineHarness harness;
    CCDirector& director = *CCDirector::sharedDirector();
    director.pushScene(CCScene::create());
    director.pushScene(CCScene::create());
    harness.step();
    // The flag is set by hand over plain scenes, so closing goes by the flag and not by the kind
    // of scene.
    vqPhoneScreenFlag::Set(true);
    vqKeypadTools tools;
    tools.ClosePhoneScreen();
    // The first call clears the flag, so this one pops nothing, even before the director has
    // stepped: 2 scenes - 1 = 1.
    tools.ClosePhoneScreen();
    harness.step();
    EXPECT_EQ(director.getSceneStackCount(), 1u);
    EXPECT_FALSE(vqPhoneScreenFlag::IsSet());
}

// Points the app's user data folder at a folder of the test, so the store writes there.
class DataFolder : public vqAppFolderServices {
public:
    explicit DataFolder(std::string folder) : m_folder(std::move(folder)) {}
    std::string GetUserDataDir() override { return m_folder; }

private:
    std::string m_folder;
};

// Parses and writes the text again so that spacing does not count in a comparison. Text that does
// not parse gives an empty string.
std::string Normalised(const std::string& json) {
    vqJson parsed;
    std::string text;
    if (parsed.parse(json.c_str()))
        parsed.toString(&text);
    return text;
}

// The cases run in order on one file, and each builds on the one before: k1 is added, then k2, k1
// is replaced by 7, and a request without an object removes k2. App 0 and an empty key are refused
// and leave {"k1":7} as it was.
TEST(LocalAppData, KeepsReplacesAndRemovesKeysOfOneApp) {
    vqtest::TempHome home;
    const std::filesystem::path folder = home.root() / "data";
    std::filesystem::create_directories(folder);
    DataFolder folders(folder.string());
    vqtest::ScopedService<vqAppFolderServices> foldersSlot{folders};
    struct Case {
        int appId;
        const char* key;
        const char* request;
        bool written;
        // The whole file as it must be after this request, not just the key that was touched.
        const char* file;
    } cases[] = {
        {1205, "k1", R"({"object":{"type":"homework","data":[1,2]}})", true,
         R"({"k1":{"type":"homework","data":[1,2]}})"},
        {1205, "k2", R"({"object":"x"})", true, R"({"k1":{"type":"homework","data":[1,2]},"k2":"x"})"},
        {1205, "k1", R"({"object":7})", true, R"({"k2":"x","k1":7})"},
        {1205, "k2", R"({})", true, R"({"k1":7})"},
        {0, "k1", R"({"object":1})", false, R"({"k1":7})"},
        {1205, "", R"({"object":1})", false, R"({"k1":7})"},
    };
    for (const Case& c : cases) {
        vqJson request;
        ASSERT_TRUE(request.parse(c.request));
        EXPECT_EQ(CLocalAppData::Save(c.appId, c.key, request), c.written) << c.request;
        // A written request has handed its object over.
        EXPECT_EQ(request.findNode("object", false) == nullptr, c.written) << c.request;
        // Named after the app id. The same file is read for the refused app 0 too, to show that it
        // did not change.
        std::ifstream file(folder / "local_1205.json");
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(Normalised(text.str()), Normalised(c.file)) << c.request;
    }
    vqJson large;
    // The value alone has kMaxBytes characters, so with its key and quotes the file would pass the
    // limit and the save is refused.
    large.setString("object", std::string(CLocalAppData::kMaxBytes, 'x').c_str());
    EXPECT_FALSE(CLocalAppData::Save(1205, "big", large));
}

}  // namespace
