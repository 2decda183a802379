/*
 * Works through a teacher's homework check from the class list to a single pupil's answer, reading
 * each outcome back from the screen's rows or from the demo platform's tables. The pupil's side is
 * a row inserted straight into the database, and everything after it goes through the screens' own
 * handlers. The fixture's helpers look rows up by content and give null, zero or an empty list
 * when nothing matches, so the test can poll them while data loads. The steps build on one
 * another: the flower needs the submitted row, and the statistics need the inserted answer.
 */
#include "features/homework/check/vqHWCheckItem.h"
#include "base/vqJson.h"
#include "features/homework/check/vqHWTopicItem.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/checking/vqHWCheckTopicScene.h"
#include "features/homework/checking/vqHWCheckScreens.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"
#include "features/homework/teacher/vqHWTeacherScreens.h"
#include "features/homework/teacher/vqHWTeacherView.h"

#include "engine/core/CCDirector.h"
#include "app/names/vqDisplayNames.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "tests/e2e/DemoHomeworkShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using V = vqHWTeacherView;
using S = vqHWCheckScene;

// teacher.wang checks class 601's homework "My house" (9001) on the demo platform, which pupil02 (2002)
// and pupil03 read.
class DemoHomeworkCheck : public vqtest::DemoHomeworkShell {
protected:
    // Searches the cells the list holds at this moment, so callers poll it until the row has
    // arrived. A null page, a cell holding another type and a row of another kind all count as no
    // match. The id is compared as text.
    vqHWItem* classRowOf(CLCListView* page, const std::string& id) {
        for (int i = 0; page && i < page->listView->GetCellCount(); ++i) {
            auto* item = dynamic_cast<vqHWItem*>(page->listView->GetCellAt(i)->GetData()->GetObject());
            auto* homework = item ? dynamic_cast<vqHWTeacherHomework*>(item->homework) : nullptr;
            if (item && item->kind == V::kClassRow && homework && homework->id() == id)
                return item;
        }
        return nullptr;
    }
    // The check scene the tap pushed, once its list is built.
    S* openedCheck() {
        // The running scene is read afresh on each poll, since the tapped screen takes over only
        // as frames pass. The pointer keeps what the last poll saw, which is null when another
        // kind of scene is running.
        S* check = nullptr;
        harness.stepUntil([&] {
            cocos2d::CCScene* running = harness.director().getRunningScene();
            check = running ? dynamic_cast<S*>(running->getUserObject()) : nullptr;
            return check && !check->GetRows().empty();
        });
        harness.steps(2);
        return check;
    }
    // Kind and sub-kind are both needed: the test asks for kSubmittedGroup once as a student row
    // and once as a reward bar. The first match in row order wins.
    static vqHWCheckItem* rowOf(S* check, int kind, int subKind) {
        for (vqHWCheckItem* row : check->GetRows()) {
            if (row->kind == kind && row->subKind == subKind)
                return row;
        }
        return nullptr;
    }
    // The flags are a bit set, so the test masks out kRewarded and ignores the other bits. A null
    // row gives the same empty list as a row where nobody is rewarded, which is why the test
    // asserts the row first.
    static std::vector<int> rewarded(vqHWCheckItem* row) {
        std::vector<int> uids;
        for (int i = 0; row && i < row->GetUserCount(); ++i) {
            if (row->GetUserAt(i)->flags & S::kRewarded)
                uids.push_back(row->GetUserAt(i)->uid);
        }
        return uids;
    }

    // The pupil whose written answer the statistics show first; 0 for none.
    static int submissionOf(vqHWCheckTopicScene* topic) {
        // Submission rows without JSON are passed over. The first one that has JSON ends the
        // search, even when it lacks a user_id and so yields 0.
        for (vqHWTopicItem* item : topic->GetRows()) {
            if (item->kind == vqHWCheckTopicScene::kSubmission && item->json)
                return item->json->getInt("user_id", 0);
        }
        return 0;
    }

    vqAppEntryRegistration homeEntry{vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry};
    vqHWTeacherScreens teacherScreens;
    // Members are built top down and destroyed bottom up, so each screens object must stand above
    // the ScopedService that refers to it.
    vqtest::ScopedService<vqHomeworkScreens> teacherScreensRegistered{teacherScreens};
    vqHWCheckScreens checkScreens;
    vqtest::ScopedService<vqHomeworkCheckScreens> checkScreensRegistered{checkScreens};
};

TEST_F(DemoHomeworkCheck, AHeadTeacherChecksAClassRewardsTheSubmittedAndRemindsTheRest) {
    ASSERT_TRUE(signInAsHeadTeacher());
    auto* view = openHomeworkPanel<vqHWTeacherView>();
    ASSERT_NE(view, nullptr);
    view->ShowPage(view->PageIndexOfKind(V::kClassTab));
    CLCListView* classes = view->GetPage(V::kClassTab);
    ASSERT_NE(classes, nullptr);
    // pupil02 hands in "My house" before the teacher looks.
    ASSERT_TRUE(
        platform.db().run("INSERT INTO homework_answers (homework_id, user_id, class_id, answers, submitted) "
                          "VALUES (9001, 2002, 601, '[{\"subid\":9001,\"item_id\":90011,"
                          "\"answer_body\":\"A red house\"}]', 1798444900)",
                          {}));
    // The row found by the poll is not kept; the tap below looks it up again.
    ASSERT_TRUE(harness.stepUntil([&] { return classRowOf(classes, "9001") != nullptr; }));

    // The class row's tap opens the check of "My house": pupil02 handed it in and has no flower yet.
    view->OnClassRowClicked(classRowOf(classes, "9001"));
    S* check = openedCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetHomeworkId(), "9001");
    EXPECT_EQ(check->GetClassId(), 601);
    vqHWCheckItem* readers = rowOf(check, S::kStudentRow, S::kSubmittedGroup);
    ASSERT_NE(readers, nullptr);
    EXPECT_EQ(readers->GetUserAt(0)->uid, 2002);
    ASSERT_NE(rowOf(check, S::kSmsRow, 0), nullptr);
    // These frames let late data arrive, so the empty list below does not merely come from looking
    // too early.
    harness.steps(5);
    EXPECT_TRUE(rewarded(readers).empty());

    // A red flower for the submitted group reaches the platform and marks the pupil here.
    check->OnRedFlowerClicked(rowOf(check, S::kRewardBar, S::kSubmittedGroup));
    // The click by itself only raises a question. The flower is given after the dialog is answered
    // with kOk.
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    // The wait reads through the row pointer taken before the click, so it relies on the scene
    // marking that same row object and not replacing it.
    ASSERT_TRUE(harness.stepUntil([&] { return !rewarded(readers).empty(); }));
    EXPECT_EQ(rewarded(readers), (std::vector<int>{2002}));
    // The count comes back as text. Comparing it with "1" also rules out a second flower stored
    // for the same pupil.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT COUNT(*) FROM homework_flowers WHERE homework_id = 9001 AND user_id = "
                  "2002",
                  {}, "?"),
              "1");

    // The pupils who have not read it get an SMS reminder.
    const size_t boxes = dialogs.boxes.size();
    check->OnSmsRemindClicked();
    // Answered boxes stay in the list, so the flower's dialog is still counted and the new one
    // shows as one more.
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "@hw_txt_sms_send"; }));
    // The key is made of the homework id and then the class id, here 9001 and 601.
    EXPECT_EQ(platform.db().selectOne("SELECT value FROM meta WHERE key = 'sms_9001_601'", {}, "?"), "1");

    // The question's own statistics show pupil02's written answer.
    check->OnTopicTapped(0);
    vqHWCheckTopicScene* topic = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        topic = running ? dynamic_cast<vqHWCheckTopicScene*>(running->getUserObject()) : nullptr;
        // The scene can be running before its statistics have loaded, so the wait asks for the
        // scene and for the pupil's row together.
        return topic && submissionOf(topic) == 2002;
    }));
    harness.director().popScene();
    // The director swaps scenes between frames, so each pop gets its own frames before the next
    // one.
    harness.steps(2);
    harness.director().popScene();
    harness.steps(2);
}

}  // namespace
