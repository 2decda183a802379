/*
 * Runs two random picks for one class, the first with pupils given by the phone and the second
 * shaken out on the PC, then checks that both were logged and kept. The picks go through the kept
 * shake screen, which logs through the registered service to a log manager made by the test.
 * Shaking takes time and logging goes to the platform, so waits separate the steps.
 */
#include "app/names/vqDisplayNames.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqClassLogServices.h"
#include "app/userdb/vqUserListDB.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classroom/keypad/vqKeypadTools.h"
#include "features/classroom/logs/CCTLogMng.h"
#include "features/classroom/shake/CShakeScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The SQL texts and the settings path below spell out 602 themselves and have to change together
// with this.
constexpr int kClass = 602;

// The classroom log as the program has it, through a log manager of the test's own.
struct ManagerLogs : vqClassLogServices {
    // Reports false while no manager is set, and also when the manager returns no log.
    bool AddShakeLog(int64_t time, int classId, const std::vector<int>& ids) override {
        return manager && manager->AddShakeLog(time, classId, ids) != nullptr;
    }
    CCTLogMng* manager = nullptr;
};

// The teacher's phone picks two pupils of class 602, the PC shakes out three more, and both batches reach
// the platform's class log and the teacher's settings.
class DemoRandomPick : public vqtest::DemoPlatformSession {
protected:
    void TearDown() override {
        // The screens are left before the kept shake screen is forgotten, and the manager is
        // stopped before its reference is released. The kept screen and the global parameter live
        // outside the fixture, so they would otherwise carry over into a later test.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        CShakeScene::Forget();
        RemoveGlobalParam("classtool_classid");
        if (logs.manager) {
            logs.manager->Stop();
            logs.manager->release();
        }
    }

    ManagerLogs logs;
    vqtest::ScopedService<vqClassLogServices> logsRegistered{logs};
    vqtest::LoginSessionStores stores;
    vqUserListDB userList;
    vqtest::ScopedService<vqUserDatabaseServices> userListRegistered{&userList};
};

TEST_F(DemoRandomPick, ThePhonesAndThePCsBatchesAreLoggedAndKept) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(kClass) != nullptr; }));
    // Set before the pick is shown, so that the class is known when the shake screen comes up.
    SetGlobalParam("classtool_classid", GlobalParamInt(kClass));
    CCTLogMngPlaces places = CCTLogMngPlaces::ForProgram();
    // Hands the manager no statistics log; its other places stay as the program has them.
    places.statLog = [] { return static_cast<CCTStatLog*>(nullptr); };
    logs.manager = new CCTLogMng(places);
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();

    vqKeypadTools tools;
    // The repeated 2017 and the id 9999 drop out and the order is kept, so the first batch is
    // 2017, 2016.
    ASSERT_TRUE(tools.ShowRandomPick({2017, 2016, 2017, 9999}));
    // The kept screen may not exist yet, hence the null test. Waiting for the shaking to end
    // matters because another shake follows.
    ASSERT_TRUE(harness.stepUntil([] {
        CShakeScene* screen = CShakeScene::Kept();
        return screen && screen->Picker().Batches().size() == 1 && !screen->IsShaking();
    }));
    CShakeScene* screen = CShakeScene::Kept();
    EXPECT_EQ(screen->Picker().Batches()[0], (std::vector<int>{2017, 2016}));

    // Excluding those already picked keeps 2016 and 2017 out of the second batch; the lower bound
    // in the loop also rules out teachers, such as 1002.
    ASSERT_TRUE(screen->Shake(kClass, 3, CShakePicker::Exclude::kYes));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsShaking(); }));
    const std::vector<int> second = screen->Picker().Batches().at(1);
    EXPECT_EQ(second.size(), 3u);
    for (int id : second)
        EXPECT_TRUE(id != 2016 && id != 2017 && id >= 2016) << id;

    // One row for each batch. The lowest id is the phone's batch, so its title must hold
    // "2017,2016" in that order.
    EXPECT_TRUE(waitForDb("SELECT COUNT(*) FROM class_logs WHERE class_id = 602 AND tag = 32", {}, "2"));
    EXPECT_NE(
        dbValue("SELECT title FROM class_logs WHERE class_id = 602 AND tag = 32 ORDER BY id LIMIT 1", {})
            .find("2017,2016"),
        std::string::npos);

    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // The settings keep the batches under the class id written as text, with one list entry for
    // each of the two.
    vqJson* kept = vqApp::GetUserSettings()->getObjectPath("shake", "602", false);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->getArray("list"), nullptr);
    EXPECT_EQ(kept->getArray("list")->size(), 2u);
}

}  // namespace
