/*
 * Checks that the older timetable entry gets its scene from the registered service, asked through
 * the app entry factories.
 */
#include "features/timetable/vqTimetableRegistration.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqOlderTimetableServices.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

namespace {

// App 1002 below version 100 names the older design's screen, which the class tools provide.
TEST(TimetableRegistration, TheOlderEntryOpensTheClassToolsScreen) {
    vqtest::EngineHarness harness;
    // Counts the calls and keeps the scene it made, so the test can tell that very scene from
    // another.
    struct Older : vqOlderTimetableServices {
        cocos2d::CCScene* CreateScheduleScene() override {
            ++asked;
            made = cocos2d::CCScene::create();
            return made;
        }
        int asked = 0;
        cocos2d::CCScene* made = nullptr;
    } older;
    vqtest::ScopedService<vqOlderTimetableServices> olderRegistered{older};
    vqTimetableRegistration registration;
    vqAppEntry entry;
    entry.appId = 1002;
    entry.entry = vqTimetableRegistration::kOlderEntry;
    cocos2d::CCScene* scene = vqAppEntryFactories::Create(entry);
    EXPECT_EQ(older.asked, 1);
    // The count above matters here: without a call both pointers would be null and still be equal.
    EXPECT_EQ(scene, older.made);
}

}  // namespace
