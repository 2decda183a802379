/*
 * Plays the reference screen against a fake HTTP server: candidates' timetables are previewed one
 * at a time, and the shown one can be taken over into class 601. Each test calls open() first,
 * which signs a teacher in, pushes the scene and waits for the first timetable or a message box;
 * cellText(), running() and sent() then read the grid, the scene stack and the server's record.
 * The screen and the fixture share one vqScheduleData, so a test can change the candidates or read
 * back what the screen stored there. Replies are registered before the action that asks for them,
 * because a later registration for the same path takes the place of the earlier one.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/timetable/edit/vqLessonOperatorScene.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/reference/vqScheduleReferenceScene.h"
#include "features/timetable/screen/vqScheduleEntryMenu.h"
#include "features/timetable/vqScheduleEditScreens.h"
#include "tests/features/timetable/DayStripsProbe.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture supplies its own text table, so the tests can compare message boxes with these
// literals.
constexpr const char* kTexts = R"({"RscStrings":{"schedule_master_reference_ok":"Taken over",
  "schedule_master_reference_fail":"Not taken over"}})";

// The courses go into the array as raw text, which lets a test slip in broken entries. Only
// section 1 is listed here, yet the preview has eight rows, so the rows do not depend on this
// list.
std::string Week(const std::string& courses) {
    return R"({"result":0,"data":{"Sections":[{"Id":1,"StartTime":"08:00","EndTime":"08:40"}],"Courses":[)" +
           courses + "]}}";
}

// The subject is pasted in unescaped and must hold no quote or backslash, or the whole reply stops
// being valid JSON.
std::string Course(int week, int section, const char* subject) {
    return R"({"ClassId":601,"TeacherId":1001,"Week":)" + std::to_string(week) + R"(,"Section":)" +
           std::to_string(section) + R"(,"Subject":")" + subject + R"("})";
}

// Two days before kTodayStart plus one hour. Monday() lies one day before it, so kTodayStart
// itself falls on a Tuesday; moving that constant to another weekday would break both helpers.
int64_t Sunday() {
    return vqtest::PinnedLocalTime::kTodayStart - 2 * 86400 + 3600;
}

int64_t Monday() {
    return vqtest::PinnedLocalTime::kTodayStart - 86400 + 3600;
}

// Holds one retained vqScheduleData for the whole test. `screen` stays null until open() has run,
// so the helpers that use it need open() first.
class References : public vqtest::SignedInScreenFixture {
protected:
    // The lesson scene has to be registered before a lesson is tapped, as the grid opens it
    // through vqScheduleEditScreens. create() hands out an autoreleased object, so it is retained
    // here to outlive the frames the harness steps.
    References() {
        vqScheduleEditScreens::SetLessonScene(&vqLessonOperatorScene::scene);
        data = vqScheduleData::create();
        data->retain();
        data->kind = 8;
        data->classId = 601;
        data->refCandidates = {{2001, "Ada"}, {2002, "Ben"}, {2003, "Cy"}};
    }
    // The registered lesson scene is global state and would otherwise carry over into the next
    // test.
    ~References() override {
        vqScheduleEditScreens::SetLessonScene(nullptr);
        data->release();
    }
    // The reply is registered before the scene exists, because the screen asks for the first
    // candidate's timetable unprompted. The wait also ends on a message box, so a failing first
    // reply does not run into a timeout.
    void open(const std::string& firstReply) {
        server.on("GET", "/newtimetable/timetable/student", vqtest::jsonReply(firstReply));
        startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601, 501), kTexts);
        runScene();
        cocos2d::CCScene* scene = vqScheduleReferenceScene::scene(data);
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // The scene carries its screen as user object; running() relies on the same link to tell
        // which screen is on top.
        screen =
            dynamic_cast<vqScheduleReferenceScene*>(static_cast<cocos2d::CCNode*>(scene->getUserObject()));
        ASSERT_TRUE(harness.stepUntil([&] { return screen->ShowsCurrent() || dialogs.boxes.size() > 0; }));
    }
    // Gives "" both for a cell without a label and for a label without text, so an empty result
    // does not tell the two apart.
    std::string cellText(int week, int section) {
        auto* label = dynamic_cast<CLCText*>(named("Label_91", screen->CellAt(week, section)));
        return label ? label->text : "";
    }
    bool running() const {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject() == screen;
    }
    // Compares the path alone; the query is recorded separately and plays no part in the count.
    size_t sent(const std::string& path) const {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.path == path;
        return count;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqScheduleData* data = nullptr;
    vqScheduleReferenceScene* screen = nullptr;
};

TEST_F(References, TheFirstCandidateIsPreviewedMondayToFridayWithSectionsOneToEight) {
    // Two good lessons sit in opposite corners, 1/1 and 5/8. Day 6 and section 9 lie just outside
    // the preview, and the last two entries are malformed: a week that is text, and a bare number.
    // None of these four may disturb the good ones.
    open(Week(Course(1, 1, "Mathematics") + "," + Course(6, 1, "Sport") + "," + Course(2, 9, "Late") + "," +
              Course(5, 8, "Art") + R"(,{"Week":"x"},7)"));
    const vqtest::RecordedRequest first = server.requests().back();
    // The id is that of the first entry in refCandidates, not that of the signed-in teacher 1001.
    EXPECT_EQ(first.query, "studentid=2001&classid=601");
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_5"))->text, "Ada");
    // Subjects are cut after six characters: "Mathematics" becomes "Mathem", while "Art" is short
    // enough to stay whole.
    EXPECT_EQ(cellText(1, 1), "Mathem");
    EXPECT_EQ(screen->CellAt(1, 1)->fillColor.b, vqScheduleShowView::ColumnColour(1).b);
    EXPECT_EQ(cellText(5, 8), "Art");
    // Outside the five days and eight sections there is no cell at all, which differs from the
    // empty cell at 2/2 below.
    EXPECT_EQ(screen->CellAt(6, 1), nullptr);
    EXPECT_EQ(screen->CellAt(2, 9), nullptr);
    // An empty cell has no colour and takes no tap.
    EXPECT_EQ(screen->CellAt(2, 2)->fillColor.g, 255);
    click(screen->CellAt(2, 2));
    EXPECT_TRUE(running());
    // A lesson opens read-only: no delete, change or save.
    click(screen->CellAt(1, 1));
    // The director swaps a pushed scene in at the next frame, so running() still says true until
    // this step.
    harness.step();
    ASSERT_FALSE(running());
    cocos2d::CCNode* deletePanel = named("Panel_delete");
    ASSERT_NE(deletePanel, nullptr);
    EXPECT_FALSE(deletePanel->isVisible());
    EXPECT_FALSE(named("Panel_save")->isVisible());
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_TRUE(running());
}

TEST_F(References, TheListLeavesOutTheShownCandidateAndASingleCandidateHasNoList) {
    open(Week(Course(1, 1, "Maths")));
    tap(named("Label_5"));
    ASSERT_TRUE(screen->Menu()->IsOpen());
    // Three candidates less the shown Ada leave two, and Ben moves up to row 0.
    ASSERT_EQ(screen->Menu()->List()->GetCellCount(), 2);
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_160", screen->Menu()->List()->GetNodeAt(0)))->text, "Ben");
    screen->Menu()->Close();
    harness.advance(1);

    // The data object is shared with the first screen, so the single-candidate case needs a second
    // scene built after the cut. `screen` still points at the first one, hence the separate
    // `alone` and the explicit root in the lookups.
    data->refCandidates.resize(1);
    cocos2d::CCScene* single = vqScheduleReferenceScene::scene(data);
    cocos2d::CCDirector::sharedDirector()->pushScene(single);
    harness.step();
    auto* alone =
        dynamic_cast<vqScheduleReferenceScene*>(static_cast<cocos2d::CCNode*>(single->getUserObject()));
    // Without a choice the arrow picture is hidden and the title no longer reacts to a tap.
    EXPECT_FALSE(named("Image_15", alone)->isVisible());
    tap(named("Label_5", alone));
    EXPECT_FALSE(alone->Menu()->IsOpen());
}

TEST_F(References, OnlyTheShownCandidatesTimetableIsTakenOver) {
    open(Week(Course(1, 1, "Maths")));
    // Ben's reply is held back; Cy's load fails while it is.
    server.on("GET", "/newtimetable/timetable/student", [](const vqtest::RecordedRequest& request) {
        // Candidates are told apart by the id in the query: 2002 is held until release(), and the
        // other id asked for here, Cy's 2003, is refused at once.
        if (request.queryValue("studentid") == "2002") {
            vqtest::CannedReply held = vqtest::jsonReply(Week(Course(3, 3, "Ben's")));
            held.holdUntilReleased = true;
            return held;
        }
        return vqtest::jsonReply(R"({"result":5,"msg":"no"})");
    });
    // The index counts through refCandidates including the shown entry: 0 is Ada, 1 Ben, 2 Cy.
    screen->ChooseCandidate(1);
    // The count includes the request made by open(). Waiting for it ensures that Ben's request is
    // really on its way before Cy is chosen.
    ASSERT_TRUE(server.waitForRequests(2));
    screen->ChooseCandidate(2);
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_5"))->text, "Cy");
    // The title has moved on to Cy while the grid still holds Ada's lesson, so title and grid
    // disagree. ShowsCurrent() reports this, and it is why the button below must send nothing.
    EXPECT_EQ(cellText(1, 1), "Maths");
    EXPECT_FALSE(screen->ShowsCurrent());
    server.release();
    // That nothing happens cannot be waited for, so ten frames give the late reply its chance to
    // reach the grid. Ben's lesson would show up at 3/3.
    for (int frame = 0; frame < 10; ++frame)
        harness.step();
    EXPECT_EQ(cellText(3, 3), "");
    // Cy's failed load may have left a box behind; only the button's own message should count.
    dialogs.boxes.clear();
    click(dynamic_cast<CLCBase*>(named("Button_ion01")));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "Not taken over");
    EXPECT_EQ(sent("/newtimetable/classcourse/reference"), 0u);
}

TEST_F(References, TheReferenceButtonCopiesTheShownCandidateOnceAndReportsTheOutcome) {
    open(Week(Course(1, 1, "Maths")));
    // The refused case comes first because the accepted one closes the screen and leaves no button
    // for another round.
    struct Case {
        const char* reply;
        const char* message;
        bool closes;
    } cases[] = {{R"({"result":5,"msg":"no"})", "Not taken over", false},
                 {R"({"result":0})", "Taken over", true}};
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        server.on("POST", "/newtimetable/classcourse/reference", vqtest::jsonReply(c.reply));
        const size_t before = sent("/newtimetable/classcourse/reference");
        click(dynamic_cast<CLCBase*>(named("Button_ion01")));
        // The second click lands while the first request is still unanswered; the count of before
        // + 1 below shows that it is swallowed.
        click(dynamic_cast<CLCBase*>(named("Button_ion01")));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << c.message;
        EXPECT_EQ(sent("/newtimetable/classcourse/reference"), before + 1) << c.message;
        EXPECT_EQ(dialogs.boxes.back().text, c.message);
        EXPECT_EQ(server.requests().back().formValue("RefUserId"), "2001");
        // The flag stays false after a refusal and is set only by the accepted copy.
        EXPECT_EQ(data->reloadOnReturn, c.closes);
    }
    // Success is announced first; the screen leaves the stack once the box is answered with OK.
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_FALSE(running());
}

TEST_F(References, TodaysDayIsCheckedFromMondayToFridayOnly) {
    struct Case {
        int64_t (*now)();
        // Index into the five day boxes, with -1 matching none of them: on a Sunday every box
        // stays unchecked.
        int checked;
    } cases[] = {{Monday, 0}, {Sunday, -1}};
    const char* days[] = {"CheckBox_monday", "CheckBox_tuesday", "CheckBox_wednesday", "CheckBox_thursday",
                          "CheckBox_friday"};
    for (const Case& c : cases) {
        // The clock is pinned before the scene is built, so the header is created under the day
        // being tested.
        vqtest::PinnedLocalTime pinned(c.now);
        // open() also signs in and starts the run, so it is used only in the first round. The
        // second round just pushes a fresh scene for the same data.
        if (!screen) {
            open(Week(Course(1, 1, "Maths")));
        } else {
            cocos2d::CCScene* again = vqScheduleReferenceScene::scene(data);
            cocos2d::CCDirector::sharedDirector()->pushScene(again);
            harness.step();
            screen = dynamic_cast<vqScheduleReferenceScene*>(
                static_cast<cocos2d::CCNode*>(again->getUserObject()));
        }
        for (int day = 0; day < 5; ++day) {
            auto* box = dynamic_cast<CLCCheckButton*>(named(days[day], screen->Header()));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->checked, day == c.checked) << days[day];
        }
    }
}

// Days wider than their room: the header and all eight rows move together and glide to a stop within
// their ends.
TEST_F(References, AFastSwipeMovesTheHeaderAndEveryRowTogether) {
    open(Week(Course(1, 1, "Mathematics")));
    vqtest::DayStripsProbe days;
    days.add(screen->Header());
    // Three parents up from a cell is the strip that scrolls its row. A change in the nesting of
    // the row layout breaks this climb.
    for (int section = 1; section <= vqScheduleReferenceScene::kSections; ++section)
        days.add(screen->CellAt(1, section)->getParent()->getParent()->getParent());
    ASSERT_EQ(days.strips.size(), 1u + vqScheduleReferenceScene::kSections);
    // Narrowing the room makes the days overflow it; otherwise there would be nothing to scroll.
    days.narrow(400);
    // The swipe starts in the second row only, yet the header and the other rows have to follow
    // it.
    vqtest::SwipeLeft(harness, vqtest::CentreOf(screen->CellAt(3, 2)), 20);
    ASSERT_TRUE(screen->DayStrips()->coasting());
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->DayStrips()->coasting(); }));
    const std::vector<float> rested = days.offsets();
    // Offsets grow negative to the left. The strip must have travelled more than 80 and still stop
    // no further than its lowest offset.
    EXPECT_LT(rested.front(), -80);
    EXPECT_GE(rested.front(), days.lowest());
    for (float offset : rested)
        EXPECT_FLOAT_EQ(offset, rested.front());
    // Every cell still lies under its day.
    for (int week = 1; week <= vqScheduleReferenceScene::kDays; ++week) {
        const float day = vqtest::WorldX(named(vqtest::kDayHeaderNames[week - 1], screen->Header()));
        // The first and the last row are enough here, since the offsets of all strips were
        // compared above.
        for (int section : {1, vqScheduleReferenceScene::kSections})
            EXPECT_FLOAT_EQ(vqtest::WorldX(screen->CellAt(week, section)), day) << week << " " << section;
    }
}

}  // namespace
