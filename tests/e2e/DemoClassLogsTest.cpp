/*
 * Checks class logs in both directions: records a teacher's tools write during a lesson, and the
 * lists in which teachers and pupils read them. The writing tests queue records in the log
 * manager, step until the platform has handled them, and then query its database directly. The
 * reading tests wait for rows in a list view and compare their order, comment bars and texts.
 * Seeded logs have ids 1 to 3, so whatever a test adds is found by a higher id. Process-wide state
 * such as shared memory and the statistics clock is put back after each writing test.
 */
#include "app/public/CResourceRef.h"
#include "app/public/vqAppSettings.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classroom/logs/CCTLogBase.h"
#include "features/classroom/logs/CCTLogListView.h"
#include "features/classroom/logs/CCTLogMng.h"
#include "features/classroom/logs/CCTStatLog.h"
#include "features/classroom/logs/CCTStatLogClock.h"
#include "features/classroom/logs/CCTStatLogKinds.h"
#include "features/classroom/logs/vqClassLogProvider.h"
#include "features/classmoments/vqClassFeedItems.h"
#include "tests/e2e/DemoClassMomentsShell.h"
#include "ui/widgets/controls/CLCText.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingComments.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The platform's own logs of class 601, before the test's.
constexpr int64_t kSeededLogs = 3;

// A teacher's classroom tools during a lesson of class 601: the log manager posts a board copy (its
// picture stored first) and red flowers to the class log, and the lesson statistics reach the platform's
// lesson-statistics service with a copy for each pupil given flowers.
class DemoClassLogs : public vqtest::DemoPlatformSession {
protected:
    // Stops each object before its last reference goes, and the manager before the statistics log,
    // because the manager reaches that log through a callback into this fixture. The null checks
    // cover a test that failed before startLogs ran. Shared memory names outlive the process
    // unless they are unlinked.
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
        // The offset is static, so a value left here would carry over into the next test of the
        // same process.
        CCTStatLogClock::SetOffset(0);
    }
    // Builds the statistics log first, since the manager's callback hands it out. It is called
    // through ASSERT_NO_FATAL_FAILURE, because an ASSERT in here would not stop the test by
    // itself.
    void startLogs() {
        CCTStatLogPlaces statPlaces = CCTStatLogPlaces::ForProgram();
        // The process id keeps test programs running side by side from sharing one block, and the
        // lock file lies in the harness's own home for the same reason.
        const std::string base = "/quillan-test-" + std::to_string(::getpid()) + "-e2e-stat";
        blockNames = {base, base + "-mutex", harness.home().root() / "run" / "cct-stat-log.lock"};
        statPlaces.block = blockNames;
        statLog = new CCTStatLog(statPlaces);
        ASSERT_TRUE(statLog->Init());
        // Ownership is expected because the block's name is new to this process; an existing owner
        // would mean that the names clash.
        ASSERT_TRUE(statLog->IsOwner());
        CCTLogMngPlaces places = CCTLogMngPlaces::ForProgram();
        // Captures the fixture and not the pointer, so each call sees the current value of
        // statLog.
        places.statLog = [this] { return statLog; };
        manager = new CCTLogMng(places);
    }
    // A board picture the whiteboard saved: its reference, with the cached copy the upload reads.
    std::string boardPicture() {
        // The file goes to the cache path derived from the reference, so the reference alone is
        // enough to find it. Its folder is created first because ofstream does not create folders,
        // and the temporary stream closes at the end of its statement, so the bytes are written
        // before the reference is returned.
        const std::string reference = "image:board-601-1.jpg";
        const std::string path = CResourceRef(reference.c_str()).GetCachePath(0);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << vqtest::DemoJpeg(640, 360);
        return reference;
    }

    vqtest::DemoObjectStore store{platform};
    vqtest::LoginSessionStores stores;
    os::SharedLineBlock::Names blockNames;
    // Both pointers stay null until startLogs, and each then holds one reference that TearDown
    // releases.
    CCTStatLog* statLog = nullptr;
    CCTLogMng* manager = nullptr;
};

TEST_F(DemoClassLogs, ALessonsRecordsReachTheClassLogAndTheLessonStatistics) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqApp::GetUserSettings()->setChildInt("classtool", "classid", 601);
    ASSERT_NO_FATAL_FAILURE(startLogs());

    // The session has to begin before the records are added, so that they all count towards one
    // lesson. Its id is compared with the stored rows at the end.
    statLog->BeginSession(1001, 601, "Maths", nullptr);
    // The string returned by boardPicture lives until the whole statement ends, so its c_str()
    // stays valid during the call.
    ASSERT_NE(manager->AddCopyScreenLog(0, boardPicture().c_str(), 640, 360), nullptr);
    ASSERT_NE(manager->AddRedFlowerLog(0, 601, 2, "tidy desks", {2001, 2002}), nullptr);

    // Each turn also ticks the object store, which moves the picture's transfer along. The wait
    // ends at 2 class logs (board copy and flowers) and 4 lesson actions: one begin, one flowers
    // record and two pupil copies.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return dbValue("SELECT COUNT(*) FROM class_logs WHERE class_id = 601 AND id > ?", {kSeededLogs}) ==
                   "2" &&
               dbValue("SELECT COUNT(*) FROM lesson_actions WHERE class_id = 601", {}) == "4";
    }));
    EXPECT_EQ(dbValue("SELECT title FROM class_logs WHERE tag = 4 AND id > ?", {kSeededLogs}),
              R"({"img":"image:board-601-1.jpg","w":640,"h":360})");
    EXPECT_EQ(dbValue("SELECT title FROM class_logs WHERE tag = 8 AND id > ?", {kSeededLogs}),
              R"({"cnt":2,"reason":"tidy desks","ids":[2001,2002]})");
    EXPECT_TRUE(store.object("image:board-601-1.jpg").has_value()) << "the picture is stored before the post";

    // One lesson: its begin, the flowers and one copy for each pupil in the pupil's role.
    EXPECT_EQ(dbValue("SELECT GROUP_CONCAT(action_type || '/' || user_id || '/' || user_role, ' ') FROM "
                      "(SELECT * FROM lesson_actions ORDER BY id)",
                      {}),
              "1/1001/3 7/1001/3 14/2001/1 14/2002/1");
    // With a single distinct lesson id, the LIMIT 1 query below needs no ORDER BY: any row gives
    // the same answer.
    EXPECT_EQ(dbValue("SELECT COUNT(DISTINCT lesson_id) FROM lesson_actions", {}), "1");
    EXPECT_EQ(dbValue("SELECT lesson_id FROM lesson_actions LIMIT 1", {}), statLog->Session()->lesson);
}

// The refused record is queued first on purpose: if it were kept and retried, the valid one behind
// it would never be posted and the queue would never empty.
TEST_F(DemoClassLogs, RecordsOfAClassTheTeacherDoesNotTeachAreRefusedAndDropped) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NO_FATAL_FAILURE(startLogs());
    ASSERT_NE(manager->AddShakeLog(0, 602, {2001}), nullptr);
    ASSERT_NE(manager->AddRushLog(0, 601, 2003), nullptr);
    // Waits for both an empty queue and an idle manager, so that the table is not read while a
    // post is still under way.
    ASSERT_TRUE(harness.stepUntil([&] { return manager->Queue().empty() && !manager->IsBusy(); }));
    // The one row left is the rush log of class 601 with tag 256; a row for class 602 would show
    // up in the same string.
    EXPECT_EQ(
        dbValue("SELECT GROUP_CONCAT(class_id || ':' || tag) FROM class_logs WHERE id > ?", {kSeededLogs}),
        "601:256");
}

// The class log list of the class moments tab: teacher.wang reads class 601's logs, newest first, cannot
// take back a colleague's and takes back his own red flowers, which leave the list with their comment bar.
class DemoClassLogList : public vqtest::DemoPlatformSession {
protected:
    // Needs a running scene, so runWithScene must come first. The scene keeps the view alive and
    // the caller only borrows the pointer.
    CLCListView* hostOnScene() {
        CLCListView* host = CLCListView::create();
        host->InitList(1, 0, "host", cocos2d::CCPointZero, cocos2d::CCSize(700, 900));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(host);
        return host;
    }
    std::vector<int> shownIds(CCTLogListView* list) {
        std::vector<int> ids;
        for (CCTLogBase* record : list->GetRecords())
            ids.push_back(record->talentId);
        return ids;
    }
    // Asks to delete the record through its comment bar and confirms.
    void deleteThroughBar(CCTLogListView* list, int talentId) {
        // Each record takes two cells, itself at an even index and its bar at the odd index after
        // it. With records 3, 2, 1 the bar of record 2 is cell 3. The parity test is there so that
        // a record cell with the same tag is not taken for a bar.
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* bar = dynamic_cast<CLCBase*>(list->GetCellAt(i)->GetData()->GetNode());
            if (bar && bar->getTag() == talentId && i % 2 == 1) {
                bar->event.Fire(vqCommentServices::kEventDeleteContent, nullptr, nullptr);
                dialogs.press(1000);
                // Returns at once, because a confirmed delete may change the cells this loop walks
                // over.
                return;
            }
        }
        ADD_FAILURE() << "no comment bar for " << talentId;
    }

    vqtest::RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

TEST_F(DemoClassLogList, AnAuthorTakesBackOnlyHisOwnLogs) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    CCTLogListParam param;
    param.classIds = {601};
    param.tag = 316;
    param.comments = 1;
    param.hostList = hostOnScene();
    param.hostContainer = hostOnScene();
    param.viewSize = cocos2d::CCSize(700, 900);
    CCTLogListView* list = CCTLogListView::create();
    ASSERT_TRUE(list->Init(cocos2d::CCSize(700, 900), param));
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetRecords().size() == 3; }));
    EXPECT_EQ(shownIds(list), (std::vector<int>{3, 2, 1}));
    ASSERT_EQ(comments.blocks.size(), 3u);
    EXPECT_EQ(comments.blocks[1].featureMask, 0x14) << "a colleague's log offers no delete";

    deleteThroughBar(list, 2);
    // Boxes stay in the recorded list after they are pressed, so the second one is the failure
    // message that follows the confirmation.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; }));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_share_delete_failed");
    EXPECT_EQ(dbValue("SELECT del FROM class_logs WHERE id = 2", {}), "0");

    deleteThroughBar(list, 3);
    ASSERT_TRUE(harness.stepUntil([&] { return shownIds(list) == std::vector<int>{2, 1}; }));
    // Two records remain with two cells each, so the comment bar went together with its record.
    EXPECT_EQ(list->GetCellCount(), 4);
    // A delete sets the del column and keeps the row, which is why the query still finds id 3.
    EXPECT_EQ(dbValue("SELECT del FROM class_logs WHERE id = 3", {}), "1");
}

// The class moments' class-honours tab of a pupil of class 601: the class's logs, newest first, among them
// a class-test question with how the class answered.
class DemoClassHonours : public vqtest::DemoClassMomentsShell {
protected:
    // Searches the screen's main list for the log list nested in it. Null is a normal result until
    // the tab has built that list, so the test asks again on every turn.
    static CCTLogListView* honourList(vqClassMomentsScene* screen) {
        CListView* list = screen->GetMainList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (auto* found = dynamic_cast<CCTLogListView*>(list->GetNodeAt(i)))
                return found;
        }
        return nullptr;
    }

    vqClassLogProvider logs;
    vqtest::ScopedService<vqClassLogServices> logsRegistered{logs};
    vqtest::RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

TEST_F(DemoClassHonours, APupilReadsTheClassLogWithHowTheClassAnsweredAQuestion) {
    // teacher.wang's question, which Ada (2001) answered with A where B is right.
    ASSERT_TRUE(platform.db().run(
        "INSERT INTO class_logs (id, user_id, class_id, tag, title, in_time) VALUES (4, 1001, 601, 16, ?, ?)",
        {std::string(R"({"p":{"item_id":"q7","item_type":5,"options_count":4,"correct_answer":"1",)"
                     R"("item_context":"{\"list\":[{\"type\":1,\"text\":\"Which river is longest?\"}]}"},)"
                     R"("total":30,"answer":[{"uid":2001,"s":5,"a":48}]})"),
         int64_t(1798800000)}));
    installTextTables(
        R"({"RscStrings": {"hw_edit_judge_answer": "Answer: ", "hw_info_submitrate": "%d answered",
        "hw_info_correctrate": "%.0f%% right", "ctr_notsubmit": "not answered"}})");
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqClassMomentsScene* screen = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, screen);
    screen->selectKind(vqClassFeed::kClassHonours);
    CCTLogListView* list = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        list = honourList(screen);
        return list && list->GetRecords().size() == 4;
    }));
    std::vector<int> shown;
    for (CCTLogBase* record : list->GetRecords())
        shown.push_back(record->talentId);
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2, 1}));
    // One of 30 pupils answered, which leaves 29. None of that one answer is right, hence 0%, and
    // the correct answer stored as "1" is shown as B. The labels come from the text table
    // installed above, where %% prints a single percent sign.
    EXPECT_EQ(list->GetRecords()[0]->displayText, "Answer: B; 1 answered, 0% right, not answered:29")
        << "a pupil sees how the class answered, not a classmate's answer";
    EXPECT_EQ(comments.blocks.size(), 4u) << "a comment bar under every record";
}

}  // namespace
