/*
 * Runs the main timetable screen for head teachers, pupils and parents against a fake HTTP server.
 * The shared fixture opens the screen for a given user; tests then tap its controls, wait with
 * loaded(n) for the n-th timetable and check the request, the grid cells and the cache. A reply
 * has to be registered before the tap or Load() that asks for it. Cells and rows are fetched from
 * the grid again after a change, because the grid rebuilds them. Lesson editing is replaced by a
 * recorder, so the tests see what would be opened without running that screen.
 */
#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/screen/vqScheduleEntryMenu.h"
#include "features/timetable/screen/vqScheduleScene.h"
#include "features/timetable/vqScheduleEditScreens.h"
#include "runtime/vqTextTables.h"
#include "tests/features/timetable/ScheduleScreenFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lesson editing screen as the grid opens it: what it was opened for.
struct OpenedLessons {
    // The registered function keeps a pointer to this recorder, so the recorder has to live as
    // long as cells can be tapped.
    OpenedLessons() {
        vqScheduleEditScreens::SetLessonScene([this](vqScheduleData* data, vqScheduleLessonInfo* lesson) {
            // Written as operation, day/section and start time: "1 3/2 09:00" is operation 1 on
            // day 3, section 2, starting at 09:00. An empty start time leaves a trailing space.
            opened.push_back(std::to_string(data->operation) + " " + std::to_string(lesson->week) + "/" +
                             std::to_string(lesson->section) + " " + lesson->startTime);
            // An empty scene is enough for the grid to push and for the test to pop again.
            return cocos2d::CCScene::create();
        });
    }
    // Takes the function back before the recorder it points to is gone.
    ~OpenedLessons() { vqScheduleEditScreens::SetLessonScene(nullptr); }
    std::vector<std::string> opened;
};

class ScheduleScreen : public vqtest::ScheduleScreenFixture {};

using vqtest::ClassReply;
using vqtest::Lesson;

TEST_F(ScheduleScreen, HeadTeacherSwitchesToTheOwnWeekAndBackWithBothRepliesCached) {
    // The lesson in section 11 stretches the grid to eleven rows, though the section list names
    // only section 1.
    openAsHeadTeacher(ClassReply(Lesson(1, 2) + "," + Lesson(3, 11, "Chemistry lab"),
                                 R"({"Id":1,"StartTime":"08:00","EndTime":"08:40"})"));
    EXPECT_EQ(lastPath(), "/newtimetable/timetable/class?classid=601");
    // The user id travels in the form fields even though the timetable is fetched with GET.
    EXPECT_EQ(server.requests().front().formValue("user_id"), "1001");
    // The two buttons take turns: the first leads to the own week, the second back to the class,
    // and only the one that leads away from the shown timetable is visible.
    auto* own = child(scene, "Button_ion01");
    auto* classes = child(scene, "Button_ion02");
    ASSERT_TRUE(own && classes);
    EXPECT_TRUE(own->isVisible());
    EXPECT_FALSE(classes->isVisible());
    // A head teacher's lessons are filled in their column's colour, subjects cut after six characters.
    EXPECT_EQ(grid()->Rows().size(), 11u);
    CLCButton* lab = grid()->CellAt(3, 11);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->fillColor.b, vqScheduleShowView::ColumnColour(3).b);
    EXPECT_EQ(dynamic_cast<CLCText*>(child(lab, "Label_91"))->text, "Chemis");
    EXPECT_EQ(dynamic_cast<CLCText*>(child(grid()->Rows()[0], "Label_87"))->text, "08:00");

    click(own);
    ASSERT_TRUE(loaded(2));
    // The own week is asked for without parameters, so nothing follows the question mark; the
    // server has to know the teacher from the user id.
    EXPECT_EQ(lastPath(), "/newtimetable/timetable/teacher?");
    EXPECT_TRUE(classes->isVisible());
    EXPECT_FALSE(own->isVisible());
    // The own week names the classes and hides the section times.
    EXPECT_EQ(dynamic_cast<CLCText*>(child(grid()->CellAt(2, 3), "Label_91"))->text, "Class ");
    EXPECT_FALSE(child(grid()->Rows()[0], "Label_87")->isVisible());

    click(classes);
    ASSERT_TRUE(loaded(3));
    // Going back asks the server again even though the class timetable was loaded before.
    EXPECT_EQ(lastPath(), "/newtimetable/timetable/class?classid=601");
    const std::string cache = cacheText();
    // Each timetable has its own cache key of class id and user id, with 0 for the part that does
    // not apply: 601_0 is the class, 0_1001 the own week.
    EXPECT_NE(cache.find("\"601_0\""), std::string::npos) << cache;
    EXPECT_NE(cache.find("\"0_1001\""), std::string::npos) << cache;
}

TEST_F(ScheduleScreen, RowsFollowTheLastSectionAndOnlyTheLastRowAboveEightDeletes) {
    struct Case {
        const char* lessons;
        size_t rows;
        bool deletable;
    } cases[] = {
        {"stop at 5", 8, false},
        {"reach 11", 11, true},
        {"reach 11 read-only", 11, false},
    };
    // Matched to `cases` by index. The first reply reaches only section 5 and has a lesson in
    // section 0, which leaves the minimum of eight rows; the third differs from the second only in
    // its read-only flag.
    const std::string replies[] = {
        ClassReply(Lesson(1, 5) + "," + Lesson(2, 0)),
        ClassReply(Lesson(1, 11)),
        ClassReply(Lesson(1, 11, "Maths", true)),
    };
    openAsHeadTeacher(replies[0]);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The first reply was already loaded by opening the screen; later rounds replace it and
        // load again.
        if (i > 0) {
            server.on("GET", "/newtimetable/timetable/class", vqtest::jsonReply(replies[i]));
            grid()->Load(601, 0, 0, true, true, true);
            ASSERT_TRUE(loaded(i + 1)) << cases[i].lessons;
        }
        const std::vector<CLCBase*>& rows = grid()->Rows();
        ASSERT_EQ(rows.size(), cases[i].rows) << cases[i].lessons;
        for (size_t row = 0; row < rows.size(); ++row) {
            // Sections can only be removed from the end, so a delete button in any other row is an
            // error, and so is one in the last row of a read-only timetable or of one with just
            // eight rows.
            const bool last = row + 1 == rows.size();
            EXPECT_EQ(child(rows[row], "Button_off")->isVisible(), last && cases[i].deletable)
                << cases[i].lessons << " row " << row + 1;
        }
    }
    // Section 0 stays in the document and in no row.
    bool keptSectionZero = false;
    server.on("GET", "/newtimetable/timetable/class", vqtest::jsonReply(replies[0]));
    grid()->Load(601, 0, 0, true, true, true);
    // The fourth load: one for opening, two from the loop and this one, which goes back to the
    // first reply.
    ASSERT_TRUE(loaded(4));
    keptSectionZero = grid()->FindLesson(2, 0) != nullptr;
    EXPECT_TRUE(keptSectionZero);
    // Going from eleven rows back to eight also shows that surplus rows are dropped.
    EXPECT_EQ(grid()->Rows().size(), 8u);
}

TEST_F(ScheduleScreen, AddingAndDeletingSectionsRebuildTheGrid) {
    // A lesson in section 9 gives nine rows, one above the minimum, so the last row can be
    // deleted.
    openAsHeadTeacher(ClassReply(Lesson(1, 9)));
    server.on("POST", "/newtimetable/section/create", vqtest::jsonReply(R"({"result":0})"));
    server.on("POST", "/newtimetable/section/casdelete", vqtest::jsonReply(R"({"result":0})"));
    ASSERT_NE(grid()->AddRow(), nullptr);
    tap(child(grid()->AddRow(), "Image_226"));
    // The timetable reply still ends at section 9, so a tenth row can only come from the accepted
    // creation and not from loading again.
    ASSERT_TRUE(harness.stepUntil([&] { return grid()->Rows().size() == 10; }));
    // rows().back() is read after the rebuild and is therefore the new tenth row; deleting it
    // returns the grid to nine.
    click(child(grid()->Rows().back(), "Button_off"));
    ASSERT_TRUE(harness.stepUntil([&] { return grid()->Rows().size() == 9; }));
}

// The platform refusing a section change is told; the grid stays as it was.
TEST_F(ScheduleScreen, ARefusedSectionChangeIsTold) {
    openAsHeadTeacher(ClassReply(Lesson(1, 9)));
    server.on("POST", "/newtimetable/section/create", vqtest::jsonReply(R"({"result":5,"msg":"no"})"));
    server.on("POST", "/newtimetable/section/casdelete", vqtest::jsonReply(R"({"result":5,"msg":"no"})"));
    ASSERT_NE(grid()->AddRow(), nullptr);
    tap(child(grid()->AddRow(), "Image_226"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts().back(), GetRscString("@schedule_change_refused", ""));
    EXPECT_EQ(grid()->Rows().size(), 9u);
    // Without clearing, the next wait would end at once on the message left by the refused
    // creation.
    dialogs.boxes.clear();
    click(child(grid()->Rows().back(), "Button_off"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts().back(), GetRscString("@schedule_change_refused", ""));
    EXPECT_EQ(grid()->Rows().size(), 9u);
}

TEST_F(ScheduleScreen, AnEmptyCellShowsItsPlusFirstAndAddsOnTheSecondTap) {
    // Registered before the screen opens, so that the first tap which opens a lesson is already
    // recorded.
    OpenedLessons lessons;
    // Section 2 alone has a start time; it should turn up in the lesson opened from its empty
    // cell.
    openAsHeadTeacher(ClassReply(Lesson(1, 1), R"({"Id":2,"StartTime":"09:00","EndTime":"09:40"})"));
    CLCButton* empty = grid()->CellAt(2, 2);
    CLCButton* other = grid()->CellAt(3, 2);
    ASSERT_TRUE(empty && other);
    tap(empty);
    ASSERT_NE(grid()->ShownAddImage(), nullptr);
    EXPECT_TRUE(grid()->ShownAddImage()->isVisible());
    // The first tap only shows the plus and must not open the editing screen.
    EXPECT_TRUE(lessons.opened.empty());
    // Another empty cell takes the "+" over.
    tap(other);
    EXPECT_FALSE(empty->getChildByTag(vqScheduleShowView::kAddImageTag)->isVisible());
    // The button lets one click through in 200 ms: the second comes as the button reports it.
    click(other);
    ASSERT_EQ(lessons.opened.size(), 1u);
    // The recorder's empty scene lies on top now and has to go before the grid can be tapped
    // again.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    tap(grid()->CellAt(1, 1));
    // An empty cell opens with operation 1 and its section's start time, an existing lesson with
    // operation 0 and here no start time.
    EXPECT_EQ(lessons.opened, (std::vector<std::string>{"1 3/2 09:00", "0 1/1 "}));
}

TEST_F(ScheduleScreen, APupilSeesWhiteLessonsUnlessReadOnly) {
    // The fourth argument makes the second lesson read-only. It keeps its column's colour, while
    // the ordinary one turns white, which shows as a green value of 255.
    server.on("GET", "/newtimetable/timetable/student",
              vqtest::jsonReply(ClassReply(Lesson(1, 1) + "," + Lesson(2, 1, "Art", true))));
    open(vqtest::SessionUser::pupil(2001).inClass(601, 501));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(lastPath(), "/newtimetable/timetable/student?studentid=2001&classid=601");
    EXPECT_EQ(grid()->CellAt(1, 1)->fillColor.g, 255);
    EXPECT_EQ(grid()->CellAt(2, 1)->fillColor.g, vqScheduleShowView::ColumnColour(2).g);
}

// Two days before kTodayStart, one hour into the day. The helpers count on kTodayStart being a
// Tuesday.
int64_t Sunday() {
    return vqtest::PinnedLocalTime::kTodayStart - 2 * 86400 + 3600;
}

int64_t Monday() {
    return vqtest::PinnedLocalTime::kTodayStart - 86400 + 3600;
}

TEST_F(ScheduleScreen, TodaysHeaderIsChecked) {
    struct Case {
        int64_t (*now)();
        int column;
    } cases[] = {{Monday, 0}, {Sunday, 6}};
    server.on("GET", "/newtimetable/timetable/student", vqtest::jsonReply(ClassReply(Lesson(1, 1))));
    for (const Case& c : cases) {
        vqtest::PinnedLocalTime pinned(c.now);
        EXPECT_EQ(vqScheduleShowView::TodayColumn(), c.column);
    }
    // The pins of the loop ended with their rounds, so Sunday is pinned anew for the time the
    // screen is built and checked.
    vqtest::PinnedLocalTime pinned(Sunday);
    open(vqtest::SessionUser::pupil(2001).inClass(601, 501));
    ASSERT_TRUE(loaded(1));
    ASSERT_NE(grid()->header, nullptr);
    const char* days[] = {"CheckBox_monday", "CheckBox_sunday"};
    EXPECT_FALSE(dynamic_cast<CLCCheckButton*>(child(grid()->header, days[0]))->checked);
    EXPECT_TRUE(dynamic_cast<CLCCheckButton*>(child(grid()->header, days[1]))->checked);
    auto* sunday = dynamic_cast<CLCText*>(child(child(grid()->header, days[1]), "Label_58"));
    // Today's label is set in a font size of its own besides being checked.
    EXPECT_EQ(sunday->fontSize, grid()->todayFontSize);
}

TEST_F(ScheduleScreen, APupilChoosesTheOtherClassFromTheTitleList) {
    server.on("GET", "/newtimetable/timetable/student", vqtest::jsonReply(ClassReply(Lesson(1, 1))));
    // Two classes are needed for the title to offer a choice: one is shown, the other listed.
    open(vqtest::SessionUser::pupil(2001).inClass(601, 501).inClass(602, 501));
    ASSERT_TRUE(loaded(1));
    EXPECT_TRUE(screen->listHasChoices);
    tap(child(scene, "Label_5"));
    ASSERT_TRUE(screen->Menu()->IsOpen());
    // The shown timetable is not offered.
    ASSERT_EQ(screen->Menu()->List()->GetCellCount(), 1);
    // The background reaches its full opacity only when the fade has run its whole time.
    harness.advance(vqScheduleEntryMenu::kFadeSeconds);
    EXPECT_EQ(screen->Menu()->Layer()->getOpacity(), vqScheduleEntryMenu::kFadeOpacity);
    tap(screen->Menu()->List()->GetNodeAt(0));
    // The choice takes effect after kChoiceDelay, so right after the tap there is still just the
    // opening request.
    EXPECT_EQ(server.requests().size(), 1u);
    // The extra 0.05 seconds carry the clock safely past the delay, so rounding in the frame times
    // cannot leave it just short.
    harness.advance(vqScheduleEntryMenu::kChoiceDelay + 0.05f);
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(lastPath(), "/newtimetable/timetable/student?studentid=2001&classid=602");
    // Read through a new cache object, which shows that the choice was stored and not just kept by
    // the screen. Index 1 is the second class.
    EXPECT_EQ(vqScheduleCacheFile().ReadCurrentIndex(), 1);
    harness.advance(vqScheduleEntryMenu::kFadeSeconds + 0.1f);
    EXPECT_FALSE(screen->Menu()->IsOpen());
}

TEST_F(ScheduleScreen, ATeacherWhoIsAParentFindsTheOwnWeekFirstInTheList) {
    // The class zone carries no usable role: the teacher's own week and the child's class are left.
    server.on("POST", "/platform/class/getteacherclasslistv2",
              vqtest::jsonReply(R"({"result":0,"data":{"classes":[)"
                                R"({"class_info":{"zone_id":601},"teacher_info":{"role":0}}]}})"));
    // No lessons at all, which is the condition for the guide picture further down.
    server.on("GET", "/newtimetable/timetable/teacher", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    server.on("GET", "/newtimetable/timetable/student", vqtest::jsonReply(ClassReply(Lesson(1, 1))));
    session.addZone(9001, 320, 601);
    // The child is user 2001 in class 601; the last request of this test has to carry exactly this
    // pair.
    session.addFriend(2001, 201)->m_nClassId = 601;
    session.children = true;
    open(vqtest::SessionUser::teacher(1001).inClass(601, 501));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(lastPath(), "/newtimetable/timetable/teacher?");
    // An empty own week shows the guide picture until it is tapped.
    ASSERT_TRUE(grid()->IsGuideShown());
    tap(child(scene, "Image_guide_page"));
    EXPECT_FALSE(grid()->IsGuideShown());
    ASSERT_TRUE(screen->listHasChoices);
    tap(child(scene, "Label_5"));
    // The own week and the child's class. Unlike in the pupil's list, the shown timetable is
    // listed here too.
    ASSERT_EQ(screen->Menu()->List()->GetCellCount(), 2);
    EXPECT_EQ(dynamic_cast<CLCText*>(child(screen->Menu()->List()->GetNodeAt(0), "Label_160"))->text,
              dynamic_cast<CLCText*>(child(scene, "Label_8"))->GetDisplayText());
    // A row past the entries chooses nothing.
    screen->ChooseEntry(2);
    harness.step();
    // The class list and the own week account for both requests; loaded() counts only the
    // timetables, which is why the next wait asks for two and not three.
    EXPECT_EQ(server.requests().size(), 2u);
    tap(screen->Menu()->List()->GetNodeAt(1));
    harness.advance(vqScheduleEntryMenu::kChoiceDelay + 0.05f);
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(lastPath(), "/newtimetable/timetable/student?studentid=2001&classid=601");
}

TEST_F(ScheduleScreen, APupilWithoutClassesIsToldAndOkClosesTheScreen) {
    // No class is added for this user, so there is no timetable that could be asked for.
    open(vqtest::SessionUser::pupil(2001));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, GetRscString("@schedule_error_noclass", ""));
    // The grid is still built with its eight empty rows behind the message.
    EXPECT_EQ(grid()->Rows().size(), 8u);
    EXPECT_TRUE(server.requests().empty());
    dialogs.press(vqAnswers::kOk);
    // The scene is popped by the answer, and the director changes to the one below on the next
    // frame.
    harness.step();
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), scene);
}

}  // namespace
