/*
 * Runs the teacher's and the administrator's evaluation home against canned replies and checks
 * what they ask, show and open. A test serves the replies, opens a home with openTeacher or
 * openAdmin, changes tabs with tabTo and taps parts of rows; the outcome is read from the
 * requests, from the lists recorded in opened or from the running screen. Panel and RowsOf share
 * one index: 0 for classes or grades, 1 for months, 2 for the administrator's entries. The class
 * list in vqEvaHelperDataMgr is a singleton, so what an earlier screen left there matters.
 */
#include "features/evaluation/second/data/vqEvaHelperDataMgr.h"
#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"
#include "features/evaluation/second/homes/vqNewEvaluationAdminHomeScene.h"
#include "features/evaluation/second/homes/vqNewEvaluationTeacherHomeScene.h"
#include "features/evaluation/second/mode/vqNewEvaluationSetModeScene.h"
#include "features/evaluation/second/scores/vqNewEvaluationRecentStudentScoreListScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "features/evaluation/second/vqNewEvaluationEntry.h"
#include "runtime/vqTextTables.h"
#include "tests/features/evaluation/NewEvaluationListsFixture.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kClassJoin = "/evaluation2/History/GetClassJoin";
constexpr const char* kDates = "/evaluation2/Config/GetSchoolDates";
constexpr const char* kGrades = "/evaluation2/History/GetGradeStatic";
constexpr const char* kTeacherClasses = "/platform/class/getteacherclasslist";
constexpr const char* kClassScores = "/evaluation2/History/GetC2StuAppraise";

class NewEvaluationHomes : public vqtest::NewEvaluationListsFixture {
protected:
    // recordLists makes a list that a home opens leave its role, mode, school and values in
    // opened, where the tests read them.
    void SetUp() override {
        NewEvaluationListsFixture::SetUp();
        recordLists();
        // The months come unsorted, 202611 appears for both roles, and the 7 is no object. The
        // home has to make three distinct months of this, the newest first.
        serve("GET", kDates,
              R"({"result":0,"data":{"date":[{"role":2,"appraise_date":202611},{"role":3,"appraise_date":202701},)"
              R"({"role":3,"appraise_date":202611},{"role":2,"appraise_date":202612},7]}})");
    }
    vqNewEvaluationTeacherHomeScene* openTeacher() {
        return push<vqNewEvaluationTeacherHomeScene>(vqNewEvaluationTeacherHomeScene::scene(vqtest::kEvalSchool));
    }
    vqNewEvaluationAdminHomeScene* openAdmin() {
        return push<vqNewEvaluationAdminHomeScene>(vqNewEvaluationAdminHomeScene::scene(vqtest::kEvalSchool));
    }
    // Settling lets a request started by the tab finish, so the rows and counts can be read right
    // after the call.
    void tabTo(vqNewEvaluationHomeBase* home, const char* tab) {
        click(dynamic_cast<CLCBase*>(named(tab)));
        settle();
        (void)home;
    }
    size_t sent(const char* path) { return server.requestsTo(path).size(); }
};

TEST_F(NewEvaluationHomes, ATeachersClassesShowTheirShareOfPupilsAndRefillHisClassList) {
    // The entries walk through the edges of the share: no pupils at all, the borders between the
    // bar colours, more joined than there are pupils, and a negative count. The closing string is
    // no class and must give no row.
    serve("GET", kClassJoin,
          R"({"result":0,"data":[{"classid":601,"classname":"old name","joinnum":0,"stunum":0},)"
          R"({"classid":602,"joinnum":30,"stunum":30},{"classid":603,"joinnum":18,"stunum":30},)"
          R"({"classid":604,"joinnum":61,"stunum":100},{"classid":605,"joinnum":89,"stunum":100},)"
          R"({"classid":606,"joinnum":9,"stunum":10},{"classid":607,"joinnum":40,"stunum":30},)"
          R"({"classid":608,"joinnum":-4,"stunum":30},"not a class"]})");
    // Put in before the home opens, to prove that the reply replaces the class list and is not
    // added to it.
    vqEvaHelperDataMgr::GetInstance()->Add(999);
    vqNewEvaluationTeacherHomeScene* home = openTeacher();
    ASSERT_NE(nullptr, home);
    ASSERT_EQ(1u, sent(kClassJoin));
    EXPECT_EQ(std::to_string(vqtest::kEvalTeacher), server.requestsTo(kClassJoin)[0].queryValue("teacherid"));
    EXPECT_EQ("501", server.requestsTo(kClassJoin)[0].queryValue("schoolid"));
    // The share is joinnum * 100 / stunum, and 0 for a class without pupils. The bar is hong up to
    // 60, lan from 61 to 89 and lv from 90. With 40 of 30 the text says 133% but the bar stops at
    // 100; with -4 of 30 both stay at 0.
    struct Row {
        std::string shu, bl, bar;
    } rows[] = {{"0", "0%", "hong 0"},   {"30", "100%", "lv 100"}, {"30", "60%", "hong 60"}, {"100", "61%", "lan 61"},
                {"100", "89%", "lan 89"}, {"10", "90%", "lv 90"},  {"30", "133%", "lv 100"}, {"30", "0%", "hong 0"}};
    const std::vector<CLCBase*> shownRows = home->RowsOf(0);
    // Must stop the test on a mismatch, because the loop indexes the expected rows by the number
    // of shown ones.
    ASSERT_EQ(std::size(rows), shownRows.size());
    for (size_t i = 0; i < shownRows.size(); ++i) {
        EXPECT_EQ(rows[i].shu, text(shownRows[i], "shu")) << i;
        EXPECT_EQ(rows[i].bl, text(shownRows[i], "bl")) << i;
        EXPECT_EQ(rows[i].bar, shownBar(shownRows[i])) << i;
        EXPECT_EQ(vqtest::Rsc("eva_student_cap"), text(shownRows[i], "t1")) << i;
    }
    // The class's own name, never the reply's.
    EXPECT_EQ("Class 3-1", text(shownRows[0], "nj"));
    EXPECT_EQ("Class 3-2", text(shownRows[1], "nj"));
    // The teacher's classes are those of the reply alone.
    const std::vector<int> expected = {601, 602, 603, 604, 605, 606, 607, 608};
    EXPECT_EQ(expected, vqEvaHelperDataMgr::GetInstance()->GetClassIds());
    // A class in the list gives role 3, an unknown one 0. Class 999 was added above and is unknown
    // again by now.
    EXPECT_EQ(3, vqEvaHelperDataMgr::RoleInClass(602));
    EXPECT_EQ(0, vqEvaHelperDataMgr::RoleInClass(999));
    // Only the classes tab is shown, the other home's tab bar is gone.
    EXPECT_EQ(nullptr, named("xuex_dh"));
    EXPECT_TRUE(home->GetPanel(0)->isVisible());
    EXPECT_FALSE(home->GetPanel(1)->isVisible());
    EXPECT_FALSE(shown(dynamic_cast<CLCBase*>(named("ding")), "haiz"));
}

TEST_F(NewEvaluationHomes, AFailedClassReplyLeavesTheClassListEmptyAndTheRowsOut) {
    serve("GET", kClassJoin, R"({"result":3,"msg":"Not now"})");
    // Class 601 is known before the request. A failed reply must still clear it, or the role check
    // would go on answering from a stale list.
    vqEvaHelperDataMgr::GetInstance()->Add(601);
    vqNewEvaluationTeacherHomeScene* home = openTeacher();
    ASSERT_NE(nullptr, home);
    EXPECT_TRUE(home->RowsOf(0).empty());
    EXPECT_TRUE(vqEvaHelperDataMgr::GetInstance()->GetClassIds().empty());
    EXPECT_EQ(0, vqEvaHelperDataMgr::RoleInClass(601));
    ASSERT_FALSE(dialogs.boxes.empty());
    // The server's own message reaches the user as the title of the dialog.
    EXPECT_EQ("Not now", dialogs.boxes.back().title);
}

TEST_F(NewEvaluationHomes, TheMonthsLoadOnceNewestFirstAndOpenTheTeachersCompletion) {
    serve("GET", kClassJoin, R"({"result":0,"data":[]})");
    vqNewEvaluationTeacherHomeScene* home = openTeacher();
    ASSERT_NE(nullptr, home);
    // The months are not asked while the home opens; the first visit to their tab does that.
    EXPECT_EQ(0u, sent(kDates));
    tabTo(home, "touji");
    EXPECT_EQ(1, home->GetSelectedTab());
    EXPECT_TRUE(home->GetPanel(1)->isVisible());
    EXPECT_FALSE(home->GetPanel(0)->isVisible());
    ASSERT_EQ(1u, sent(kDates));
    EXPECT_EQ("501", server.requestsTo(kDates)[0].queryValue("schoolid"));
    std::vector<std::string> months;
    for (CLCBase* row : home->RowsOf(1))
        months.push_back(text(row, "t1"));
    // Five elements in the reply end as three rows: the two 202611 entries merge and the number is
    // dropped.
    EXPECT_EQ((std::vector<std::string>{"2027-01", "2026-12", "2026-11"}), months);
    // Back and forth asks nothing again; the selected tab tapped again does nothing.
    tabTo(home, "banj");
    tabTo(home, "touji");
    tabTo(home, "touji");
    EXPECT_EQ(1u, sent(kDates));
    EXPECT_EQ(1u, sent(kClassJoin));

    // Row 1 is the middle month, 2026-12, so the version 202612 below shows that the tapped row
    // decides and not simply the newest month.
    tap(home->RowsOf(1)[1]->FindByName("dit"));
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(2, opened[0].role);
    EXPECT_EQ(16, opened[0].mode);
    EXPECT_EQ(vqtest::kEvalSchool, opened[0].school);
    EXPECT_EQ(202612, opened[0].values.version);
}

// A failed load counts as done: coming back to the tab sends no second request and the panel stays
// empty.
TEST_F(NewEvaluationHomes, AFailedMonthLoadIsNotRepeated) {
    serve("GET", kClassJoin, R"({"result":0,"data":[]})");
    // This takes the place of the months served in SetUp and has to come before the tab is opened.
    serve("GET", kDates, R"({"result":2,"msg":"Later"})");
    vqNewEvaluationTeacherHomeScene* home = openTeacher();
    ASSERT_NE(nullptr, home);
    tabTo(home, "touji");
    tabTo(home, "guanl");
    tabTo(home, "touji");
    EXPECT_EQ(1u, sent(kDates));
    EXPECT_TRUE(home->RowsOf(1).empty());
}

TEST_F(NewEvaluationHomes, ATeacherGoesFromHisClassToItsLatestScoresAndOnToAPupilsHome) {
    serve("GET", kClassJoin, R"({"result":0,"data":[{"classid":601,"joinnum":1,"stunum":2}]})");
    // Ada has three appraisals but a score of 0, Ben two and a score of 1. The pair shows that the
    // score, not the number of appraisals, picks the kind of row.
    serve("GET", kClassScores,
          R"({"result":0,"data":{"current":202701,"list":[{"userid":2001,"username":"Ada","appraise_cou":3,)"
          R"("appraise_sco":0},{"userid":2002,"username":"Ben","appraise_cou":2,"appraise_sco":1},"x"]}})");
    vqNewEvaluationTeacherHomeScene* home = openTeacher();
    ASSERT_NE(nullptr, home);
    ASSERT_EQ(1u, home->RowsOf(0).size());
    tap(home->RowsOf(0)[0]->FindByName("beij"));
    settle();
    auto* scores = running<vqNewEvaluationRecentStudentScoreListScene>();
    ASSERT_NE(nullptr, scores);
    EXPECT_EQ(601, scores->GetClassId());
    ASSERT_EQ(1u, sent(kClassScores));
    EXPECT_EQ("601", server.requestsTo(kClassScores)[0].queryValue("classid"));
    // The heading is the month in current, 202701 written as year and month.
    EXPECT_EQ("2027-01", text(dynamic_cast<CLCBase*>(named("ding")), "txt"));
    const std::vector<CLCBase*> rows = scores->GetRows();
    ASSERT_EQ(2u, rows.size());
    // A score of 0 takes the row without a score.
    EXPECT_EQ("xs02", rows[0]->name);
    EXPECT_EQ("Ada", text(rows[0], "name"));
    EXPECT_EQ("xs01", rows[1]->name);
    EXPECT_EQ("1", text(rows[1], "zf"));
    EXPECT_FALSE(shown(rows[1], "zt"));

    // Row 1 is Ben, so the pupil's home must open for 2002 and not for the first pupil of the
    // list.
    tap(rows[1]->FindByName("dit"));
    auto* pupil = running<vqNewEvaluationPersonalScene>();
    ASSERT_NE(nullptr, pupil);
    EXPECT_EQ(2002, pupil->GetStudentId());
    // Coming back shows the same rows without asking again.
    back();
    EXPECT_EQ(scores, running<vqNewEvaluationRecentStudentScoreListScene>());
    EXPECT_EQ(2u, scores->GetRows().size());
    EXPECT_EQ(1u, sent(kClassScores));
}

// The refusal comes before any request is sent, so a bad school id costs nothing and leaves no
// half-built home behind.
TEST_F(NewEvaluationHomes, TheHomesRefuseASchoolOfZeroOrBelow) {
    for (int school : {0, -1}) {
        EXPECT_EQ(nullptr, vqNewEvaluationTeacherHomeScene::scene(school)) << school;
        EXPECT_EQ(nullptr, vqNewEvaluationAdminHomeScene::scene(school)) << school;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NewEvaluationHomes, WithoutItsSchoolAHomeIsNotOpenedAndTheUserIsTold) {
    session.schoolZoneId = 0;
    // The real factories are put in place, so a home that opened in spite of the missing school
    // would show up as a scene or as a request.
    vqNewEvaluationScreens::Get().teacherHome = vqNewEvaluationTeacherHomeScene::scene;
    vqNewEvaluationScreens::Get().adminHome = vqNewEvaluationAdminHomeScene::scene;
    for (int role : {3, 11, 14}) {
        vqApp::GetLoginUserInfo()->m_nUserRole = role;
        const size_t boxes = dialogs.boxes.size();
        // Both counts are taken anew for each role. Exactly one dialog may be added, and ToldCount
        // must not move along with it.
        const int told = vqAppEntryFactories::ToldCount();
        EXPECT_EQ(nullptr, CreateNewEvaluationHomeScene(1230)) << role;
        ASSERT_EQ(boxes + 1, dialogs.boxes.size()) << role;
        EXPECT_EQ(GetMsgString(GetRscString("@eva_schoolid_is_invalid", "")), dialogs.texts.back()) << role;
        EXPECT_EQ(told, vqAppEntryFactories::ToldCount()) << role;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NewEvaluationHomes, TheAdministratorsGradesComeAfterHisClassesWhateverTheirOutcome) {
    serve("GET", kGrades,
          R"({"result":0,"data":[{"Grade":3,"GradeName":"Primary 3","ClassCount":2,"StuCount":60,"JoinP":45},)"
          R"({"Grade":4,"GradeName":"Primary 4","ClassCount":0,"StuCount":0,"JoinP":0}]})");
    // The home asks for the teacher's classes first and for the grades afterwards. The second
    // reply fails, and the grades must still be asked and shown.
    for (const char* classes : {R"({"result":0,"data":{"classes":[{"zone_id":601},{"zone_id":603}]}})",
                                R"({"result":5,"msg":"No"})"}) {
        SCOPED_TRACE(classes);
        // One count serves for both paths, as each opening asks for the classes once and for the
        // grades once.
        const size_t before = sent(kGrades);
        serve("POST", kTeacherClasses, classes);
        opened.clear();
        vqNewEvaluationAdminHomeScene* home = openAdmin();
        ASSERT_NE(nullptr, home);
        ASSERT_EQ(before + 1, sent(kTeacherClasses));
        EXPECT_EQ(std::to_string(vqtest::kEvalTeacher), server.requestsTo(kTeacherClasses).back().formValue("user_id"));
        ASSERT_EQ(before + 1, sent(kGrades));
        EXPECT_EQ("501", server.requestsTo(kGrades).back().queryValue("schoolid"));
        // The text before it, {"result": with its brace and quotes, takes ten characters, so index
        // 10 holds the result digit: '0' in the first reply, '5' in the second. A change to how
        // the replies begin breaks this test.
        const bool loaded = classes[10] == '0';
        // In the second round class 603 is still known from the first, so the 0 also proves that a
        // failed reply empties the list.
        EXPECT_EQ(loaded ? 3 : 0, vqEvaHelperDataMgr::RoleInClass(603));
        const std::vector<CLCBase*> rows = home->RowsOf(0);
        ASSERT_EQ(2u, rows.size());
        EXPECT_EQ("Primary 3", text(rows[0], "nj"));
        EXPECT_EQ("2", text(rows[0], "shu"));
        EXPECT_EQ(vqtest::Rsc("eva_class_cap"), text(rows[0], "t1"));
        // 45 of 60 pupils make 75%, which falls in the lan range.
        EXPECT_EQ("75%", text(rows[0], "bl"));
        EXPECT_EQ("lan 75", shownBar(rows[0]));
        ASSERT_EQ(2u, home->GetStatistics()->grades.size());
        // A grade without classes does not react.
        tap(rows[1]->FindByName("beij"));
        EXPECT_TRUE(opened.empty());
        tap(rows[0]->FindByName("beij"));
        ASSERT_EQ(1u, opened.size());
        EXPECT_EQ(0, opened[0].mode);
        EXPECT_EQ(3, opened[0].values.grade);
        EXPECT_EQ("Primary 3", opened[0].values.gradeTitle);
        // The first step back leaves the opened list, the second the home itself, so the next
        // round starts without either.
        back();
        back();
    }
}

TEST_F(NewEvaluationHomes, TheAdministratorsEntriesOpenTheirLists) {
    serve("POST", kTeacherClasses, R"({"result":0,"data":{"classes":[]}})");
    serve("GET", kGrades, R"({"result":0,"data":[]})");
    vqNewEvaluationAdminHomeScene* home = openAdmin();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(nullptr, named("laos_dh"));
    tabTo(home, "guanl");
    const std::vector<CLCBase*> entries = home->RowsOf(2);
    ASSERT_EQ(4u, entries.size());
    // Entries 1 and 2 open the same mode for role 2 and role 3, entry 3 another mode for role 3.
    // Entry 0 is tested on its own below, since it opens a real screen and leaves nothing in
    // opened.
    struct Entry {
        size_t index;
        int role, mode;
    } cases[] = {{1, 2, 4}, {2, 3, 4}, {3, 3, 7}};
    for (const Entry& c : cases) {
        opened.clear();
        tap(entries[c.index]->FindByName("dit"));
        ASSERT_EQ(1u, opened.size()) << c.index;
        EXPECT_EQ(c.role, opened[0].role) << c.index;
        EXPECT_EQ(c.mode, opened[0].mode) << c.index;
        back();
    }
    // The first entry opens the school's evaluation mode.
    tap(entries[0]->FindByName("dit"));
    EXPECT_NE(nullptr, running<vqNewEvaluationSetModeScene>());
    back();
    EXPECT_EQ(home, running<vqNewEvaluationAdminHomeScene>());
    // A month opens the school's completion with the grades.
    opened.clear();
    tabTo(home, "touji");
    // Row 0 is the newest month, 202701. The administrator's months open in mode 14, where the
    // teacher's open in mode 16.
    tap(home->RowsOf(1)[0]->FindByName("dit"));
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(14, opened[0].mode);
    EXPECT_EQ(202701, opened[0].values.version);
    // The list receives the statistics object the home already holds, so it can show the grades
    // without loading them again.
    EXPECT_EQ(home->GetStatistics(), opened[0].values.gradeStatistics);
}

TEST_F(NewEvaluationHomes, OnlyACompletedTouchOfARowOrEntryOpensAnything) {
    serve("POST", kTeacherClasses, R"({"result":0,"data":{"classes":[]}})");
    serve("GET", kGrades, R"({"result":0,"data":[{"Grade":3,"GradeName":"Primary 3","ClassCount":2}]})");
    vqNewEvaluationAdminHomeScene* home = openAdmin();
    ASSERT_NE(nullptr, home);
    CLCBase* grade = home->RowsOf(0).at(0)->FindByName("beij");
    CLCBase* entry = home->RowsOf(2).at(1)->FindByName("dit");
    CLCBase* report = home->RowsOf(2).at(3)->FindByName("dit");
    // The handlers are called directly, because tap makes a complete touch. Phase 2 is the
    // completed one; 0, 1 and 3 have to be ignored by all five handlers, and so it does not matter
    // that entry is no month row.
    for (int phase : {0, 1, 3}) {
        home->OnGradeTapped(grade, phase);
        home->OnTemplateEntryTapped(entry, phase);
        home->OnReportEntryTapped(report, phase);
        home->OnModeEntryTapped(entry, phase);
        home->OnDateTapped(entry, phase);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(home, running<vqNewEvaluationAdminHomeScene>());
    home->OnTemplateEntryTapped(entry, 2);
    EXPECT_EQ(1u, opened.size());
}

TEST_F(NewEvaluationHomes, ATapOnAnEntryNeverReachesTheRowOfAHiddenTab) {
    serve("POST", kTeacherClasses, R"({"result":0,"data":{"classes":[]}})");
    // Both grades have classes and would therefore react, so a touch that got through to the
    // hidden tab could not go unnoticed.
    serve("GET", kGrades,
          R"({"result":0,"data":[{"Grade":3,"GradeName":"Primary 3","ClassCount":2},)"
          R"({"Grade":4,"GradeName":"Primary 4","ClassCount":2}]})");
    vqNewEvaluationAdminHomeScene* home = openAdmin();
    ASSERT_NE(nullptr, home);
    ASSERT_EQ(2u, home->RowsOf(0).size());
    tabTo(home, "guanl");
    // The first entry lies where the first grade's row lies on the hidden tab.
    tap(home->RowsOf(2)[0]->FindByName("dit"));
    // A touch that reached the grade underneath would have recorded a list with mode 0 here.
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(nullptr, running<vqNewEvaluationSetModeScene>());
    back();
    tap(home->RowsOf(2)[1]->FindByName("dit"));
    ASSERT_EQ(1u, opened.size());
    // Mode 4 belongs to the entry; mode 0 would mean that the second grade below it took the
    // touch.
    EXPECT_EQ(4, opened[0].mode);
}

TEST_F(NewEvaluationHomes, TheChildrenButtonShowsOnlyWithBoundChildrenAndOpensThem) {
    serve("GET", kClassJoin, R"({"result":0,"data":[]})");
    // Set before the home opens. The first test leaves it alone and finds the same button hidden.
    info.boundChildren = 1;
    vqNewEvaluationTeacherHomeScene* home = openTeacher();
    ASSERT_NE(nullptr, home);
    CLCBase* children = dynamic_cast<CLCBase*>(named("haiz"));
    ASSERT_TRUE(children && children->isVisible());
    click(children);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(2, opened[0].role);
    EXPECT_EQ(11, opened[0].mode);
}

}  // namespace
