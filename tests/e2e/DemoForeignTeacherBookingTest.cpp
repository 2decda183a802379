/*
 * Plays a pupil's lesson booking, trial booking, course and assessment reading, and teacher
 * browsing by tapping named controls, and compares the screens with the platform's database where
 * it holds the result. The fixture supplies lookups for controls, list rows and time slots, plus
 * the registrations and parsers the screens work with. A test signs in, opens the home page or a
 * link, and then follows whichever scene is running after a tap. Scene pointers are kept to prove
 * that going back reaches the same scene, and fetched again when a new one has taken its place.
 * Waits come before reads, since data arrives while the harness steps.
 */
#include "app/content/vqContentParserTable.h"
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookByTeacherScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookByTimeScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookSelectTimeScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookSuccessScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMySettingScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTeacherDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTeacherListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTimeTableScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTryPhoneScene.h"
#include "features/foreignteacher/vqForeignTeacherRegistration.h"
#include "features/news/vqNewsRegistration.h"
#include "runtime/CURI.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using Grid = vqForeignTeacherBookSelectTimeScene;

// Booking foreign-teacher lessons in the student client against the demo platform.
class DemoForeignTeacherBooking : public vqtest::DemoNoticesShell {
protected:
    // The error texts sit in a shared object that outlives the fixture; left uncleared, one test's
    // texts would still be there for the next.
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }
    // Searches the given screen's own tree rather than the running scene, so the caller decides
    // which screen is meant when several use the same control name, such as Button_3.
    CLCBase* control(CEasyScene* screen, const char* name) {
        return static_cast<CLCBase*>(screen->rootControl)->FindByName(name);
    }
    CLCListView* list(CEasyScene* screen, const char* name) {
        return dynamic_cast<CLCListView*>(control(screen, name));
    }
    // Tells only that no waiting dialog is up, not that certain data has come. Where a test needs
    // rows or a new scene, it waits for those as well.
    bool settled() { return harness.stepUntil([&] { return !dialogs.waitingShown; }); }
    // App 1131's teachers tab once its five teachers are in (null, the test failing, otherwise).
    vqForeignTeacherTeacherListScene* openTeachersTab() {
        // The ASSERT macros return without a value and so can't be used in a function that returns
        // a pointer. Failures are recorded with EXPECT and ADD_FAILURE, and null is returned by
        // hand.
        EXPECT_NE(openApp(vqForeignTeacherHomePageScene::kAppId), nullptr);
        auto* home = running<vqForeignTeacherHomePageScene>();
        CLCBase* page = home ? control(home, "Panel_5") : nullptr;
        if (page == nullptr) {
            ADD_FAILURE() << "no home tab";
            return nullptr;
        }
        // Counted before any stepping, so that a later rise shows the page's content has been
        // added: with 2 children now, 3 or more mean it is in.
        const unsigned shown = page->getChildrenCount();
        // The home's page holds the home until it arrives: the tab is left only once it is in.
        EXPECT_TRUE(harness.stepUntil([&] {
            return home->student && home->student->IsSignedIn() && page->getChildrenCount() > shown;
        }));
        tapNode(control(home, "CheckBox_21_0_1"));
        harness.step();
        auto* teachers = running<vqForeignTeacherTeacherListScene>();
        if (teachers == nullptr) {
            ADD_FAILURE() << "no teachers tab";
            return nullptr;
        }
        // If this wait runs out, the test is marked failed but the scene is still returned.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return teachers->teacherSource->teachers.size() == 5 && !dialogs.waitingShown; }));
        return teachers;
    }
    // The grid's button of the row starting at the hour, once the row is on the screen.
    CLCBase* slotAt(Grid* grid, int hour) {
        CLCListView* times = list(grid, "ListView_11");
        // Turns the hour into seconds of the day and counts whole rows from the first one. If the
        // first row were 08:00 and a row 1800 seconds, hour 10 would give (36000 - 28800) / 1800 =
        // 4. The hour must not lie before the first row.
        const int index = (hour * 3600 - Grid::kFirstRowSeconds) / Grid::kRowSeconds;
        // The row is scrolled in and given two steps before it is fetched, because a tap needs the
        // button at its place on the screen.
        times->listView->EnsureIndexVisible(index);
        harness.steps(2);
        return CLCBase::AsControl(times->GetItemAt(index))->FindByName("Button_37");
    }
    // The row of the teacher in a teacher list.
    CLCBase* rowOf(CEasyScene* screen, const std::string& nickname) {
        // Finds the row by the text of its nickname label, skipping rows without one; the first
        // match wins. An empty list gives null, so tests poll this until the teachers have
        // arrived.
        CLCListView* teachers = list(screen, "ListView_11");
        for (int i = 0; i < teachers->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(teachers->GetItemAt(i));
            auto* name = row ? dynamic_cast<CLCText*>(row->FindByName("_UserNickName")) : nullptr;
            if (name && name->text == nickname)
                return row;
        }
        return nullptr;
    }
    // Local time of tomorrow at the hour.
    static int64_t tomorrowAt(int hour) {
        std::tm local{};
        // Moves on by a day first and then sets the clock fields, so the month's end needs no
        // special case: at 15:20 on the 31st, hour 10 gives 10:00 on the 1st.
        const time_t now = std::time(nullptr) + 86400;
        localtime_r(&now, &local);
        local.tm_hour = hour;
        local.tm_min = 0;
        local.tm_sec = 0;
        // A negative value lets mktime work out whether daylight saving applies at the new time,
        // instead of keeping the answer for the current one.
        local.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&local));
    }
    // Counts rows of order 91 with attendance 1, the state a new booking is expected to have. The
    // count comes back as text; comparing it with "1" also rules out a class stored twice.
    std::string classesAt(int64_t start, int64_t teacher) {
        return platform.db().selectOne(
            "SELECT COUNT(*) FROM ft_classes WHERE order_id = 91 AND start_t = ? AND teacher_id = ? AND attendance = 1",
            {start, teacher}, "(none)");
    }
    // From the grid of today: tomorrow, its row of the hour tapped twice.
    void bookTomorrowAt(Grid* grid, int hour) {
        // Moves the grid one day on, so the helper may be used once per grid: a second call would
        // leave tomorrow behind.
        tapNode(control(grid, "Button_15"));
        ASSERT_TRUE(settled());
        harness.steps(2);
        tapNode(slotAt(grid, hour));
        // The button is looked up again for the second tap rather than kept, so a row rebuilt
        // after the first tap does no harm.
        tapNode(slotAt(grid, hour));
        ASSERT_TRUE(settled());
    }
    vqForeignTeacherRegistration foreignTeacher;
    vqNewsRegistration news;
    vqContentParserTable parsers;
    // Declared after parsers because members are destroyed in reverse order: the registration ends
    // before the table it refers to is gone.
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
};

// pupil02, with no class yet, books his course's lessons from the timetable: by time (tomorrow 10:00, the
// teachers free then, Emma) and then, from the success page, again by teacher (Oliver, whose 10:00 is no
// longer free for the pupil, at 11:00); the platform holds both classes and done leads back to the
// timetable.
TEST_F(DemoForeignTeacherBooking, APupilBooksByTimeAndThenByTeacherFromTheTimetable) {
    // Clears the order's classes before the client reads anything. The slots used below are then
    // not taken by the pupil himself, and the counts of 1 can only come from this test's bookings.
    platform.db().run("DELETE FROM ft_classes WHERE order_id = 91");
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    installTextTables(R"({"RscStrings":{"foreign_teacher_book_confirm":"Sure?"}})");
    ASSERT_NE(openApp(vqForeignTeacherHomePageScene::kAppId), nullptr);
    auto* home = running<vqForeignTeacherHomePageScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->student && home->student->IsSignedIn(); }));
    tapNode(control(home, "CheckBox_21_0_0"));
    harness.step();
    auto* timetable = running<vqForeignTeacherTimeTableScene>();
    ASSERT_NE(timetable, nullptr);
    // Taken with the timetable on top. The same depth at the end shows that the booking screens
    // were removed and not merely covered.
    const int depth = harness.director().getSceneStackCount();
    CLCListView* agenda = list(timetable, "ListView_11");
    ASSERT_TRUE(harness.stepUntil([&] {
        return timetable->student->courses.size() == 1 && agenda->GetCellCount() == 1 && !dialogs.waitingShown;
    }));
    harness.steps(2);
    tapNode(CLCBase::AsControl(agenda->GetItemAt(0))->FindByName("Button_8"));
    auto* choice = running<vqForeignTeacherBookScene>();
    ASSERT_NE(choice, nullptr) << "the book button opens the booking of the one course";
    EXPECT_EQ(choice->course->fb_order_id, 91);

    tapNode(control(choice, "Button_29"));
    ASSERT_TRUE(settled());
    Grid* byTime = running<Grid>();
    ASSERT_NE(byTime, nullptr);
    // An ASSERT inside the helper only leaves the helper. This wrapper carries its fatal failure
    // over to the test, which would otherwise go on with a grid in the wrong state.
    ASSERT_NO_FATAL_FAILURE(bookTomorrowAt(byTime, 10));
    auto* atTen = running<vqForeignTeacherBookByTimeScene>();
    ASSERT_NE(atTen, nullptr) << "a free slot leads to the teachers free then";
    ASSERT_TRUE(harness.stepUntil([&] { return rowOf(atTen, "Oliver") != nullptr && !dialogs.waitingShown; }));
    // Oliver's row is already in, so a missing Rico means he was left out and not that the list is
    // still loading.
    EXPECT_EQ(rowOf(atTen, "Rico"), nullptr) << "Rico teaches no western course";
    tapNode(rowOf(atTen, "Emma"));
    tapNode(control(atTen, "Button_20_0"));
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    EXPECT_EQ(dialogs.boxTexts().back(), "Sure?");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqForeignTeacherBookSuccessScene>() != nullptr; }));
    auto* success = running<vqForeignTeacherBookSuccessScene>();
    EXPECT_EQ(success->slotTime, tomorrowAt(10));
    EXPECT_EQ(classesAt(tomorrowAt(10), 81), "1") << "the platform holds Emma's class";

    tapNode(control(success, "Button_20_0_0"));
    // The same scene object must be back on top, since choice is used again for the booking by
    // teacher.
    ASSERT_EQ(running<vqForeignTeacherBookScene>(), choice) << "book again";
    tapNode(control(choice, "Button_29_0"));
    ASSERT_TRUE(settled());
    auto* byTeacher = running<vqForeignTeacherBookByTeacherScene>();
    ASSERT_NE(byTeacher, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return rowOf(byTeacher, "Oliver") != nullptr; }));
    tapNode(rowOf(byTeacher, "Oliver"));
    tapNode(control(byTeacher, "Button_20_0"));
    ASSERT_TRUE(settled());
    Grid* grid = running<Grid>();
    ASSERT_NE(grid, nullptr);
    // Both ways of booking use the same grid class, so the mode is what tells them apart.
    EXPECT_EQ(grid->mode, Grid::kByTeacher);
    ASSERT_NO_FATAL_FAILURE(bookTomorrowAt(grid, 10));
    // The box texts add up over the test and include the one answered for Emma. Still 1 means the
    // taken slot raised no new box; 2 further down means exactly one more came.
    EXPECT_EQ(dialogs.boxTexts().size(), 1u) << "his own class at 10:00 is no free slot";
    // Tapped directly, without bookTomorrowAt, as the grid already stands on tomorrow.
    tapNode(slotAt(grid, 11));
    tapNode(slotAt(grid, 11));
    ASSERT_TRUE(settled());
    ASSERT_EQ(dialogs.boxTexts().size(), 2u) << "Oliver's free slot asks to be booked";
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqForeignTeacherBookSuccessScene>() != nullptr; }));
    EXPECT_EQ(classesAt(tomorrowAt(11), 83), "1") << "the platform holds Oliver's class";
    // The earlier pointer belongs to the first booking's success page, which has been left, so the
    // new page must be fetched before its label is read.
    success = running<vqForeignTeacherBookSuccessScene>();
    harness.step();
    EXPECT_EQ(static_cast<CLCText*>(control(success, "_UserNickName"))->text, "Oliver");

    tapNode(control(success, "Button_20_0"));
    harness.step();
    EXPECT_EQ(running<vqForeignTeacherTimeTableScene>(), timetable) << "done leads back to the timetable";
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
}

// pupil03 opens the trial link: his number, the SMS code the platform sends to it (a wrong one first), the
// trial booked once, and the catalogue after its OK.
TEST_F(DemoForeignTeacherBooking, APupilBooksHisTrialLessonWithTheCodeSentToHisNumber) {
    ASSERT_TRUE(signIn("pupil03", "pupil123"));
    installTextTables(R"({"RscStrings":{"foreign_teacher_try_success":"Trial booked"}})");
    // Gives the director a plain scene at the bottom of the stack, over which the link's scene is
    // pushed.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // The home page's factory is given the link and is expected to answer with the trial screen
    // instead of the home. It takes a pointer, and the local link lives until the test ends.
    CURI link("vqstudent://vqapp?appid=1131&subid=1");
    harness.director().pushScene(vqForeignTeacherHomePageScene::scene(&link));
    harness.step();
    auto* trial = running<vqForeignTeacherTryPhoneScene>();
    ASSERT_NE(trial, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return trial->student && trial->student->IsSignedIn(); }));
    CLCBase* form = control(trial, "Panel_18");
    auto* phone = dynamic_cast<CLCEdit*>(form->FindByName("TextField_14"));
    auto* code = dynamic_cast<CLCEdit*>(form->FindByName("TextField_14_0"));
    phone->SetText("+8613900002003");
    tapNode(form->FindByName("Button_17"));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(harness.stepUntil([&] { return trial->countdown() > 0; })) << "the code is on its way";

    code->SetText("000000");
    tapNode(form->FindByName("Button_20_0"));
    ASSERT_TRUE(settled());
    // The wrong code goes first and must leave the trial at 0, so the later change to 1 is due to
    // the right code.
    EXPECT_EQ(running<vqForeignTeacherTryPhoneScene>(), trial) << "a wrong code books nothing";
    EXPECT_EQ(platform.db().selectOne("SELECT trial FROM ft_students WHERE user_id = 2003", {}), "0");

    // Reads the code from the platform's database in place of the SMS. This has to come after the
    // countdown has started, when the code has been made.
    code->SetText(platform.db().meta("sms_check_code").c_str());
    tapNode(form->FindByName("Button_20_0"));
    // The emptiness check guards back(), which is undefined on an empty vector. Matching the text
    // instead of a count works whether or not the wrong code raised a box of its own.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty() && dialogs.boxTexts().back() == "Trial booked"; }));
    EXPECT_EQ(platform.db().selectOne("SELECT trial FROM ft_students WHERE user_id = 2003", {}), "1");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_NE(running<vqForeignTeacherCourseListScene>(), nullptr) << "on to the catalogue";
}

// pupil02's my tab: his course with its lessons used and booked and its detail, then his assessments, the
// newest opened twice (read from the platform once).
TEST_F(DemoForeignTeacherBooking, APupilReadsHisCoursesAndAssessmentsFromTheMyTab) {
    // The lists' double-tap check reads this clock: each reading is a second later, as the taps of a user
    // who comes back to the list are.
    SetUiNowMsSource([] {
        // Being static, the value goes on rising (1000, 2000, 3000 and so on) even when the test
        // is repeated in one process, so the clock does not run backwards.
        static int64_t now = 0;
        return now += 1000;
    });
    // Removes the clock in a destructor because a failing ASSERT returns from the middle of the
    // test; the invented time would otherwise reach the tests that follow.
    struct PutBack {
        ~PutBack() { SetUiNowMsSource(nullptr); }
    } putBack;
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_NE(openApp(vqForeignTeacherHomePageScene::kAppId), nullptr);
    auto* home = running<vqForeignTeacherHomePageScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->student && home->student->IsSignedIn(); }));
    tapNode(control(home, "CheckBox_21_0_2"));
    harness.step();
    auto* my = running<vqForeignTeacherMySettingScene>();
    ASSERT_NE(my, nullptr) << "the my tab";

    tapNode(control(my, "Button_66"));
    auto* mine = running<vqForeignTeacherMyCourseScene>();
    ASSERT_NE(mine, nullptr);
    CLCListView* courses = list(mine, "ListView_11");
    ASSERT_TRUE(harness.stepUntil([&] { return courses->GetCellCount() == 1 && !dialogs.waitingShown; }));
    harness.steps(2);
    CLCBase* row = CLCBase::AsControl(courses->GetItemAt(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<CLCText*>(row->FindByName("Label_23"))->text, "Speaking with confidence");
    EXPECT_TRUE(row->FindByName("Button_51")->isVisible()) << "lessons are left to book";
    tapNode(row->FindByName("Label_23"));
    auto* detail = running<vqForeignTeacherMyCourseDetailScene>();
    ASSERT_NE(detail, nullptr);
    // Must be fatal, since index 2 is read next. The ring holds a percentage: 1 of 10 lessons
    // gives 10.0.
    ASSERT_EQ(detail->ringPercents.size(), 3u);
    EXPECT_FLOAT_EQ(detail->ringPercents[2], 10.0f) << "one of ten lessons used";
    // Two steps back: the first tap closes the detail, the second the course list below it, which
    // leads to the same my tab as before.
    tapNode(control(detail, "Button_3"));
    tapNode(control(mine, "Button_3"));
    ASSERT_EQ(running<vqForeignTeacherMySettingScene>(), my);

    tapNode(control(my, "Button_66_0"));
    auto* assessments = running<vqForeignTeacherAssessmentListScene>();
    ASSERT_NE(assessments, nullptr);
    CLCListView* rows = list(assessments, "ListView_11");
    ASSERT_TRUE(harness.stepUntil([&] { return rows->GetCellCount() == 2 && !dialogs.waitingShown; }));
    harness.steps(2);
    // The detail screen is fetched anew on each pass, while the list and its rows stay. The second
    // pass shows that an assessment already read fills the screen again with the same values.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        tapNode(rows->GetItemAt(0));
        auto* shown = running<vqForeignTeacherAssessmentDetailScene>();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !shown->sectionTitles.empty() && !dialogs.waitingShown; }));
        EXPECT_EQ(shown->assessment->id, 9501);
        EXPECT_EQ(shown->assessment->pronunciation.score, 65);
        EXPECT_EQ(shown->assessment->progress_plan, "Read a picture book aloud every week.");
        tapNode(control(shown, "Button_3"));
        ASSERT_EQ(running<vqForeignTeacherAssessmentListScene>(), assessments);
    }
}

// The teachers tab in the home page's place shows the platform's five teachers, three a row.
TEST_F(DemoForeignTeacherBooking, APupilSeesTheTeachersOnTheirTab) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    vqForeignTeacherTeacherListScene* teachers = nullptr;
    ASSERT_NO_FATAL_FAILURE(teachers = openTeachersTab());
    // openTeachersTab reports with non-fatal failures, which the wrapper above lets through, so
    // this check is what stops the test on null.
    ASSERT_NE(teachers, nullptr);
    // Five teachers at three a row fill one row and leave two for a second.
    EXPECT_EQ(list(teachers, "ListView_25")->GetCellCount(), 2);
}

// pupil02 taps a teacher on the teachers tab: the teacher's page with his nationality and classes given,
// among the tab's five teachers.
TEST_F(DemoForeignTeacherBooking, APupilOpensATeachersPageFromTheTeachersTab) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    installTextTables(R"({"RscStrings":{"foreign_teacher_total_times":"%d given"}})");
    vqForeignTeacherTeacherListScene* teachers = nullptr;
    ASSERT_NO_FATAL_FAILURE(teachers = openTeachersTab());
    ASSERT_NE(teachers, nullptr);
    harness.steps(2);
    CLCBase* firstRow = CLCBase::AsControl(list(teachers, "ListView_25")->GetItemAt(0));
    ASSERT_NE(firstRow, nullptr);
    // The first panel of the first row stands for the first teacher of the source. The pointer is
    // kept because the evaluation is loaded into this same object, which is how the test sees it
    // arrive.
    CForeignTeacherTeacherInfo* tapped = teachers->teacherSource->teachers[0];
    tapNode(firstRow->FindByName("Panel_53"));
    harness.step();
    auto* detail = running<vqForeignTeacherTeacherDetailScene>();
    ASSERT_NE(detail, nullptr);
    // The pager has a page for each teacher of the tab, not just the tapped one, whose page is at
    // index 0.
    EXPECT_EQ(detail->GetPager()->GetCellCount(), 5);
    // The flag tells that the data is in; the step after it gives the page a chance to show it
    // before the labels are read.
    ASSERT_TRUE(harness.stepUntil([&] { return tapped->evaluation_loaded; }));
    harness.step();
    CLCBase* shownPage = CLCBase::AsControl(detail->GetPager()->GetItemAt(0));
    ASSERT_NE(shownPage, nullptr);
    EXPECT_EQ(static_cast<CLCText*>(shownPage->FindByName("Label_20_0_1"))->text, tapped->nickname);
    EXPECT_EQ(static_cast<CLCText*>(shownPage->FindByName("Label_20_1_3_0"))->text, tapped->nationality);
    // Attendance 2 and 3 count as classes given, while booked ones with 1 are left out. Counting
    // in the database keeps the test free of a fixed number: a count of 4 must show as "4 given".
    const std::string given = platform.db().selectOne(
        "SELECT COUNT(*) FROM ft_classes WHERE teacher_id = ? AND attendance IN (2, 3)", {tapped->id}, "0");
    EXPECT_EQ(static_cast<CLCText*>(shownPage->FindByName("Label_20_0_1_0_1"))->text, given + " given");
}

}  // namespace
