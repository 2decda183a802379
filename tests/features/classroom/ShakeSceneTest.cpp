/*
 * Drives the random pick screen on a real scene stack, with a fake server, clock, platform and
 * class log around it. The fixture signs in a teacher and sets the class id as a global parameter
 * before a test builds the scene. Shakes run over several frames, so tests start one, step the
 * harness until it has settled, and then compare the picker, the log, the news events and the
 * buttons. A screen can be kept beyond its scene, which is why Forget is called between visits and
 * at teardown. The last test needs no app and checks card widths alone.
 */
#include "features/classroom/shake/CShakeScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqClassLogServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/classroom/shake/CShakeBatchRow.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingGlobalEvents.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include "tests/features/classroom/BarTaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using Exclude = CShakePicker::Exclude;

// The members reply in SetUp repeats this id as a literal, so the two have to change together.
constexpr int kMe = 1001;
constexpr int kClass = 301;
// Assertions compare dialogs with these texts: "Only %d left" filled with 1 is the "Only 1 left"
// expected below.
constexpr const char* kTexts = R"({"RscStrings":{"shake_title":"Random pick","shake_lun":"Round %d: %d",
  "class_tool_no_class":"No class"},"MsgStrings":{"shake_noenoughleft":"Only %d left",
  "shake_noenoughstudent":"Too few","shake_choose_class":"Choose a class"}})";

// Not reset between tests, so the time only moves forward within one run. Being atomic, it may be
// read on another thread while a test advances it.
std::atomic<int64_t> g_now{1'000'000};
int64_t testNow() {
    return g_now.load();
}

// Keeps the ids and the class of every logged shake in two parallel vectors, where the same index
// means the same call.
struct ShakeLog : vqClassLogServices {
    bool AddShakeLog(int64_t, int classId, const std::vector<int>& ids) override {
        logged.push_back(ids);
        classes.push_back(classId);
        return true;
    }
    std::vector<std::vector<int>> logged;
    std::vector<int> classes;
};

class ShakeSceneTest : public vqtest::SignedInScreenFixture {
protected:
    // The clock, the session host and the members reply are put in place before launch, so the app
    // already finds them while it starts.
    void SetUp() override {
        vq_set_now_source(&testNow);
        // The process id keeps test processes that run side by side out of each other's folder,
        // and remove_all clears what an earlier process with the same id left.
        folder = ::testing::TempDir() + "shake-groups-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder);
        auto host = std::make_shared<vqSessionStoreHost>();
        // Reads the fixture's folder at the time of the call, so it must not be called after the
        // fixture is gone.
        host->groupFolder = [this] { return folder; };
        host->apiClient = [] { return GetApiServerServices().GetApiClient(); };
        host->userId = [] { return kMe; };
        session.host = host;
        session.classZoneCount = 1;
        // Five students and a teacher, who is never picked.
        api.on("GET", "/rest/zone/" + std::to_string(kClass) + "/all",
               vqtest::jsonReply(R"({"result":0,"zm":[{"user_id":11,"edu_role":1},{"user_id":12,"edu_role":1},
                 {"user_id":13,"edu_role":1},{"user_id":14,"edu_role":1},{"user_id":15,"edu_role":1},
                 {"user_id":1001,"edu_role":2}]})"));
        // A failed ASSERT inside launch leaves only launch itself. This wrapper ends SetUp too,
        // before it signs in to an app that did not start.
        ASSERT_NO_FATAL_FAILURE(launch(app, api));
        signIn(app, vqtest::SessionUser::teacher(kMe).inClass(kClass));
        installTextTables(kTexts);
        runScene();
        SetGlobalParam("classtool_classid", GlobalParamInt(kClass));
    }
    // The scenes are popped and one frame is stepped before Forget, so the screen leaves the stack
    // first. The clock source and the folder go last, since leaving can still use them.
    void TearDown() override {
        CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        CShakeScene::Forget();
        RemoveGlobalParam("classtool_classid");
        vq_set_now_source(nullptr);
        std::filesystem::remove_all(folder);
    }

    // Pushes the scene, steps a frame so that it is entered, then waits until the members have
    // been read. The screen is returned even if that wait fails, and null comes back only when
    // scene() gives no scene. Not usable for a class whose members cannot arrive yet.
    CShakeScene* Open() {
        CCScene* parent = CShakeScene::scene();
        if (!parent)
            return nullptr;
        CCDirector::sharedDirector()->pushScene(parent);
        harness.step();
        auto* screen = static_cast<CShakeScene*>(parent->getUserData());
        EXPECT_TRUE(harness.stepUntil([&] { return screen->Picker().HasStudents(); }));
        return screen;
    }
    // The director changes scenes with the next frame, so the pop needs a step to take effect.
    void Leave() {
        CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // A false from TapBarItem is not reported here, so the caller's next assertion has to show it.
    void TapButton(CShakeScene* screen, int value) {
        if (TapBarItem(screen, screen->GetButtons(), &CShakeScene::OnButtonTap, value))
            harness.step();
    }
    // The count bar's items start at 0, so a count of 2 is sent as 1, carried in the pointer
    // argument.
    void ChooseCount(CShakeScene* screen, int count) {
        screen->OnCountTap(CLCMultiNodeButton::kEventTapped, screen->GetCountBar(),
                           reinterpret_cast<void*>(intptr_t{count - 1}), nullptr);
    }
    // Returns the result of the wait, so callers assert it before they look at the batches.
    bool Settled(CShakeScene* screen) {
        return harness.stepUntil([&] { return !screen->IsShaking(); });
    }
    // Values in index order, so one comparison checks both which buttons are there and where they
    // stand.
    std::vector<int> Buttons(CShakeScene* screen) {
        std::vector<int> values;
        for (int i = 0; i < screen->GetButtons()->GetItemCount(); ++i)
            values.push_back(screen->GetButtons()->GetItemValue(i));
        return values;
    }

    std::string folder;
    vqtest::FakeHttpServer api;
    vqtest::RecordingPlatform platform;
    // Members are destroyed in reverse order, so this registration goes before the platform it
    // refers to. The same holds for logs and logsRegistered.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    ShakeLog logs;
    vqtest::ScopedService<vqClassLogServices> logsRegistered{logs};
    // Declared last and so destroyed first, while the server and the services it uses still exist.
    vqtest::TestAppBase app;
};

TEST_F(ShakeSceneTest, ShakesOfTwoFromFiveRunOutOnTheThirdAndAgainReturnsTheNewestFirst) {
    // Listens from before the screen opens, so the later comparison also proves that opening sends
    // no news.
    vqtest::RecordingGlobalEvents news(CShakeScene::kNewsEvent);
    CShakeScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    // With no batch yet there is nothing to repeat or clear, so kAgain and kClear are missing.
    // They appear after the first batches.
    EXPECT_EQ(Buttons(screen), (std::vector<int>{CShakeScene::kBack, CShakeScene::kShake, -1}));
    ChooseCount(screen, 2);
    for (int shake = 0; shake < 2; ++shake) {
        TapButton(screen, CShakeScene::kShake);
        EXPECT_TRUE(screen->IsShaking());
        ASSERT_TRUE(Settled(screen));
    }
    ASSERT_EQ(logs.logged.size(), 2u);
    EXPECT_EQ(logs.logged[1], screen->Picker().Batches()[1]);
    EXPECT_EQ(logs.classes, (std::vector<int>{kClass, kClass}));
    EXPECT_EQ(platform.played,
              (std::vector<std::string>{"ui/teachtool/shake.mp3", "ui/teachtool/shake.mp3"}));
    EXPECT_EQ(news.values, (std::vector<intptr_t>{CShakeScene::kNewsBatch, CShakeScene::kNewsBatch}));
    EXPECT_EQ(Buttons(screen), (std::vector<int>{CShakeScene::kBack, CShakeScene::kAgain, CShakeScene::kShake,
                                                 CShakeScene::kClear, -1}));
    vqJson* settings = vqApp::GetUserSettings();
    // The chosen count is stored in the user settings. Exclude is stored as 1 although the test
    // never touches that choice, so excluding is the starting state.
    EXPECT_EQ(settings->getChildInt("classtool", "personcnt", 0), 2);
    EXPECT_EQ(settings->getChildInt("classtool", "exclude", 0), 1);

    // Two shakes of two leave one of five students, so this tap opens a dialog and starts no
    // shake.
    TapButton(screen, CShakeScene::kShake);
    EXPECT_FALSE(screen->IsShaking());
    EXPECT_EQ(dialogs.boxTexts().back(), "Only 1 left");

    const std::vector<int> second = screen->Picker().Batches()[1];
    // The newest batch is dropped before the new pick: the pool goes from 1 to 3 and back to 1,
    // the batches from 2 to 1 and back to 2.
    TapButton(screen, CShakeScene::kAgain);
    ASSERT_TRUE(Settled(screen));
    EXPECT_EQ(screen->Picker().Batches().size(), 2u);
    EXPECT_EQ(screen->Picker().Pool().size(), 1u) << "the dropped batch's two came back before the new shake";

    TapButton(screen, CShakeScene::kClear);
    EXPECT_TRUE(screen->Picker().Batches().empty());
    EXPECT_EQ(screen->GetList()->GetCellCount(), 1) << "only the poster";
}

TEST_F(ShakeSceneTest, AMembersReadUnderWayFillsTheClassWhenItEnds) {
    vqtest::CannedReply held =
        vqtest::jsonReply(R"({"result":0,"zm":[{"user_id":11,"edu_role":1},{"user_id":1001,"edu_role":2}]})");
    // Replaces the reply from SetUp for the same path and holds it back, so the read stays under
    // way while the screen opens.
    held.holdUntilReleased = true;
    api.on("GET", "/rest/zone/" + std::to_string(kClass) + "/all", held);
    CGroupInfo* zone = GetSessionDataServices().FindZone(kClass);
    ASSERT_NE(zone, nullptr);
    // Started before the screen exists, so the screen meets a read it did not begin and has to
    // notice its end.
    ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, false));
    // Open() would wait for students, who cannot arrive before api.release(), so the scene is
    // pushed by hand.
    CCScene* parent = CShakeScene::scene();
    ASSERT_NE(parent, nullptr);
    CCDirector::sharedDirector()->pushScene(parent);
    harness.step();
    auto* screen = static_cast<CShakeScene*>(parent->getUserData());
    EXPECT_FALSE(screen->Picker().HasStudents());
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->Picker().HasStudents(); }));
    // User 1001 has edu_role 2 and stays out of the pool.
    EXPECT_EQ(screen->Picker().Pool(), std::vector<int>{11});
}

TEST_F(ShakeSceneTest, BatchesComeBackWithin45MinutesOfLeaving) {
    struct Case {
        int64_t later;
        size_t batches;
    };
    // 45 minutes are 2700 seconds, so one second less still brings the batch back.
    for (const Case& c : {Case{2699, 1}, Case{2700, 0}}) {
        CShakeScene* screen = Open();
        ASSERT_NE(screen, nullptr);
        // The second round starts with the first round's batch restored. With three of five
        // students already out, a shake of three would find only two left.
        screen->Clear();
        ASSERT_TRUE(screen->Shake(kClass, 3, Exclude::kYes));
        ASSERT_TRUE(Settled(screen));
        // Created after the shake, so it hears the news of leaving and not that of the batch.
        vqtest::RecordingGlobalEvents news(CShakeScene::kNewsEvent);
        Leave();
        EXPECT_EQ(news.values, (std::vector<intptr_t>{CShakeScene::kNewsLeft}));
        // Drops the kept screen, so the next Open has to get its batches from what was stored.
        CShakeScene::Forget();
        g_now += c.later;
        screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->Picker().Batches().size(), c.batches) << c.later;
        // A restored batch leaves 5 - 3 = 2 students in the pool, an expired one all 5.
        EXPECT_EQ(screen->Picker().Pool().size(), 5 - 3 * c.batches);
        Leave();
        CShakeScene::Forget();
    }
}

TEST_F(ShakeSceneTest, ThePhonesStudentsAreShakenOutExactlyWithoutNewsForThePhone) {
    vqtest::RecordingGlobalEvents news(CShakeScene::kNewsEvent);
    // 14 is sent twice and 99 is not in the class, so the log should hold 14 and 12, in the
    // phone's order.
    ASSERT_TRUE(CShakeScene::ShowFromPhone({14, 14, 99, 12}));
    harness.step();
    CShakeScene* screen = CShakeScene::Kept();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(platform.broughtToFront, 1);
    // The members have to be read before the shake, which takes some frames, so the test waits for
    // the log entry.
    ASSERT_TRUE(harness.stepUntil([&] { return logs.logged.size() == 1; }));
    EXPECT_EQ(logs.logged[0], (std::vector<int>{14, 12}));
    EXPECT_TRUE(news.values.empty());

    // The open screen is brought back by popping what covers it, and still takes the phone's students.
    CCDirector::sharedDirector()->pushScene(CCScene::create());
    harness.step();
    ASSERT_TRUE(CShakeScene::ShowFromPhone({11}));
    ASSERT_TRUE(harness.stepUntil([&] { return logs.logged.size() == 2; }));
    EXPECT_EQ(logs.logged[1], (std::vector<int>{11}));
    // The covering scene is gone and the same screen runs again, not a second one on top.
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), screen->getParent());
}

TEST_F(ShakeSceneTest, PupilsParentsAndTeachersWithoutClassesAreTurnedAway) {
    struct Case {
        int role;
        int classes;
    };
    // Roles 1 and 2 are turned away although they have a class zone, while role 3 is tried with
    // none.
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{3, 0}}) {
        signIn(app, vqtest::SessionUser{kMe, c.role});
        session.classZoneCount = c.classes;
        // Boxes pile up over the loop, so each round compares with the count from before its own
        // scene.
        const size_t boxes = dialogs.boxes.size();
        CCScene* parent = CShakeScene::scene();
        // The scene is built even for a refused user. The refusal shows as a dialog once the scene
        // has been entered.
        ASSERT_NE(parent, nullptr);
        CCDirector::sharedDirector()->pushScene(parent);
        harness.step();
        ASSERT_EQ(dialogs.boxes.size(), boxes + 1) << c.role;
        EXPECT_EQ(dialogs.boxTexts().back(), "No class");
        EXPECT_FALSE(static_cast<CShakeScene*>(parent->getUserData())->Picker().HasStudents());
        CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        CShakeScene::Forget();
    }
}

TEST(ShakeCards, ColumnsFollowTheAreaAndTheScale) {
    struct Case {
        float width;
        float scale;
        int columns;
    };
    // Half the scale doubles the columns, 4 to 8 at a width of 1200. A width of 600 keeps 4
    // columns, where proportion alone would give 2.
    for (const Case& c : {Case{1200, 1, 4}, Case{1200, 0.5f, 8}, Case{600, 1, 4}, Case{1920, 1, 6}}) {
        EXPECT_EQ(CShakeBatchRow::CardColumns(c.width, c.scale), c.columns) << c.width << " " << c.scale;
        const float card = CShakeBatchRow::CardWidth(c.width, c.columns);
        // The gap is a sixth of a column's share. At 1200 wide with 4 columns that is 300 / 6 =
        // 50, so five gaps take 250 and each card 237.5.
        const float gap = c.width / static_cast<float>(c.columns) / 6;
        EXPECT_NEAR(c.columns * card + (c.columns + 1) * gap, c.width, 0.01f);
    }
}

}  // namespace
