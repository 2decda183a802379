/*
 * Plays a pupil's way through the foreign-teacher screens against the demo platform, from the home
 * page to buying a course, cancelling a class and reading a note. The tests share one opening:
 * sign in, open the app, then wait until the home page's student record reports that it is signed
 * in. The home page hands that same record on to the catalogue and the timetable, so the tests
 * compare pointers, not contents. Controls are found by their layout names and tapped, and
 * stepUntil runs the app until an answer shows. Purchases and cancellations are also checked in
 * the platform's database.
 */
#include "app/content/vqContentParserTable.h"
#include "base/vqClock.h"
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherClassDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherNoteDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTimeTableScene.h"
#include "features/foreignteacher/vqForeignTeacherRegistration.h"
#include "features/news/vqNewsRegistration.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

namespace {

// The foreign-teacher lessons' screens in the student client against the demo platform.
class DemoForeignTeacherScreens : public vqtest::DemoNoticesShell {
protected:
    // The error texts sit in one shared object that outlives a test, so they are emptied here;
    // otherwise a later test could find texts it never fetched.
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }
    // Looks a control up below the screen's root. The screen is dereferenced unchecked, so a test
    // asserts that running<>() gave one first. Layout names count per screen: CheckBox_21_0 is the
    // catalogue tab on the home page but the grammar tab on the note.
    CLCBase* control(CEasyScene* screen, const char* name) {
        return static_cast<CLCBase*>(screen->rootControl)->FindByName(name);
    }
    // As fixture members, the registrations are in place before a test body calls openApp and stay
    // until the test is over.
    vqForeignTeacherRegistration foreignTeacher;
    vqNewsRegistration news;
    vqContentParserTable parsers;
    // Must stay declared after parsers: it is built from that table, and since members are
    // destroyed in reverse order the registration ends before the table goes.
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
};

// pupil02 opens app 1131: he is signed in to the lesson service, the home page shows the school-news page
// the service names, and the service's error texts are known.
TEST_F(DemoForeignTeacherScreens, APupilOpensTheLessonsOnTheirHomePage) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // Starting from an empty table means the later wait for a non-empty one can only be met by
    // texts that arrive after this point.
    vqForeignTeacherErrorTexts::Shared().clear();
    ASSERT_NE(openApp(vqForeignTeacherHomePageScene::kAppId), nullptr);
    auto* home = running<vqForeignTeacherHomePageScene>();
    ASSERT_NE(home, nullptr);
    // The record may not exist yet, so the pointer is tested before IsSignedIn. The fields below
    // are read only after this wait, once the sign-in answer has filled them.
    ASSERT_TRUE(harness.stepUntil([&] { return home->student && home->student->IsSignedIn(); }));
    // The id is beyond the 32-bit range, hence the LL suffix.
    EXPECT_EQ(home->student->id, 8800002002LL);
    EXPECT_EQ(home->student->home_page, "news-03");
    CLCBase* area = control(home, "Panel_5");
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return area->getChildrenCount() > 0; })) << "the home content arrives";
    ASSERT_TRUE(harness.stepUntil([&] { return !vqForeignTeacherErrorTexts::Shared().empty(); }));
    EXPECT_EQ(vqForeignTeacherErrorTexts::Shared().TextFor(1201), "That time is no longer free. Please choose another.");

    // Measured just before the tap, so that exactly one scene must go: from a depth of 2, for
    // example, back has to leave 1.
    const int depth = harness.director().getSceneStackCount();
    tapNode(control(home, "Button_3"));
    EXPECT_EQ(harness.director().getSceneStackCount(), depth - 1) << "back leaves the app";
}

// From the home page the pupil switches to the catalogue, opens the free course and buys it with a western
// teacher: the order is placed at once and he is told the course is his.
TEST_F(DemoForeignTeacherScreens, APupilBuysTheFreeCourseFromTheCatalogue) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // The test brings its own short wording, so the box text expected at the end does not depend
    // on the texts the client ships with.
    installTextTables(R"({"RscStrings":{"foreign_teacher_buy_success":"Yours now"}})");
    ASSERT_NE(openApp(vqForeignTeacherHomePageScene::kAppId), nullptr);
    auto* home = running<vqForeignTeacherHomePageScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->student && home->student->IsSignedIn(); }));
    const int depth = harness.director().getSceneStackCount();
    // Kept only to compare addresses after the tab change; the catalogue must go on with this very
    // record instead of signing in a new one.
    const CForeignTeacherStudentInfo* student = home->student.get();
    tapNode(control(home, "CheckBox_21_0"));
    // The tab swaps scenes, and the step lets the new one come up before running<>() asks for it.
    harness.step();
    auto* courses = running<vqForeignTeacherCourseListScene>();
    ASSERT_NE(courses, nullptr);
    EXPECT_EQ(harness.director().getSceneStackCount(), depth) << "the tab took the home page's place";
    EXPECT_EQ(courses->student.get(), student);
    auto* list = static_cast<CLCListView*>(control(courses, "ListView_25"));
    ASSERT_TRUE(harness.stepUntil([&] { return list->listView->GetCellCount() == 2; }));
    harness.steps(2);
    // Rows count from 0, so this is the second of the two courses, the one named "First words"
    // below.
    CLCBase* free = CLCBase::AsControl(list->GetItemAt(1));
    ASSERT_NE(free, nullptr);
    tapNode(free);
    auto* detail = running<vqForeignTeacherCourseDetailScene>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->course->name, "First words");
    EXPECT_FALSE(control(detail, "Button_20_0")->isVisible()) << "no Philippine teacher for this course";

    tapNode(control(detail, "Button_20"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(dialogs.boxTexts().back(), "Yours now");
    // Orders refer to a course by its internal id, so the join finds it through zo_id. COUNT(*)
    // yields a row even when nothing matches: a missing order would read "0" and a doubled one
    // "2".
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM ft_orders o JOIN ft_courses c ON c.id = o.course_id "
                                      "WHERE o.user_id = ? AND c.zo_id = 7102",
                                      {2002}, "(none)"),
              "1");
}

// The pupil's timetable lists his coming class from the service; a tap opens it in its detail: it is his
// next class, so it counts down; he cancels it and the service no longer holds it.
TEST_F(DemoForeignTeacherScreens, APupilOpensHisNextClassFromTheTimetableAndCancelsIt) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    installTextTables(R"({"RscStrings":{"foreign_teacher_class_status":"Next","foreign_teacher_class_cancel_ok":"Gone",
      "foreign_teacher_class_cutdown_time":"%d %d %d %d"}})");
    ASSERT_NE(openApp(vqForeignTeacherHomePageScene::kAppId), nullptr);
    auto* home = running<vqForeignTeacherHomePageScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->student && home->student->IsSignedIn(); }));
    // This pointer is used long after the home page has been replaced. It stays good because the
    // timetable holds the same record, as the comparison below proves.
    CForeignTeacherStudentInfo* student = home->student.get();
    tapNode(control(home, "CheckBox_21_0_0"));
    harness.step();
    auto* timetable = running<vqForeignTeacherTimeTableScene>();
    ASSERT_NE(timetable, nullptr);
    EXPECT_EQ(timetable->student.get(), student);
    auto* agenda = static_cast<CLCListView*>(control(timetable, "ListView_11"));
    // The agenda's row of the coming class, null while it is not listed.
    auto rowOfComing = [&]() -> cocos2d::CCNode* {
        // The agenda mixes kinds of rows, so the cast and the kind are checked before classInfo()
        // is asked. The search runs afresh on each call because the agenda is filled again after
        // the cancellation, when an index found earlier would no longer fit.
        for (int i = 0; i < agenda->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<vqForeignTeacherTimeTableScene::Cell*>(agenda->GetCellAt(i));
            if (cell && cell->kind == vqForeignTeacherTimeTableScene::kClassRow && cell->classInfo()->id == 9102)
                return agenda->GetItemAt(i);
        }
        return nullptr;
    };
    // Both conditions count: the row has to be there and the waiting display gone before the test
    // goes on to tap.
    ASSERT_TRUE(harness.stepUntil([&] { return rowOfComing() != nullptr && !dialogs.waitingShown; }))
        << "the coming class is listed";
    cocos2d::CCNode* row = rowOfComing();
    harness.steps(2);
    EXPECT_TRUE(control(timetable, "Panel_18")->isVisible()) << "the next-class panel counts down";
    ASSERT_NE(student->FindNextClass(), nullptr);
    EXPECT_EQ(student->FindNextClass()->id, 9102);
    // Taken while the timetable is on top, to show later that closing the detail leads back to
    // exactly this level.
    const int depth = harness.director().getSceneStackCount();
    tapNode(row);
    auto* detail = running<vqForeignTeacherClassDetailScene>();
    ASSERT_NE(detail, nullptr);
    CLCBase* card = control(detail, "Panel_68");
    EXPECT_EQ(static_cast<CLCText*>(card->FindByName("Label_23"))->text, "Speaking with confidence");
    EXPECT_EQ(static_cast<CLCText*>(card->FindByName("_UserNickName"))->text, "Emma");
    EXPECT_EQ(static_cast<CLCText*>(card->FindByName("Label_23_0_2_4_0"))->text, "Next");
    EXPECT_TRUE(control(detail, "Panel_18")->isVisible()) << "the next class counts down";

    // Cancelling takes several taps: these two bring up Panel_112, and only Button_105_0 after
    // that sends the cancellation.
    tapNode(control(detail, "Button_69"));
    tapNode(control(detail, "Button_164"));
    ASSERT_TRUE(control(detail, "Panel_112")->isVisible());
    tapNode(control(detail, "Button_105_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(dialogs.boxTexts().back(), "Gone");
    // The class keeps its row and only its attendance changes; had the row been deleted, the query
    // would give "(none)".
    EXPECT_EQ(platform.db().selectOne("SELECT attendance FROM ft_classes WHERE id = ?", {9102}, "(none)"), "5");
    // The shared record already knows of the cancellation while the box is still open, before the
    // timetable has been read again.
    EXPECT_EQ(student->FindNextClass(), nullptr);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
    // The same scene object comes back from under the detail, which is why the agenda pointer
    // fetched earlier can still be used.
    ASSERT_EQ(running<vqForeignTeacherTimeTableScene>(), timetable);
    // rowOfComing() also gives null for an empty agenda, so the check below means something only
    // once rows are back.
    EXPECT_TRUE(harness.stepUntil([&] { return agenda->GetCellCount() > 0 && !dialogs.waitingShown; }));
    EXPECT_EQ(rowOfComing(), nullptr) << "the timetable read again no longer lists the cancelled class";
}

// pupil02 opens his held class from the timetable and reads the teacher's note on it: the writer, the
// pronunciation entry with its picture, then the grammar tab.
TEST_F(DemoForeignTeacherScreens, APupilReadsTheTeachersNoteOnHisHeldClass) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    installTextTables(R"({"RscStrings":{"foreign_teacher_note_teacher":"By %s"}})");
    ASSERT_NE(openApp(vqForeignTeacherHomePageScene::kAppId), nullptr);
    auto* home = running<vqForeignTeacherHomePageScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->student && home->student->IsSignedIn(); }));
    tapNode(control(home, "CheckBox_21_0_0"));
    harness.step();
    auto* timetable = running<vqForeignTeacherTimeTableScene>();
    ASSERT_NE(timetable, nullptr);
    auto* agenda = static_cast<CLCListView*>(control(timetable, "ListView_11"));
    auto rowOfHeld = [&]() -> cocos2d::CCNode* {
        for (int i = 0; i < agenda->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<vqForeignTeacherTimeTableScene::Cell*>(agenda->GetCellAt(i));
            if (cell && cell->kind == vqForeignTeacherTimeTableScene::kClassRow && cell->classInfo()->id == 9101) {
                // A row out of view is scrolled in first, so that its node can be fetched and
                // tapped. The lookup therefore moves the list whenever it finds the class.
                agenda->listView->EnsureIndexVisible(i);
                return agenda->GetItemAt(i);
            }
        }
        return nullptr;
    };
    // The first reading has to finish before the pull, which asks for the classes before those
    // already listed.
    ASSERT_TRUE(harness.stepUntil([&] { return agenda->GetCellCount() > 0 && !dialogs.waitingShown; }));
    // The pupil pulls the agenda down for his earlier classes.
    agenda->event.Fire(CListView::kShowPrev, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return rowOfHeld() != nullptr && !dialogs.waitingShown; }))
        << "the held class is listed";
    harness.steps(2);
    // The row is looked up again after the extra steps, so the tap goes to the node that stands
    // there now.
    tapNode(rowOfHeld());
    auto* detail = running<vqForeignTeacherClassDetailScene>();
    ASSERT_NE(detail, nullptr);
    CLCBase* notesButton = control(detail, "Panel_18_0")->FindByName("Button_20_0");
    // The note comes in an answer of its own after the detail has opened, and the button stays
    // hidden until then.
    ASSERT_TRUE(harness.stepUntil([&] { return notesButton->isVisible() && !dialogs.waitingShown; }))
        << "the note is offered once it came";
    tapNode(notesButton);
    harness.step();
    auto* note = running<vqForeignTeacherNoteDetailScene>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(static_cast<CLCText*>(control(note, "Label_84"))->text, "By Emma");
    auto* rows = static_cast<CLCListView*>(control(note, "ListView_11"));
    // Counts only the rows on show. GetCellCount() alone would include hidden cells and could not
    // tell what the chosen tab displays.
    auto shownRows = [&] {
        int shown = 0;
        for (int i = 0; i < rows->GetCellCount(); ++i)
            shown += rows->listView->IsCellHidden(rows->GetCellAt(i)) ? 0 : 1;
        return shown;
    };
    EXPECT_EQ(shownRows(), 4) << "three texts and one picture row";
    tapNode(control(note, "CheckBox_21_0"));
    harness.step();
    EXPECT_EQ(shownRows(), 4) << "the grammar entry's four texts";
    EXPECT_TRUE(rows->isVisible());
}

}  // namespace
