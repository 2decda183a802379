#include "app/shell/vqAppList.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "features/timetable/edit/vqLessonOperatorScene.h"
#include "features/timetable/edit/vqLessonRoleSelectScene.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/picker/vqLessonTimePicker.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/screen/vqScheduleScene.h"
#include "features/timetable/vqTimetableRegistration.h"
#include "runtime/vqTextTables.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vqtest {
namespace {

// A lesson of the timetable added through its editing screens against the demo platform.
class DemoLessonEditing : public DemoNoticesShell {
protected:
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    vqScheduleScene* timetable() { return running<vqScheduleScene>(); }
    bool shown() {
        return harness.stepUntil([&] {
            vqScheduleScene* screen = timetable();
            return screen && !screen->Grid()->IsLoading() && !screen->Grid()->Rows().empty();
        });
    }
    CLCBase* widget(const char* name) {
        return dynamic_cast<CLCBase*>(FindNamed(harness.director().getRunningScene(), name));
    }
    // The free cells of Monday to Friday, section 1 first.
    std::vector<std::pair<int, int>> freeCells(vqScheduleShowView* grid) {
        std::vector<std::pair<int, int>> cells;
        for (int section = 1; section <= 8; ++section) {
            for (int week = 1; week <= 5; ++week) {
                const vqScheduleLessonInfo* lesson = grid->FindLesson(week, section);
                if (lesson && !lesson->exists)
                    cells.emplace_back(week, section);
            }
        }
        return cells;
    }
    std::string stored(std::pair<int, int> cell) {
        return platform.db().selectOne(
            "SELECT subject FROM timetable_lessons WHERE class_id = 601 AND student_id = 0 AND week = ? AND "
            "section = ?",
            {cell.first, cell.second}, "(none)");
    }

    void openTimetable() {
        ASSERT_TRUE(signIn("teacher.wang", "teach123"));
        ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
        ASSERT_NE(openApp(vqScheduleScene::kAppId), nullptr);
        ASSERT_TRUE(shown());
    }

    vqTimetableRegistration registration;
};

// The head teacher taps a free cell of her class's week, chooses a subject, marks a second free cell, saves,
// and her grid shows the lesson in both cells; the platform keeps both.
TEST_F(DemoLessonEditing, AHeadTeacherAddsALessonToTwoMarkedCellsAndTheGridShowsBoth) {
    ASSERT_NO_FATAL_FAILURE(openTimetable());
    vqScheduleShowView* grid = timetable()->Grid();
    const std::vector<std::pair<int, int>> free = freeCells(grid);
    ASSERT_GE(free.size(), 2u);
    const std::pair<int, int> first = free[0];
    const std::pair<int, int> second = free[1];

    tapNode(grid->CellAt(first.first, first.second));
    tapNode(grid->CellAt(first.first, first.second));
    auto* editor = running<vqLessonOperatorScene>();
    ASSERT_NE(editor, nullptr) << "the second tap on a free cell opens the lesson for adding";
    EXPECT_EQ(editor->Mode(), vqScheduleData::kAddLesson);

    tapNode(widget("Panel_subject"));
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* choice = running<vqLessonRoleSelectScene>();
        return choice && choice->AddChip() != nullptr && !choice->Chips().empty();
    }));
    CLCBase* chip = running<vqLessonRoleSelectScene>()->Chips().front();
    const std::string subject = dynamic_cast<CLCText*>(FindNamed(chip, "Label_b"))->text;
    tapNode(FindNamed(chip, "CheckBox_17"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLessonOperatorScene>() == editor; }));
    EXPECT_EQ(editor->EditCopy()->subject, subject);

    tapNode(editor->EmbeddedGrid()->CellAt(second.first, second.second));
    tapNode(widget("Button_ion01"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == GetRscString("@schedule_save_ok", "");
    }));
    EXPECT_EQ(stored(first), subject);
    EXPECT_EQ(stored(second), subject);

    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] {
        vqScheduleScene* screen = timetable();
        const vqScheduleLessonInfo* lesson = screen ? grid->FindLesson(second.first, second.second) : nullptr;
        return lesson && lesson->exists && !grid->IsLoading();
    }));
    EXPECT_EQ(grid->FindLesson(first.first, first.second)->subject, subject);
    EXPECT_EQ(grid->FindLesson(second.first, second.second)->subject, subject);
}

// The head teacher taps the time of her class's first section, moves its end a minute on with the wheel's
// button and confirms: the platform keeps the new end and the row keeps its start.
TEST_F(DemoLessonEditing, AHeadTeacherMovesASectionsEndThroughTheTimePicker) {
    ASSERT_NO_FATAL_FAILURE(openTimetable());
    vqScheduleShowView* grid = timetable()->Grid();
    const std::string before = platform.db().selectOne(
        "SELECT start_time || '-' || end_time FROM timetable_sections WHERE class_id = 601 AND section = 1",
        {}, "(none)");
    ASSERT_EQ(before, "08:00-08:40");
    tapNode(FindNamed(grid->Rows()[0], "Button_time"));
    vqLessonTimePicker* picker = grid->TimePicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    tapNode(FindNamed(picker, "Button_top3"));
    tapNode(FindNamed(picker, "Button_determine"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne(
                   "SELECT end_time FROM timetable_sections WHERE class_id = 601 AND section = 1", {}, "") ==
               "08:41";
    }));
    // The client's own answer to the change, so that nothing of it is still on its way when the test ends.
    ASSERT_TRUE(harness.stepUntil([&] { return !grid->IsChangingSection(); }));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(dynamic_cast<CLCText*>(FindNamed(grid->Rows()[0], "Label_87"))->text, "08:00");
}

// The head teacher opens a lesson of her class, changes it, chooses herself among the class's teachers and
// saves: the platform keeps her as the lesson's teacher.
TEST_F(DemoLessonEditing, AHeadTeacherGivesALessonAnotherTeacherOfTheClass) {
    ASSERT_NO_FATAL_FAILURE(openTimetable());
    vqScheduleShowView* grid = timetable()->Grid();
    const char* teacherOf =
        "SELECT teacher_id FROM timetable_lessons WHERE class_id = 601 AND student_id = 0 AND "
        "week = 1 AND section = 3";
    ASSERT_EQ(platform.db().selectOne(teacherOf, {}, "(none)"), "1003");
    tapNode(grid->CellAt(1, 3));
    auto* editor = running<vqLessonOperatorScene>();
    ASSERT_NE(editor, nullptr);
    tapNode(widget("Button_edit"));
    tapNode(widget("Panel_teacher"));
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* choice = running<vqLessonRoleSelectScene>();
        return choice && !choice->Chips().empty();
    }));
    CLCBase* wang = nullptr;
    for (CLCBase* chip : running<vqLessonRoleSelectScene>()->Chips()) {
        if (dynamic_cast<CLCText*>(FindNamed(chip, "Label_b"))->text == "Wang Fang")
            wang = chip;
    }
    ASSERT_NE(wang, nullptr) << "the class's teachers are offered";
    tapNode(FindNamed(wang, "CheckBox_17"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLessonOperatorScene>() == editor; }));
    EXPECT_EQ(editor->EditCopy()->teacherId, 1001);
    tapNode(widget("Button_ion01"));
    ASSERT_TRUE(harness.stepUntil([&] { return platform.db().selectOne(teacherOf, {}, "") == "1001"; }));
    // The client's own answer to the save, so that nothing of it is still on its way when the test ends.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == GetRscString("@schedule_save_ok", "");
    }));
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLessonOperatorScene>() != editor; }));
}

}  // namespace
}  // namespace vqtest
