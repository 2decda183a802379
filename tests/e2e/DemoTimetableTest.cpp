#include "app/shell/vqAppList.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/grid/vqScheduleTimetableRead.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqSectionTimeGaps.h"
#include "features/timetable/screen/vqScheduleTeacherRoles.h"
#include "features/timetable/records/vqLessonGaps.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"
#include "features/timetable/screen/vqScheduleScene.h"
#include "features/timetable/vqTimetableRegistration.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/vqScrollStrips.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The screen that asked, as the timetable screens hear their answers.
class Asker : public cocos2d::CCObject {
public:
    void OnAnswer(int status, void*) { statuses.push_back(status); }
    std::vector<int> statuses;
};

// Timetable changes sent by the client's own request object to the demo platform, as a signed-in teacher
// or pupil makes them.
class DemoTimetable : public vqtest::DemoPlatformSession {
protected:
    ~DemoTimetable() override {
        CC_SAFE_RELEASE(requests);
        asker->release();
    }
    void start(const char* login, const char* password) {
        ASSERT_TRUE(signIn(login, password));
        requests = vqScheduleMgrSubjectsInfo::create();
        requests->retain();
    }
    // Sends through the request object and waits for the platform's answer.
    int answer(const std::function<bool()>& send) {
        const size_t before = asker->statuses.size();
        EXPECT_TRUE(send());
        EXPECT_TRUE(harness.stepUntil([&] { return asker->statuses.size() > before; }));
        return asker->statuses.size() > before ? asker->statuses.back() : 0;
    }
    std::string section(int number) {
        return dbValue(
            "SELECT start_time || '-' || end_time FROM timetable_sections WHERE class_id = 601 AND "
            "section = ?",
            {number});
    }
    std::string lesson(int studentId, int week, int number) {
        return dbValue(
            "SELECT subject FROM timetable_lessons WHERE class_id = 601 AND student_id = ? AND week = ? "
            "AND section = ?",
            {studentId, week, number});
    }
    SEL_ScheduleCallback heard() { return schedule_selector_reply(Asker::OnAnswer); }

    vqScheduleMgrSubjectsInfo* requests = nullptr;
    Asker* asker = new Asker();
};

TEST_F(DemoTimetable, AHeadTeacherChangesTheClassesSectionsAndLessons) {
    ASSERT_NO_FATAL_FAILURE(start("teacher.wang", "teach123"));
    vqScheduleSectionInfo added;
    added.classId = 601;
    added.sectionId = 9;
    EXPECT_EQ(answer([&] { return requests->CreateSection(added, asker, heard(), nullptr); }), 200);
    EXPECT_EQ(section(9), "-");
    added.startTime = "17:20";
    added.endTime = "18:00";
    EXPECT_EQ(answer([&] { return requests->ModifySection(added, asker, heard(), nullptr); }), 200);
    EXPECT_EQ(section(9), "17:20-18:00");
    // A second creation of the same section is refused, and the client hears so.
    EXPECT_EQ(answer([&] { return requests->CreateSection(added, asker, heard(), nullptr); }), 400);

    vqScheduleLessonInfo chess;
    chess.classId = 601;
    chess.teacherId = 1001;
    chess.subject = "Chess & Go";
    EXPECT_EQ(answer([&] {
                  return requests->AddLesson({{6, 1}, {6, 9}}, chess, asker, heard(), nullptr, 32, 0);
              }),
              200);
    EXPECT_EQ(lesson(0, 6, 9), "Chess & Go");
    chess.week = 6;
    chess.section = 1;
    chess.subject = "Chess";
    EXPECT_EQ(answer([&] { return requests->ModifyLesson(chess, asker, heard(), 32, 0); }), 200);
    EXPECT_EQ(lesson(0, 6, 1), "Chess");
    EXPECT_EQ(answer([&] { return requests->DeleteLesson(chess, asker, heard(), 32, 0); }), 200);
    EXPECT_EQ(lesson(0, 6, 1), "(none)");

    EXPECT_EQ(answer([&] { return requests->DeleteSection(1001, added, asker, heard(), nullptr); }), 200);
    EXPECT_EQ(section(9), "(none)");
    EXPECT_EQ(lesson(0, 6, 9), "(none)") << "the section's lessons go with it";
    EXPECT_EQ(vqClassMgrWaiting::Count(), 0);
}

TEST_F(DemoTimetable, APupilKeepsOnlyTheOwnWeek) {
    ASSERT_NO_FATAL_FAILURE(start("pupil01", "pupil123"));
    vqScheduleSectionInfo added;
    added.classId = 601;
    added.sectionId = 9;
    EXPECT_EQ(answer([&] { return requests->CreateSection(added, asker, heard(), nullptr); }), 400);
    EXPECT_EQ(section(9), "(none)");

    vqScheduleLessonInfo swim;
    swim.classId = 601;
    swim.subject = "Swimming";
    EXPECT_EQ(answer([&] {
                  return requests->AddLesson({{7, 3}}, swim, asker, heard(), nullptr, 1, 2001);
              }),
              200);
    EXPECT_EQ(lesson(2001, 7, 3), "Swimming");
    swim.week = 7;
    swim.section = 3;
    EXPECT_EQ(answer([&] { return requests->DeleteLesson(swim, asker, heard(), 1, 2001); }), 200);
    EXPECT_EQ(lesson(2001, 7, 3), "(none)");
    // Not another pupil's week, nor the class's.
    EXPECT_EQ(answer([&] {
                  return requests->AddLesson({{7, 3}}, swim, asker, heard(), nullptr, 1, 2002);
              }),
              400);
    EXPECT_EQ(answer([&] {
                  return requests->AddLesson({{7, 3}}, swim, asker, heard(), nullptr, 8, 0);
              }),
              400);
    EXPECT_EQ(lesson(2002, 7, 3), "(none)");
    EXPECT_EQ(lesson(0, 7, 3), "(none)");

    requests->RequestCommonSubjects(asker, heard());
    ASSERT_TRUE(harness.stepUntil([&] { return !requests->commonSubjects.empty(); }));
    EXPECT_EQ(requests->commonSubjects.front(), "Chinese");
}

// What the grid heard of its reads.
class HeardGrid : public vqScheduleReadListener {
public:
    void OnTimetableRead(int maxSection, bool guide) override { reads.emplace_back(maxSection, guide); }
    void OnReferenceCandidates() override { ++candidates; }
    std::vector<std::pair<int, bool>> reads;
    int candidates = 0;
};

// The head teacher reads her class's week and then her own, and the cache file keeps both replies.
TEST_F(DemoTimetable, AHeadTeachersClassAndOwnWeeksAreReadAndBothKept) {
    ASSERT_NO_FATAL_FAILURE(start("teacher.wang", "teach123"));
    vqScheduleData* data = vqScheduleData::create();
    vqSectionTimeGaps* times = vqSectionTimeGaps::create();
    vqScheduleTimetableRead* read = vqScheduleTimetableRead::create(data, times, vqScheduleCacheFile());
    read->retain();
    HeardGrid grid;
    read->SetListener(&grid);
    data->kind = 32;
    read->Load(vqScheduleTimetableRead::kClassMode, 601, 1001, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return grid.reads.size() == 1; }));
    EXPECT_EQ(grid.reads[0], std::make_pair(8, false));
    EXPECT_EQ(data->lessons->count(), 23u);
    EXPECT_STREQ(times->GetStartTime(1), "08:00");
    EXPECT_STREQ(times->GetEndTime(8), "17:10");

    read->Load(vqScheduleTimetableRead::kTeacherMode, 0, 1001, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return grid.reads.size() == 2; }));
    // Chinese, Maths and the class meeting of Primary 3, Class 1 are hers.
    EXPECT_EQ(data->lessons->count(), 12u);

    vqJson cached;
    ASSERT_TRUE(cached.loadFromFile(vqScheduleCacheFile().Path().c_str()));
    ASSERT_NE(cached.getObject("601_1001", false), nullptr);
    EXPECT_NE(cached.getObjectPath("601_1001", "data", false), nullptr);
    vqJson* own = cached.getObject("0_1001", false);
    ASSERT_NE(own, nullptr) << "the teacher week's reply";
    ASSERT_NE(own->getArray("data"), nullptr);
    EXPECT_EQ(own->getArray("data")->size(), 12u);
    read->release();
}

// A teacher's role in each class comes from the teacher class list: teacher.zhao teaches in both classes.
TEST_F(DemoTimetable, TheTeacherClassListTellsEachClassesRole) {
    ASSERT_NO_FATAL_FAILURE(start("teacher.zhao", "teach123"));
    vqScheduleTeacherRoles* roles = vqScheduleTeacherRoles::create();
    roles->retain();
    EXPECT_EQ(answer([&] { return roles->Request(1003, asker, heard()); }), 200);
    EXPECT_EQ(roles->roles, (std::map<int, int>{{601, 8}, {602, 8}}));
    // Another teacher's list is not told.
    EXPECT_EQ(answer([&] { return roles->Request(1001, asker, heard()); }), 400);
    EXPECT_TRUE(roles->roles.empty());
    roles->release();
}

}  // namespace

namespace vqtest {
namespace {

// The timetable app opened from the client's dispatch against the demo platform, as its tile opens it.
class DemoTimetableScreen : public DemoNoticesShell {
protected:
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    vqScheduleScene* screen() { return running<vqScheduleScene>(); }
    // Waits until the grid shows the answer of the read on its way.
    bool shown() {
        return harness.stepUntil([&] {
            vqScheduleScene* shownScreen = screen();
            return shownScreen && !shownScreen->Grid()->IsLoading() && !shownScreen->Grid()->Rows().empty();
        });
    }
    // Signs in, waits for the app list and the zones as the home screen has them, and opens app 1002.
    void openTimetable(const char* login, const char* password) {
        ASSERT_TRUE(signIn(login, password));
        ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
        ASSERT_NE(openApp(vqScheduleScene::kAppId), nullptr);
        ASSERT_NE(screen(), nullptr) << "app 1002 opens the timetable screen";
    }
    CLCBase* widget(const char* name) {
        return dynamic_cast<CLCBase*>(FindNamed(harness.director().getRunningScene(), name));
    }

    vqTimetableRegistration timetable;
};

// The head teacher opens app 1002 on her class's week, switches to her own week and back, and the cache
// file keeps both replies.
TEST_F(DemoTimetableScreen, AHeadTeacherSwitchesBetweenHerClassAndHerOwnWeek) {
    ASSERT_NO_FATAL_FAILURE(openTimetable("teacher.wang", "teach123"));
    ASSERT_TRUE(shown());
    vqScheduleShowView* grid = screen()->Grid();
    EXPECT_EQ(grid->data->kind, 32);
    EXPECT_EQ(grid->Rows().size(), 8u);
    CLCBase* own = widget("Button_ion01");
    CLCBase* classes = widget("Button_ion02");
    ASSERT_TRUE(own && classes);
    ASSERT_TRUE(own->isVisible());

    tapNode(own);
    ASSERT_TRUE(shown());
    EXPECT_EQ(grid->mode, vqScheduleTimetableRead::kTeacherMode);
    EXPECT_TRUE(classes->isVisible());
    tapNode(classes);
    ASSERT_TRUE(shown());
    EXPECT_EQ(grid->mode, vqScheduleTimetableRead::kClassMode);

    vqJson cached;
    ASSERT_TRUE(cached.loadFromFile(vqScheduleCacheFile().Path().c_str()));
    EXPECT_NE(cached.getObject("601_0", false), nullptr);
    EXPECT_NE(cached.getObject("0_1001", false), nullptr);
}

// A fast sideways swipe over the head teacher's week: the seven columns fit the screen, so every lesson stays
// under its day, and a tap on an empty cell still shows its "+".
TEST_F(DemoTimetableScreen, ASwipeOverAWeekThatFitsKeepsEveryLessonUnderItsDay) {
    ASSERT_NO_FATAL_FAILURE(openTimetable("teacher.wang", "teach123"));
    ASSERT_TRUE(shown());
    vqScheduleShowView* grid = screen()->Grid();
    auto worldX = [](cocos2d::CCNode* node) { return node->convertToWorldSpace(cocos2d::CCPointZero).x; };
    const float wednesday = worldX(FindNamed(grid->header, "CheckBox_wednesday"));
    ASSERT_FLOAT_EQ(worldX(grid->CellAt(3, 1)), wednesday);
    cocos2d::CCNode* cell = grid->CellAt(4, 2);
    const cocos2d::CCPoint start = cell->convertToWorldSpace(
        cocos2d::CCPoint(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
    harness.touchBegin(start);
    for (int i = 1; i <= 4; ++i) {
        harness.touchMove(cocos2d::CCPoint(start.x - 40 * i, start.y));
        harness.step();
    }
    harness.touchEnd(cocos2d::CCPoint(start.x - 160, start.y));
    harness.steps(10);
    EXPECT_FLOAT_EQ(grid->DayStrips()->Offset(), 0);
    for (int section = 1; section <= static_cast<int>(grid->Rows().size()); ++section)
        EXPECT_FLOAT_EQ(worldX(grid->CellAt(3, section)), wednesday) << section;
    CLCButton* empty = grid->CellAt(7, 8);
    ASSERT_NE(empty, nullptr);
    ASSERT_FALSE(grid->FindLesson(7, 8)->exists);
    tapNode(empty);
    ASSERT_NE(grid->ShownAddImage(), nullptr);
    EXPECT_TRUE(grid->ShownAddImage()->isVisible());
}

// A pupil opens the app on her class's week: the platform names no user type, so her role tells.
TEST_F(DemoTimetableScreen, APupilOpensHerClassWeek) {
    ASSERT_NO_FATAL_FAILURE(openTimetable("pupil01", "pupil123"));
    ASSERT_TRUE(shown());
    vqScheduleShowView* grid = screen()->Grid();
    EXPECT_EQ(grid->data->kind, 1);
    EXPECT_FALSE(widget("Button_ion01")->isVisible());
    EXPECT_TRUE(grid->FindLesson(1, 1) && grid->FindLesson(1, 1)->exists);
}

}  // namespace
}  // namespace vqtest
