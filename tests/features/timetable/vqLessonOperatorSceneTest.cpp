/*
 * Tests the lesson editing screen as a user meets it: a cell of the timetable grid is tapped, the
 * editor on top is changed, saved, deleted from or left, and the outcome is read from the labels,
 * the message boxes and the requests the fake server recorded. LessonEditing supplies the steps
 * and lookups the tests share. A finished save or delete is followed by a fresh read of the
 * timetable, so tests that look at the grid afterwards first wait for a second read.
 */
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/timetable/edit/vqLessonOperatorScene.h"
#include "features/timetable/edit/vqLessonRoleSelectScene.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/vqScheduleEditScreens.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSurveyServices.h"
#include "tests/features/timetable/ScheduleScreenFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::ClassReply;
using vqtest::Lesson;

// Only sections 1 and 2 have times. A lesson in section 3 therefore has none to show.
constexpr const char* kSections =
    R"({"Id":1,"StartTime":"08:00","EndTime":"08:40"},{"Id":2,"StartTime":"09:00","EndTime":"09:40"})";
constexpr const char* kOk = R"({"result":0})";
// The keys stand here without the "@" that the lookups put in front. The "%d" takes the section,
// so week day 3 and section 2 read "Wednesday, lesson 2".
constexpr const char* kTexts = R"({"RscStrings":{"schedule_view":"View","schedule_nedit":"Change",
  "labeltxt_common_week3":"Wednesday","schedule_whichlesson":", lesson %d","hw_info_answer_none":"None",
  "schedule_teach_class":"Classes","schedule_select_teachclass":"Choose classes",
  "schedule_noselectsubject":"No subject","schedule_noselectcourse":"No cell","schedule_save_ok":"Saved",
  "schedule_save_fail":"Failed","schedule_deletecourse_ok":"Deleted","schedule_lesson_delete":"Delete?",
  "schedule_subject_dup":"Twice","schedule_customsubjectempy":"Empty"}})";
// A result other than 0 is a refusal, although the reply itself arrives normally.
constexpr const char* kRefused = R"({"result":5,"msg":"no"})";

// Holds two classes, so a test can tell whether a change reaches the second one too.
std::string TeacherLesson(int week, int section) {
    return R"({"Week":)" + std::to_string(week) + R"(,"Section":)" + std::to_string(section) +
           R"(,"Subject":"Maths","ClassInfo":[{"ClassId":601,"ClassName":"Class one","Subject":"Maths"},)"
           R"({"ClassId":602,"ClassName":"Class two","Subject":"Maths"}]})";
}

// The modes the tests expect from the editor: 0 views, 1 adds and 2 changes a lesson of a class
// timetable, while 4, 3 and 5 do the same for a teacher timetable.
class LessonEditing : public vqtest::ScheduleScreenFixture {
protected:
    // The text tables must be set before open(), which passes them on at sign-in. The editor's
    // scene function has to be registered before a cell is tapped.
    LessonEditing() {
        textTables = kTexts;
        vqScheduleEditScreens::SetLessonScene(&vqLessonOperatorScene::scene);
        server.on("GET", "/newtimetable/subject/common",
                  vqtest::jsonReply(R"({"result":0,"data":["Maths","Art"]})"));
        server.on("GET", "/newtimetable/subject/custom",
                  vqtest::jsonReply(R"({"result":0,"data":["Chess"]})"));
    }
    // The registration is static and would outlive the fixture, so it is taken back for the tests
    // that follow.
    ~LessonEditing() override { vqScheduleEditScreens::SetLessonScene(nullptr); }

    // Gives null when the running scene belongs to another kind of screen. Comparing the result
    // with a kept pointer thus tells whether that screen is still on top.
    template <typename Screen>
    Screen* running() const {
        cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return top ? dynamic_cast<Screen*>(static_cast<cocos2d::CCNode*>(top->getUserObject())) : nullptr;
    }
    vqLessonOperatorScene* editor() const { return running<vqLessonOperatorScene>(); }
    // Opens the editing screen of an existing lesson with one tap on its cell.
    vqLessonOperatorScene* openLesson(int week, int section) {
        tap(grid()->CellAt(week, section));
        harness.step();
        return editor();
    }
    // An empty cell opens for adding on its second tap.
    vqLessonOperatorScene* openEmpty(int week, int section) {
        tap(grid()->CellAt(week, section));
        click(grid()->CellAt(week, section));
        harness.step();
        return editor();
    }
    std::string value(const char* row, const char* label = "Label_17") {
        auto* text = dynamic_cast<CLCText*>(named(label, child(editor(), row)));
        return text ? text->GetDisplayText() : "<none>";
    }
    // A missing node counts as hidden. Only the node's own flag is looked at, not those of its
    // parents.
    bool shown(const char* name) {
        cocos2d::CCNode* node = named(name, editor());
        return node && node->isVisible();
    }
    int rowCount() { return dynamic_cast<CLCListView*>(named("ListView_24", editor()))->GetCellCount(); }
    // Compares the whole path and ignores the method. Refused requests count too, since they also
    // reached the server.
    size_t requestsTo(const std::string& path) const {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.path == path;
        return count;
    }
    // Each match overwrites the one before, so the newest remains. Without a match the result is a
    // default record, so a test then fails on the form values.
    vqtest::RecordedRequest lastTo(const std::string& path) const {
        vqtest::RecordedRequest found;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == path)
                found = request;
        }
        return found;
    }
    // Looks only at the newest box. When two steps in a row show the same message, the box of the
    // first would already satisfy the wait for the second.
    bool boxShown(const char* key) {
        return harness.stepUntil(
            [&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == GetRscString(key, ""); });
    }
    // The subject chosen on the target selection screen, as the user would.
    void chooseSubject(const char* subject) {
        tap(child(editor(), "Panel_subject"));
        harness.step();
        ASSERT_TRUE(harness.stepUntil([&] {
            auto* picker = running<vqLessonRoleSelectScene>();
            return picker && !picker->Chips().empty();
        }));
        for (CLCBase* chip : running<vqLessonRoleSelectScene>()->Chips()) {
            auto* label = dynamic_cast<CLCText*>(named("Label_b", chip));
            if (label && label->text == subject) {
                click(dynamic_cast<CLCBase*>(named("CheckBox_17", chip)));
                harness.step();
                return;
            }
        }
        FAIL() << "no chip " << subject;
    }

    // The recorders are declared ahead of their registrations. Members are destroyed in reverse,
    // so each registration ends while its recorder still exists.
    vqtest::RecordingSurveyServices selector;
    vqtest::ScopedService<vqSurveyServices> selectorRegistered{selector};
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
};

TEST_F(LessonEditing, TheEditButtonTurnsViewingIntoChangingAndBackReturnsWithTheChangesKept) {
    openAsHeadTeacher(ClassReply(Lesson(3, 2), kSections));
    vqLessonOperatorScene* screen = openLesson(3, 2);
    ASSERT_NE(screen, nullptr);
    struct Expected {
        int mode;
        const char* title;
        bool deleteShown, saveShown, arrows;
        int rows;
    };
    // Viewing has one row more than changing and offers delete; changing offers save and shows the
    // arrow on the subject row.
    const Expected viewing = {0, "@schedule_view", true, false, false, 5};
    const Expected changing = {2, "@schedule_nedit", false, true, true, 4};
    // Uses the same screen pointer throughout, because switching between viewing and changing
    // happens within one screen.
    auto check = [&](const Expected& e) {
        EXPECT_EQ(screen->Mode(), e.mode);
        EXPECT_EQ(value("Panel_top", "Label_23"), GetRscString(e.title, "")) << e.mode;
        EXPECT_EQ(shown("Panel_delete"), e.deleteShown) << e.mode;
        EXPECT_EQ(shown("Panel_save"), e.saveShown) << e.mode;
        EXPECT_EQ(named("Image_18", child(editor(), "Panel_subject"))->isVisible(), e.arrows) << e.mode;
        EXPECT_EQ(rowCount(), e.rows) << e.mode;
    };
    check(viewing);
    EXPECT_EQ(value("Panel_time", "Label_12"), "Wednesday, lesson 2");
    EXPECT_EQ(value("Panel_subject"), "Maths");
    EXPECT_EQ(value("Panel_time_1"), "09:00-09:40");
    // Viewing, a row tap opens nothing.
    tap(child(editor(), "Panel_subject"));
    harness.step();
    EXPECT_EQ(editor(), screen);

    tap(child(editor(), "Button_edit"));
    check(changing);
    chooseSubject("Chess");
    ASSERT_EQ(editor(), screen);
    EXPECT_EQ(value("Panel_subject"), "Chess");
    // The first Back only leaves changing. The chosen subject stays in the editor, yet nothing has
    // been sent and the grid still holds the old one.
    screen->keyBackClicked();
    check(viewing);
    EXPECT_EQ(value("Panel_subject"), "Chess");
    EXPECT_EQ(requestsTo("/newtimetable/classcourse/modify"), 0u);
    // The lesson in the grid is untouched; the next Back closes.
    EXPECT_EQ(grid()->FindLesson(3, 2)->subject, "Maths");
    screen->keyBackClicked();
    harness.step();
    // The old pointer is only compared here, never followed, as the screen may be gone by now.
    EXPECT_NE(editor(), screen);
}

TEST_F(LessonEditing, AMissingTeacherOrTimeShowsNone) {
    // A text starting with "@" is a key to look up, others are taken as they are, and a null
    // teacher stands for the name "Ms Wang". The first lesson has teacher 0 and section 3, so both
    // rows show "None"; the second has teacher 1001 and section 2, so both are filled.
    struct Case {
        int week, section;
        const char* teacher;
        const char* time;
    } cases[] = {
        {1, 3, "@hw_info_answer_none", "@hw_info_answer_none"},
        {3, 2, nullptr, "09:00-09:40"},
    };
    names.names[1001] = "Ms Wang";
    openAsHeadTeacher(ClassReply(
        R"({"ClassId":601,"TeacherId":0,"Week":1,"Section":3,"Subject":"Art"},)" + Lesson(3, 2), kSections));
    for (const Case& c : cases) {
        ASSERT_NE(openLesson(c.week, c.section), nullptr) << c.week;
        EXPECT_EQ(value("Panel_teacher"), c.teacher ? GetRscString(c.teacher, "") : "Ms Wang") << c.week;
        EXPECT_EQ(value("Panel_time_1"), c.time[0] == '@' ? GetRscString(c.time, "") : c.time) << c.week;
        editor()->keyBackClicked();
        harness.step();
    }
}

TEST_F(LessonEditing, ARefusedChangeLeavesTheCellAndOneSaveIsOnItsWayAtATime) {
    openAsHeadTeacher(ClassReply(Lesson(3, 2), kSections));
    vqLessonOperatorScene* screen = openLesson(3, 2);
    ASSERT_NE(screen, nullptr);
    click(child(editor(), "Button_edit"));
    chooseSubject("Art");
    server.on("POST", "/newtimetable/classcourse/modify", vqtest::jsonReply(kRefused));
    tap(child(editor(), "Button_ion01"));
    ASSERT_TRUE(boxShown("@schedule_save_fail"));
    EXPECT_EQ(editor(), screen);
    // This pointer is kept across the second save, so the later check proves that the accepted
    // change was written into the same record of the grid.
    vqScheduleLessonInfo* cell = grid()->FindLesson(3, 2);
    EXPECT_EQ(cell->subject, "Maths");
    EXPECT_FALSE(grid()->data->reloadOnReturn);

    server.on("POST", "/newtimetable/classcourse/modify", vqtest::jsonReply(kOk));
    // The second click comes while the first save is unanswered and must send nothing. The count
    // of 2 below is the refused save plus one accepted save.
    click(child(editor(), "Button_ion01"));
    click(child(editor(), "Button_ion01"));
    ASSERT_TRUE(boxShown("@schedule_save_ok"));
    EXPECT_EQ(requestsTo("/newtimetable/classcourse/modify"), 2u);
    const vqtest::RecordedRequest sent = lastTo("/newtimetable/classcourse/modify");
    EXPECT_EQ(sent.formValue("ClassId"), "601");
    EXPECT_EQ(sent.formValue("Week"), "3");
    EXPECT_EQ(sent.formValue("Section"), "2");
    EXPECT_EQ(sent.formValue("Subject"), "Art");
    EXPECT_EQ(sent.formValue("TeacherId"), "1001");
    EXPECT_EQ(cell->subject, "Art");
    EXPECT_TRUE(cell->exists);
    // The editor stays until the message is confirmed; only then does it close and the grid come
    // back.
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_NE(editor(), screen);
    // Shown again, the grid reads its timetable again.
    EXPECT_TRUE(loaded(2));
}

TEST_F(LessonEditing, AddingChecksItsSubjectAndCellsAndSendsTheMarkedCellsInOrder) {
    openAsHeadTeacher(ClassReply(Lesson(3, 2), kSections));
    vqLessonOperatorScene* screen = openEmpty(2, 2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Mode(), 1);
    vqScheduleShowView* embedded = screen->EmbeddedGrid();
    ASSERT_NE(embedded, nullptr);
    // The tapped cell comes marked.
    std::vector<std::pair<int, int>> slots;
    embedded->CollectSelectedSlots(slots);
    EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{2, 2}}));

    // A cell is marked but no subject chosen, so the subject message comes up.
    click(child(editor(), "Button_ion01"));
    ASSERT_TRUE(boxShown("@schedule_noselectsubject"));
    chooseSubject("Art");
    ASSERT_EQ(editor(), screen);
    EXPECT_EQ(value("Panel_subject"), "Art");
    // Clicking a marked cell unmarks it. With the subject now chosen and no cell left, the other
    // check is reached, and neither attempt sends a request.
    click(embedded->CellAt(2, 2));
    click(child(editor(), "Button_ion01"));
    ASSERT_TRUE(boxShown("@schedule_noselectcourse"));
    EXPECT_EQ(requestsTo("/newtimetable/classcourse/create"), 0u);

    click(embedded->CellAt(2, 2));
    click(embedded->CellAt(4, 1));
    server.on("POST", "/newtimetable/classcourse/create", vqtest::jsonReply(kOk));
    // Replaced before saving, so that the reload after the save already finds the two new lessons.
    server.on("GET", "/newtimetable/timetable/class",
              vqtest::jsonReply(ClassReply(
                  Lesson(3, 2) + "," + Lesson(4, 1, "Art") + "," + Lesson(2, 2, "Art"), kSections)));
    click(child(editor(), "Button_ion01"));
    ASSERT_TRUE(boxShown("@schedule_save_ok"));
    vqJson form;
    ASSERT_TRUE(form.parse(lastTo("/newtimetable/classcourse/create").formValue("json").c_str()));
    const std::string body = lastTo("/newtimetable/classcourse/create").formValue("json");
    // Cell (2,2) was marked before (4,1) but is sent after it: the lower section goes first,
    // whatever the week or the order of the clicks. The raw text is searched because the order of
    // the pairs is what counts.
    EXPECT_NE(body.find(R"("WeekSection":[{"Week":4,"Section":1},{"Week":2,"Section":2}])"),
              std::string::npos)
        << body;
    EXPECT_EQ(form.getString("Subject", ""), std::string("Art"));
    EXPECT_EQ(form.getInt("ClassId", 0), 601);
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(loaded(2));
    EXPECT_TRUE(grid()->FindLesson(4, 1)->exists);
    EXPECT_TRUE(grid()->FindLesson(2, 2)->exists);
}

TEST_F(LessonEditing, ATeacherLessonTakesItsClassesFromTheAudienceSelector) {
    // Class names are looked up under the negated class id, so 601 is shown as "One".
    names.names[-601] = "One";
    names.names[-602] = "Two";
    names.names[-603] = "Three";
    session.schoolZoneId = 501;
    openAsHeadTeacher(ClassReply(Lesson(3, 2), kSections));
    // This button of the timetable scene switches to the teacher's own timetable, which causes the
    // second read. Lessons opened from there use the teacher modes.
    click(child(scene, "Button_ion01"));
    ASSERT_TRUE(loaded(2));
    vqLessonOperatorScene* screen = openEmpty(4, 4);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Mode(), 3);
    EXPECT_EQ(value("Panel_teacher", "Label_16"), GetRscString("@schedule_teach_class", ""));
    chooseSubject("Maths");
    // Without classes the cells are not looked at.
    click(child(editor(), "Button_ion01"));
    ASSERT_TRUE(boxShown("@schedule_select_teachclass"));

    tap(child(editor(), "Panel_teacher"));
    ASSERT_EQ(selector.openings.size(), 1u);
    EXPECT_EQ(selector.openings[0].appId, 1002);
    EXPECT_EQ(selector.openings[0].rangeMask, 256);
    EXPECT_FALSE(selector.openings[0].splitClasses);
    SelectorRange chosen;
    chosen.lists[2] = {601, 602, 603};
    selector.answer(chosen);
    // The selector's own screen closes: the classes apply on the way back.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ(value("Panel_teacher"), "One,Two,Three");
    tap(child(editor(), "Panel_teacher"));
    ASSERT_EQ(selector.openings.size(), 2u);
    // On reopening, the selector is handed the classes chosen before, so the user's choice is not
    // lost.
    EXPECT_EQ(selector.openings[1].current.lists[2], (std::vector<int32_t>{601, 602, 603}));

    server.on("POST", "/newtimetable/teachercourse/create", vqtest::jsonReply(kOk));
    click(child(editor(), "Button_ion01"));
    ASSERT_TRUE(boxShown("@schedule_save_ok"));
    vqJson form;
    ASSERT_TRUE(form.parse(lastTo("/newtimetable/teachercourse/create").formValue("json").c_str()));
    std::vector<int> ids;
    form.getIntVector("ClassIds", &ids);
    EXPECT_EQ(ids, (std::vector<int>{601, 602, 603}));
}

TEST_F(LessonEditing, AChangedTeacherLessonSendsEveryClassAndBackCloses) {
    session.schoolZoneId = 501;
    openAsHeadTeacher(ClassReply(Lesson(3, 2), kSections));
    // Registered after opening, since openAsHeadTeacher sets a teacher reply of its own. It is in
    // time for the read that the button starts.
    server.on("GET", "/newtimetable/timetable/teacher",
              vqtest::jsonReply(R"({"result":0,"data":[)" + TeacherLesson(2, 3) + "]}"));
    click(child(scene, "Button_ion01"));
    ASSERT_TRUE(loaded(2));
    vqLessonOperatorScene* screen = openLesson(2, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Mode(), 4);
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(value("Panel_teacher"), "Class one,Class two");
    click(child(editor(), "Button_edit"));
    EXPECT_EQ(screen->Mode(), 5);
    chooseSubject("Art");
    // The subject is stored per class, so choosing one must reach the second class and not just
    // the lesson itself.
    EXPECT_EQ(screen->EditCopy()->classes[1].subject, "Art");
    server.on("POST", "/newtimetable/teachercourse/modify", vqtest::jsonReply(kOk));
    click(child(editor(), "Button_ion01"));
    ASSERT_TRUE(boxShown("@schedule_save_ok"));
    vqJson form;
    ASSERT_TRUE(form.parse(lastTo("/newtimetable/teachercourse/modify").formValue("json").c_str()));
    std::vector<int> ids;
    form.getIntVector("ClassIds", &ids);
    EXPECT_EQ(ids, (std::vector<int>{601, 602}));
    EXPECT_EQ(form.getString("Subject", ""), std::string("Art"));
    dialogs.boxes.clear();
    // A change of a teacher lesson is left by closing.
    vqLessonOperatorScene* again = openLesson(2, 3);
    ASSERT_NE(again, nullptr);
    click(child(editor(), "Button_edit"));
    // Unlike mode 2, where Back returns to viewing, one Back here leaves the editor.
    again->keyBackClicked();
    harness.step();
    EXPECT_NE(editor(), again);
}

TEST_F(LessonEditing, DeleteAsksFirstAndReportsTheOutcome) {
    openAsHeadTeacher(ClassReply(Lesson(3, 2), kSections));
    vqLessonOperatorScene* screen = openLesson(3, 2);
    ASSERT_NE(screen, nullptr);
    tap(child(editor(), "Button_delete"));
    ASSERT_TRUE(boxShown("@schedule_lesson_delete"));
    EXPECT_EQ(dialogs.boxes.back().flags, 0x403);
    // Cancelling must leave the server untouched, which the count of 0 confirms.
    dialogs.press(vqAnswers::kCancel);
    harness.step();
    EXPECT_EQ(requestsTo("/newtimetable/classcourse/delete"), 0u);

    struct Case {
        const char* reply;
        const char* message;
    } cases[] = {{kRefused, "@schedule_save_fail"}, {kOk, "@schedule_deletecourse_ok"}};
    // The refusal comes first because the editor survives it and can try again. After the accepted
    // delete, the editor is still there until its message is confirmed.
    for (const Case& c : cases) {
        server.on("POST", "/newtimetable/classcourse/delete", vqtest::jsonReply(c.reply));
        click(child(editor(), "Button_delete"));
        dialogs.press(vqAnswers::kOk);
        ASSERT_TRUE(boxShown(c.message)) << c.message;
        EXPECT_EQ(editor(), screen);
    }
    const vqtest::RecordedRequest sent = lastTo("/newtimetable/classcourse/delete");
    EXPECT_EQ(sent.formValue("ClassId"), "601");
    EXPECT_EQ(sent.formValue("Week"), "3");
    EXPECT_EQ(sent.formValue("Section"), "2");
    dialogs.press(vqAnswers::kOk);
    // Confirming the last message closes the editor, and the grid then reads the timetable a
    // second time.
    ASSERT_TRUE(loaded(2));
    EXPECT_NE(editor(), screen);
}

TEST_F(LessonEditing, AReadOnlyLessonOffersNeitherChangeNorDelete) {
    openAsHeadTeacher(ClassReply(Lesson(3, 2, "Art", true), kSections));
    vqLessonOperatorScene* screen = openLesson(3, 2);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(shown("Panel_delete"));
    EXPECT_FALSE(shown("Panel_save"));
    // The row must stay inert here as well: no selection screen may cover the editor.
    tap(child(editor(), "Panel_subject"));
    harness.step();
    EXPECT_EQ(editor(), screen);
    screen->keyBackClicked();
    harness.step();
    EXPECT_NE(editor(), screen);
    // Tapping the cell selected it, and coming back from the editor has to clear that mark.
    EXPECT_FALSE(grid()->FindLesson(3, 2)->selected);
}

}  // namespace
