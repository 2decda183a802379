#include "features/classtools/public/CScheduleView.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/classtools/public/CScheduleLessonPages.h"
#include "features/classtools/schedule/CScheduleCell.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqUiClock.h"
#include "ui/scene/CEasyScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int64_t g_nowMs = 1000000;

constexpr const char* kTexts = R"({"RscStrings":{"schedule_search_replaceteacher":"replace",)"
                               R"("schedule_search_exchangeteacher":"exchange"},"MsgStrings":{"error_emptyclassschedule":"empty"}})";

class ScheduleGrid : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", "/rest/school/client.ashx", [this](const vqtest::RecordedRequest&) {
            ++asked;
            return vqtest::CannedReply{status, "application/json", reply};
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        host = CEasyScene::create();
        cocos2d::CCScene* scene = CEasyScene::SceneHolding(host);
        harness.director().pushScene(scene);
        harness.steps(2);
    }
    ~ScheduleGrid() override { server.stop(); }
    CScheduleView* view() {
        CScheduleView* made = CScheduleView::create();
        made->setContentSize(cocos2d::CCSize(1000, 1400));
        host->addChild(made);
        return made;
    }
    void cache(const std::string& key, const char* member) {
        vqJson value;
        ASSERT_TRUE(value.parse(member));
        ASSERT_TRUE(vqScheduleCacheFile().StoreMember(key, value));
    }
    // The request of that number was answered and its reply handled.
    bool answered(int count) {
        return harness.stepUntil([&] { return asked >= count && host->busyCount == 0 && !dialogs.waitingShown; }) &&
               (harness.steps(2), true);
    }
    static std::string text(CScheduleView* grid, int day, int section) {
        CScheduleCell* cell = grid->FindCell(day, section);
        return cell ? cell->text : "(none)";
    }

    vqtest::SessionUser user = vqtest::SessionUser::teacher(1001).inClass(601);
    int status = 200;
    std::string reply = R"({"c":200,"msg":"","v":[]})";
    int asked = 0;
    CEasyScene* host = nullptr;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// The grid grows for Saturday and Sunday lessons, section 7 or 8 and the morning and evening rows.
TEST_F(ScheduleGrid, TheGridGrowsForTheLessonsItHolds) {
    struct Case {
        const char* lessons;
        int days, sections;
        bool morning, evening;
    } cases[] = {
        {R"([])", 5, 6, false, false},
        {R"([{"class_id":601,"week_id":6,"course_seq_id":1}])", 6, 6, false, false},
        {R"([{"class_id":601,"week_id":7,"course_seq_id":1}])", 7, 6, false, false},
        {R"([{"class_id":601,"week_id":1,"course_seq_id":8}])", 5, 8, false, false},
        {R"([{"class_id":601,"week_id":1,"course_seq_id":10}])", 5, 6, false, true},
        {R"([{"class_id":601,"week_id":1,"course_seq_id":9},{"class_id":601,"week_id":2,"course_seq_id":7}])", 5, 7,
         true, false},
        {R"([{"class_id":601,"week_id":9,"course_seq_id":8},{"week_id":1,"course_seq_id":8}])", 5, 6, false, false},
    };
    CScheduleView* grid = view();
    for (const Case& c : cases) {
        vqJson timetable;
        ASSERT_TRUE(timetable.parse((std::string(R"({"v":)") + c.lessons + "}").c_str()));
        grid->Build(timetable, false);
        EXPECT_EQ(grid->dayCount, c.days) << c.lessons;
        EXPECT_EQ(grid->sectionCount, c.sections) << c.lessons;
        EXPECT_EQ(grid->hasMorningRow, c.morning) << c.lessons;
        EXPECT_EQ(grid->hasEveningRow, c.evening) << c.lessons;
        const size_t rows = static_cast<size_t>(c.sections + c.morning + c.evening);
        EXPECT_EQ(grid->Cells().size(), rows * static_cast<size_t>(c.days)) << c.lessons;
        // Every cell lies inside the view, with the heading row and column beside them.
        for (CScheduleCell* cell : grid->Cells()) {
            EXPECT_GE(cell->getPositionY(), 0) << c.lessons;
            EXPECT_LE(cell->getPositionY() + grid->cellSize.height, 1400 - grid->cellSize.height) << c.lessons;
            EXPECT_GE(cell->getPositionX(), grid->cellSize.width) << c.lessons;
            EXPECT_LE(cell->getPositionX() + grid->cellSize.width, 1000) << c.lessons;
        }
    }
}

// A cached timetable is drawn at once and the server's reply replaces it; the waiting box and the empty
// message belong to loads that had nothing cached.
TEST_F(ScheduleGrid, TheCacheIsDrawnAtOnceAndTheReplyReplacesIt) {
    cache("601_0", R"({"v":[{"class_id":601,"teacher_id":1001,"course_id":7,"course_name":"Old","week_id":1,"course_seq_id":1}]})");
    reply = R"({"c":200,"msg":"","rid":"r","v":[{"class_id":601,"teacher_id":1001,"course_id":7,"course_name":"New","week_id":1,"course_seq_id":1}]})";
    CScheduleView* grid = view();
    ASSERT_TRUE(grid->Load(601, 0, false, false, true));
    EXPECT_TRUE(grid->IsShownFromCache());
    EXPECT_EQ(text(grid, 0, 1), "Old");
    EXPECT_FALSE(dialogs.waitingShown) << "something to see already";
    EXPECT_EQ(host->busyCount, 1);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(text(grid, 0, 1), "New");
    EXPECT_EQ(host->busyCount, 0);
    vqJson file;
    ASSERT_TRUE(vqScheduleCacheFile().Load(&file));
    std::string kept;
    file.getObject("601_0", false)->toString(&kept);
    EXPECT_EQ(kept.find("rid"), std::string::npos) << kept;
    EXPECT_NE(kept.find("New"), std::string::npos) << kept;

    // Without a cached copy: the waiting box, and an empty timetable says so once.
    reply = R"({"c":200,"msg":"","v":[]})";
    dialogs.toasts.clear();
    grid->Load(602, 0, false, false, true);
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    grid->Load(602, 0, false, false, false);
    harness.steps(2);
    EXPECT_EQ(dialogs.toasts.size(), 1u) << "never when drawn from the cache";
    EXPECT_EQ(asked, 2) << "no refresh asked for";
}

// A failed reply keeps the cached grid and says nothing then; with nothing cached its message shows.
TEST_F(ScheduleGrid, AFailedReplyKeepsTheCachedGrid) {
    cache("601_0", R"({"v":[{"class_id":601,"course_name":"Kept","week_id":2,"course_seq_id":3}]})");
    status = 200;
    reply = R"({"c":500,"msg":"down"})";
    CScheduleView* grid = view();
    grid->Load(601, 0, false, false, true);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(text(grid, 1, 3), "Kept");
    EXPECT_TRUE(dialogs.boxes.empty() && dialogs.toasts.empty()) << "nothing said over the cached grid";
    grid->Load(603, 0, false, false, true);
    ASSERT_TRUE(answered(2));
    EXPECT_FALSE(dialogs.boxes.empty() && dialogs.toasts.empty()) << "the failure is said";
}

// Another design's member under the same key is no cache: the server is asked and its reply replaces it.
TEST_F(ScheduleGrid, AnotherDesignsMemberIsNotDrawn) {
    cache("0_1001", R"({"sections":[{"a":1}]})");
    CScheduleView* grid = view();
    grid->Load(0, 1001, true, false, false);
    EXPECT_FALSE(grid->IsShownFromCache());
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(answered(1));
}

// Switching timetables during a refresh lowers the first load's busy count at once; only the last reply
// draws.
TEST_F(ScheduleGrid, ASwitchDuringARefreshLeavesNoBusyCountBehind) {
    cache("601_0", R"({"v":[]})");
    cache("602_0", R"({"v":[]})");
    CScheduleView* grid = view();
    grid->Load(601, 0, false, false, true);
    grid->Load(602, 0, false, false, true);
    EXPECT_EQ(host->busyCount, 1) << "the cancelled load's count went";
    ASSERT_TRUE(harness.stepUntil([&] { return host->busyCount == 0; }));
    EXPECT_EQ(grid->classId, 602);
}

// Only lessons with a teacher and a course are tapped through, and a pupil's grid takes no touches.
TEST_F(ScheduleGrid, TapsReachOnlyLessonsWithTeacherAndCourse) {
    cache("601_0", R"({"v":[{"class_id":601,"teacher_id":1001,"course_id":7,"course_name":"Maths","week_id":1,"course_seq_id":1},)"
                   R"({"class_id":601,"course_id":8,"course_name":"Art","week_id":1,"course_seq_id":2}]})");
    struct Tapped : cocos2d::CCObject {
        bool OnEvent(int id, void* p1, void*, void*) {
            if (id == CScheduleView::kEventLessonTapped)
                lessons.push_back(static_cast<CScheduleLessonInfo*>(p1)->courseName);
            return true;
        }
        std::vector<std::string> lessons;
    } taps;
    CScheduleView* grid = view();
    grid->SetHandler(&taps, event_selector(Tapped::OnEvent), nullptr);
    grid->Load(601, 0, false, false, false);
    harness.steps(2);
    for (int section : {1, 2, 3})
        tap(grid->FindCell(0, section));
    harness.steps(2);
    EXPECT_EQ(taps.lessons, std::vector<std::string>{"Maths"});
    // A long press is no tap.
    cocos2d::CCNode* maths = grid->FindCell(0, 1);
    const cocos2d::CCPoint centre =
        maths->convertToWorldSpace(cocos2d::CCPoint(maths->getContentSize().width / 2, maths->getContentSize().height / 2));
    SetUiNowMsSource([] { return g_nowMs; });
    harness.touchBegin(centre);
    harness.step();
    g_nowMs += 501;
    harness.steps(2);
    harness.touchEnd(centre);
    harness.steps(2);
    SetUiNowMsSource(nullptr);
    EXPECT_EQ(taps.lessons, std::vector<std::string>{"Maths"});
    grid->SetHandler(nullptr, nullptr, nullptr);
}

// Colour overrides survive rebuilds; a slot counts with a course, or in a class timetable with a teacher.
TEST_F(ScheduleGrid, ColoursStayAndLessonsCountByTheirTimetable) {
    cache("601_0", R"({"v":[{"class_id":601,"teacher_id":1001,"week_id":1,"course_seq_id":1},)"
                   R"({"class_id":601,"course_id":3,"week_id":1,"course_seq_id":2}]})");
    cache("0_1001", R"({"v":[{"class_id":601,"teacher_id":1001,"week_id":1,"course_seq_id":1}]})");
    CScheduleView* grid = view();
    grid->SetCellColor(2, 3, cocos2d::ccColor3B{255, 228, 196});
    grid->Load(601, 0, false, false, false);
    EXPECT_EQ(grid->CountLessons(), 2) << "a teacher's slot and a course's slot of the class";
    grid->Load(601, 0, false, false, false);
    const cocos2d::ccColor3B kept = grid->FindCell(2, 3)->getColor();
    EXPECT_EQ(kept.r, 255);
    EXPECT_EQ(kept.g, 228);
    grid->Load(0, 1001, false, false, false);
    EXPECT_EQ(grid->CountLessons(), 1) << "the teacher's own slot with a class";
    // The latest colour of a slot wins.
    grid->SetCellColor(2, 3, cocos2d::ccColor3B{10, 20, 30});
    grid->SetCellColor(1, 3, cocos2d::ccColor3B{40, 50, 60});
    EXPECT_EQ(grid->GetCellColor(2, 3).g, 20);
    EXPECT_EQ(grid->GetCellColor(1, 3).g, 50);
    EXPECT_EQ(grid->GetCellColor(1, 2).g, 211) << "a slot without an override";
}

// The lesson a replacement page is opened for, as the page finds it while it is made.
std::string g_pageLesson;

cocos2d::CCScene* RecordingReplacePage() {
    auto* lesson = static_cast<CScheduleLessonInfo*>(GetGlobalParam(CScheduleLessonPages::kLessonParam));
    g_pageLesson = lesson ? lesson->courseName : "(none)";
    RemoveGlobalParam(CScheduleLessonPages::kLessonParam);
    return cocos2d::CCScene::create();
}

// A long press on a lesson offers to replace or exchange its teacher; the page gets the lesson, and without
// a page the user is told and the lesson is not left behind.
TEST_F(ScheduleGrid, ALongPressOffersTheLessonsPages) {
    cache("601_0", R"({"v":[{"class_id":601,"teacher_id":1001,"course_id":7,"course_name":"Maths","week_id":1,"course_seq_id":1}]})");
    CScheduleView* grid = view();
    grid->Load(601, 0, false, false, false);
    harness.steps(2);
    auto longPress = [&](cocos2d::CCNode* node) {
        const cocos2d::CCPoint centre =
            node->convertToWorldSpace(cocos2d::CCPoint(node->getContentSize().width / 2, node->getContentSize().height / 2));
        SetUiNowMsSource([] { return g_nowMs; });
        harness.touchBegin(centre);
        harness.step();
        g_nowMs += 501;
        harness.steps(2);
        harness.touchEnd(centre);
        harness.steps(2);
        SetUiNowMsSource(nullptr);
    };
    struct Case {
        int row;
        CScheduleLessonPages::Factory page;
        const char* given;  // the lesson the page found
        bool told;
    } cases[] = {{0, &RecordingReplacePage, "Maths", false}, {1, nullptr, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        CScheduleLessonPages::SetReplacePage(c.page);
        CScheduleLessonPages::SetExchangePage(nullptr);
        g_pageLesson.clear();
        dialogs.boxes.clear();
        longPress(grid->FindCell(0, 1));
        CLabelSelect* menu = grid->GetOpenMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetNodeCount(), 2);
        tap(menu->GetNode(c.row));
        harness.steps(2);
        EXPECT_EQ(g_pageLesson, c.given);
        EXPECT_EQ(GetGlobalParam(CScheduleLessonPages::kLessonParam), nullptr);
        EXPECT_EQ(!dialogs.boxes.empty(), c.told);
        if (c.page) {
            harness.director().popScene();
            harness.steps(2);
        }
    }
    CScheduleLessonPages::SetReplacePage(nullptr);
}

}  // namespace
