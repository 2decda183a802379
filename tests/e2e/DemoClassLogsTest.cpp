#include "app/public/CResourceRef.h"
#include "app/public/vqAppSettings.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqJson.h"
#include "features/classroom/logs/CCTLogMng.h"
#include "features/classroom/logs/CCTStatLog.h"
#include "features/classroom/logs/CCTStatLogClock.h"
#include "features/classroom/logs/CCTStatLogKinds.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A teacher's classroom tools during a lesson of class 601: the log manager posts a board copy (its
// picture stored first) and red flowers to the class log, and the lesson statistics reach the platform's
// lesson-statistics service with a copy for each pupil given flowers.
class DemoClassLogs : public vqtest::DemoPlatformSession {
protected:
    void TearDown() override {
        if (manager) {
            manager->Stop();
            manager->release();
        }
        if (statLog) {
            statLog->Stop();
            statLog->release();
        }
        ::shm_unlink(blockNames.block.c_str());
        ::shm_unlink(blockNames.mutex.c_str());
        CCTStatLogClock::SetOffset(0);
    }
    void startLogs() {
        CCTStatLogPlaces statPlaces = CCTStatLogPlaces::ForProgram();
        const std::string base = "/quillan-test-" + std::to_string(::getpid()) + "-e2e-stat";
        blockNames = {base, base + "-mutex", harness.home().root() / "run" / "cct-stat-log.lock"};
        statPlaces.block = blockNames;
        statLog = new CCTStatLog(statPlaces);
        ASSERT_TRUE(statLog->Init());
        ASSERT_TRUE(statLog->IsOwner());
        CCTLogMngPlaces places = CCTLogMngPlaces::ForProgram();
        places.statLog = [this] { return statLog; };
        manager = new CCTLogMng(places);
    }
    // A board picture the whiteboard saved: its reference, with the cached copy the upload reads.
    std::string boardPicture() {
        const std::string reference = "image:board-601-1.jpg";
        const std::string path = CResourceRef(reference.c_str()).GetCachePath(0);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << vqtest::DemoJpeg(640, 360);
        return reference;
    }

    vqtest::DemoObjectStore store{platform};
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    os::SharedLineBlock::Names blockNames;
    CCTStatLog* statLog = nullptr;
    CCTLogMng* manager = nullptr;
};

TEST_F(DemoClassLogs, ALessonsRecordsReachTheClassLogAndTheLessonStatistics) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqApp::GetUserSettings()->setChildInt("classtool", "classid", 601);
    ASSERT_NO_FATAL_FAILURE(startLogs());

    statLog->BeginSession(1001, 601, "Maths", nullptr);
    ASSERT_NE(manager->AddCopyScreenLog(0, boardPicture().c_str(), 640, 360), nullptr);
    ASSERT_NE(manager->AddRedFlowerLog(0, 601, 2, "tidy desks", {2001, 2002}), nullptr);

    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(stores);
        return dbValue("SELECT COUNT(*) FROM class_logs WHERE class_id = 601", {}) == "2" &&
               dbValue("SELECT COUNT(*) FROM lesson_actions WHERE class_id = 601", {}) == "4";
    }));
    EXPECT_EQ(dbValue("SELECT title FROM class_logs WHERE tag = 4", {}),
              R"({"img":"image:board-601-1.jpg","w":640,"h":360})");
    EXPECT_EQ(dbValue("SELECT title FROM class_logs WHERE tag = 8", {}),
              R"({"cnt":2,"reason":"tidy desks","ids":[2001,2002]})");
    EXPECT_TRUE(store.object("image:board-601-1.jpg").has_value()) << "the picture is stored before the post";

    // One lesson: its begin, the flowers and one copy for each pupil in the pupil's role.
    EXPECT_EQ(dbValue("SELECT GROUP_CONCAT(action_type || '/' || user_id || '/' || user_role, ' ') FROM "
                      "(SELECT * FROM lesson_actions ORDER BY id)",
                      {}),
              "1/1001/3 7/1001/3 14/2001/1 14/2002/1");
    EXPECT_EQ(dbValue("SELECT COUNT(DISTINCT lesson_id) FROM lesson_actions", {}), "1");
    EXPECT_EQ(dbValue("SELECT lesson_id FROM lesson_actions LIMIT 1", {}), statLog->Session()->lesson);
}

TEST_F(DemoClassLogs, RecordsOfAClassTheTeacherDoesNotTeachAreRefusedAndDropped) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NO_FATAL_FAILURE(startLogs());
    ASSERT_NE(manager->AddShakeLog(0, 602, {2001}), nullptr);
    ASSERT_NE(manager->AddRushLog(0, 601, 2003), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return manager->Queue().empty() && !manager->IsBusy(); }));
    EXPECT_EQ(dbValue("SELECT GROUP_CONCAT(class_id || ':' || tag) FROM class_logs", {}), "601:256");
}

}  // namespace
