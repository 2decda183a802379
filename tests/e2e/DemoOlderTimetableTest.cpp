#include "app/public/vqOlderTimetableServices.h"
#include "app/public/vqSessionDataServices.h"
#include "features/classtools/schedule/CScheduleCell.h"
#include "features/classtools/schedule/CScheduleInfo.h"
#include "features/classtools/schedule/CScheduleScene.h"
#include "features/classtools/schedule/CScheduleView.h"
#include "features/classtools/vqClassToolsRegistration.h"
#include "features/timetable/public/vqScheduleCacheFile.h"

#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "app/names/vqDisplayNames.h"
#include "app/zones/vqSessionDataStores.h"
#include "runtime/vqNameServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A teacher opens the older timetable from the student client against the demo platform: her timetables
// are listed, and her class's lessons come from the platform into the grid and the cache.
class DemoOlderTimetable : public vqtest::DemoPlatformSession {
protected:
    DemoOlderTimetable() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    static std::string text(CScheduleView* grid, int day, int section) {
        CScheduleCell* cell = grid->FindCell(day, section);
        return cell ? cell->text : "(none)";
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqtest::ScopedService<vqNameServices> namesRegistered{stores.Names()};
    vqClassToolsRegistration classTools;
};

TEST_F(DemoOlderTimetable, ATeacherSeesHerClassTimetableFromThePlatform) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores.ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores.FindZone(601) != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* scene = GetOlderTimetableServices().CreateScheduleScene();
    ASSERT_NE(scene, nullptr) << "the class tools offer the older screen";
    harness.director().pushScene(scene);
    harness.steps(2);
    auto* screen = static_cast<CScheduleScene*>(scene->getUserData());
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->Schedules().empty() && screen->GetView()->IsBuilt(); }));

    int classIndex = -1;
    for (size_t i = 0; i < screen->Schedules().size(); ++i) {
        if (screen->Schedules()[i]->classId == 601)
            classIndex = static_cast<int>(i);
    }
    ASSERT_GE(classIndex, 0) << "her class is listed";
    screen->SelectSchedule(classIndex);
    CScheduleView* grid = screen->GetView();
    ASSERT_TRUE(harness.stepUntil([&] { return grid->classId == 601 && !grid->IsLoading(); }));
    harness.steps(2);
    EXPECT_NE(text(grid, 0, 1).find("Chinese"), std::string::npos) << text(grid, 0, 1);
    EXPECT_NE(text(grid, 1, 1).find("English"), std::string::npos) << text(grid, 1, 1);
    EXPECT_TRUE(grid->hasMorningRow) << "Wednesday's morning reading";
    vqJson cache;
    ASSERT_TRUE(vqScheduleCacheFile().Load(&cache));
    EXPECT_NE(cache.getObject("601_0", false), nullptr) << "kept for the next opening";
    EXPECT_EQ(vqScheduleCacheFile().ReadCurrentIndex(), classIndex);
}

}  // namespace
