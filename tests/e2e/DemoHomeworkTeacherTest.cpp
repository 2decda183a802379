/*
 * Drives the teacher's homework view through one long test: paging the published list, opening a
 * class row for checking, reading the filter, deleting a homework and opening the wrong-answer
 * statistics. The fixture registers the teacher screens next to recording doubles for checking and
 * wrong books, so the test learns where a click leads from what they recorded. The steps share one
 * view and one database and depend on their order: the delete waits for 13 rows because paging has
 * already brought in 14. Replies arrive while the harness steps frames, so results are awaited
 * with stepUntil on what the lists show.
 */
#include "features/homework/common/vqHWItem.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"
#include "features/homework/teacher/vqHWTeacherScreens.h"
#include "features/homework/teacher/vqHWTeacherView.h"

#include "app/names/vqDisplayNames.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "testing/RecordingHomeworkScreens.h"
#include "tests/e2e/DemoHomeworkShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using V = vqHWTeacherView;

// The teacher's homework view of the student client against the demo platform's seeded school, where
// teacher.wang heads class 601 and published its homework.
class DemoHomeworkTeacher : public vqtest::DemoHomeworkShell {
protected:
    // Uses EXPECT because gtest's ASSERT macros can't return from a function with a result. After
    // a failed sign-in the panel is still tried, so callers must check for null.
    vqHWTeacherView* openAsTeacher() {
        EXPECT_TRUE(signInAsHeadTeacher());
        return openHomeworkPanel<vqHWTeacherView>();
    }
    // Lists the homework ids in display order, counting kHomeworkRow cells only. The class page
    // also holds kClassRow rows for a homework, which would otherwise repeat its id. A null page
    // gives an empty list.
    static std::vector<std::string> ids(CLCListView* page) {
        std::vector<std::string> found;
        for (int i = 0; page && i < page->listView->GetCellCount(); ++i) {
            auto* item = dynamic_cast<vqHWItem*>(page->listView->GetCellAt(i)->GetData()->GetObject());
            auto* homework = item ? dynamic_cast<vqHWTeacherHomework*>(item->homework) : nullptr;
            if (item && item->kind == V::kHomeworkRow && homework)
                found.push_back(homework->id());
        }
        return found;
    }
    // Finds the first row with both this id and this kind, since one homework can have rows of
    // several kinds. Returns null when there is none. Unlike ids(), it needs a page that isn't
    // null, and the row it returns is not retained.
    vqHWItem* rowOf(CLCListView* page, const std::string& id, int kind) {
        for (int i = 0; i < page->listView->GetCellCount(); ++i) {
            auto* item = dynamic_cast<vqHWItem*>(page->listView->GetCellAt(i)->GetData()->GetObject());
            auto* homework = item ? dynamic_cast<vqHWTeacherHomework*>(item->homework) : nullptr;
            if (item && item->kind == kind && homework && homework->id() == id)
                return item;
        }
        return nullptr;
    }

    vqAppEntryRegistration homeEntry{vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry};
    vqHWTeacherScreens teacherScreens;
    // Members are destroyed in reverse order, so each registration goes before the screens object
    // it was given. Keep each pair in this order.
    vqtest::ScopedService<vqHomeworkScreens> teacherScreensRegistered{teacherScreens};
    vqtest::RecordingCheckScreens checking;
    vqtest::ScopedService<vqHomeworkCheckScreens> checkingRegistered{checking};
    vqtest::RecordingWrongBookScreens wrongBooks;
    vqtest::ScopedService<vqHomeworkWrongBookScreens> wrongBooksRegistered{wrongBooks};
};

TEST_F(DemoHomeworkTeacher, AHeadTeacherPagesPublishedHomeworkSeesTheClassDeletesAndChecks) {
    vqHWTeacherView* view = openAsTeacher();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTabKinds(),
              (std::vector<int>{V::kPublishTab, V::kPublishedTab, V::kClassTab, V::kWrongTab}));
    // The demo school keeps the earlier design's switch on: the view opens on the publish page.
    ASSERT_EQ(view->GetCurrentKind(), V::kPublishTab);
    view->ShowPage(view->PageIndexOfKind(V::kPublishedTab));
    CLCListView* published = view->GetPage(V::kPublishedTab);
    ASSERT_NE(published, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return ids(published).size() == 10; }));
    // Fires the list's own event for showing more instead of scrolling; the 10 rows of the first
    // page then grow by 4 to 14.
    published->listView->Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return ids(published).size() == 14; }));

    // The class list: open homework above the closed (9003 and 9004 are past their deadline).
    view->ShowPage(view->PageIndexOfKind(V::kClassTab));
    CLCListView* classes = view->GetPage(V::kClassTab);
    ASSERT_NE(classes, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return ids(classes).size() == 12; }));
    std::vector<std::string> shown = ids(classes);
    // Taking the last two is valid because the wait above has seen 12 ids.
    EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
              (std::vector<std::string>{"9004", "9003"}));
    // The id came from a kHomeworkRow row; the class row under the same id is the one that can be
    // clicked for checking.
    vqHWItem* classRow = rowOf(classes, shown.front(), V::kClassRow);
    ASSERT_NE(classRow, nullptr);
    auto* first = dynamic_cast<vqHWTeacherHomework*>(classRow->homework);
    EXPECT_EQ(first->FindClass(601)->getInt("cnt_stu", 0), 15);
    view->OnClassRowClicked(classRow);
    ASSERT_EQ(checking.checks.size(), 1u);
    EXPECT_EQ(checking.checks[0].classId, 601);
    // popScene takes effect at a later frame, so two frames run before the view is used again.
    harness.director().popScene();
    harness.steps(2);

    // The filter names the class's publisher and the class.
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetFilterOptions(1).size() == 2; }));
    // Entry 0 is left unchecked; the publisher stands at index 1, as does the class in the other
    // filter.
    EXPECT_EQ(view->GetFilterOptions(1)[1].first, 1001);
    ASSERT_EQ(view->GetFilterOptions(2).size(), 2u);
    EXPECT_EQ(view->GetFilterOptions(2)[1].first, 601);

    // Deleting one from the published list removes it on the platform too.
    view->ShowPage(view->PageIndexOfKind(V::kPublishedTab));
    vqHWItem* row = rowOf(published, "9002", V::kHomeworkRow);
    ASSERT_NE(row, nullptr);
    // The click only raises a question; the homework goes once the box is answered with OK.
    view->OnDeleteClicked(row);
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return ids(published).size() == 13; }));
    EXPECT_EQ(rowOf(published, "9002", V::kHomeworkRow), nullptr);
    // The database is asked directly, because a row missing from the list wouldn't show that the
    // platform deleted it.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM homework WHERE id = 9002", {}, "?"), "0");

    // The wrong page: the class's wrong answers and its rates.
    view->ShowPage(view->PageIndexOfKind(V::kWrongTab));
    CLCListView* wrong = view->GetPage(V::kWrongTab);
    ASSERT_NE(wrong, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return wrong->listView->GetCellCount() == 2; }));
    // Of the two cells, the first carries the class whose statistics are opened.
    auto* statistics = dynamic_cast<vqHWItem*>(wrong->listView->GetCellAt(0)->GetData()->GetObject());
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->classId, 601);
    view->OnStatisticsRowClicked(statistics->classId);
    ASSERT_EQ(wrongBooks.classBooks.size(), 1u);
    EXPECT_EQ(wrongBooks.classBooks[0].classId, 601);
}

}  // namespace
