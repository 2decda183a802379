/*
 * Checks the item list scene in its completion, pupil, term and children modes, plus the
 * arithmetic that turns a term into a course step code. Two fake servers are used: the main one
 * answers the evaluation requests and a second one plays the score service, so a test can tell
 * which of them was asked. Ids, versions and the grade record go in through the list values; the
 * tests then read rows, headings and the recorded requests. The school completion and paging tests
 * share one grade record with the scene, so changing it in a test changes what the list fetches
 * next.
 */
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "features/evaluation/second/report/vqNewEvaluationPersonReportScene.h"
#include "features/evaluation/second/scores/vqNewEvaluationRecentStudentScoreListScene.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "testing/FakeHttpServer.h"
#include "tests/features/evaluation/NewEvaluationListsFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

constexpr const char* kGradeClasses = "/evaluation2/History/GetGradeClassJoin";
constexpr const char* kSchoolFinish = "/evaluation2/History/GetSchoolFinishStatic";
constexpr const char* kClassFinish = "/evaluation2/History/GetClassFinishStatic";
constexpr const char* kPupilFinish = "/evaluation2/History/GetStudentFinishStatic";
constexpr const char* kChildren = "/evaluation2/History/GetP2StuAppraise";
constexpr const char* kTerms = "/evaluation2/Term/GetStuTerms";
// Requested from the score service and not from the main server, unlike the paths above.
constexpr const char* kCourseSteps = "/Statistics/GetOneStudentPatitionCourseStep";

// Builds a class completion reply with one entry per id, all with the same counts. {101, 102}
// gives two entries joined by a comma, and an empty vector gives a valid reply with an empty list.
std::string Lines(const std::vector<int>& classes) {
    std::string list;
    for (size_t i = 0; i < classes.size(); ++i)
        list += std::string(i ? "," : "") + R"({"classID":)" + std::to_string(classes[i]) +
                R"(,"studentFinish":10,"studentCount":20,"parentFinish":5,"teacherFinish":20})";
    return R"({"result":0,"data":{"role":3,"list":[)" + list + "]}}";
}

// Adds the score server and a grade record to the shared list fixture. Tests that open modes 14 or
// 15 fill the record with addGrades and hand it over through the list values.
class NewEvaluationItemList : public vqtest::NewEvaluationListsFixture {
protected:
    void SetUp() override {
        NewEvaluationListsFixture::SetUp();
        // Points the app's score service at the second fake server. This must happen before a list
        // is opened, since the term list sends its score request while loading.
        vqApp::GetShareSettings()->setChildString("setting", "ScoreServer", (scores.baseUrl() + "/").c_str());
    }
    // Gives up the reference that came with new in the member initializer. It runs after the test
    // body and TearDown, so the pointer stays valid throughout a test.
    ~NewEvaluationItemList() override { grades->release(); }
    vqNewEvaluationItemListScene* open(int mode, const vqNewEvaluationListValues& values = {}, int role = 2) {
        return push<vqNewEvaluationItemListScene>(
            vqNewEvaluationItemListScene::scene(role, mode, vqtest::kEvalSchool, values));
    }
    // Appends and never clears, so repeated calls build up the order in which the grades are
    // fetched.
    void addGrades(const std::vector<int>& numbers) {
        for (int number : numbers)
            grades->grades.push_back({number, "Grade " + std::to_string(number), 1, 0, 0, 0});
    }
    // The class of each fetched grade, as the fake answers: grade g holds classes 100 g + 1 ... per its count.
    void serveGrades(const std::vector<int>& classCounts) {
        // The counts are captured by value because the handler is called long after serveGrades
        // has returned. With counts {5, 1}, grade 1 answers 101 to 105, grade 2 answers 201, and
        // grade 3 gets an empty list.
        server.on("GET", kClassFinish, [classCounts](const vqtest::RecordedRequest& request) {
            const int grade = std::stoi(request.queryValue("grade"));
            // Grade 99 is the agreed failing grade: it gets an error reply whatever counts were
            // given.
            if (grade == 99)
                return vqtest::jsonReply(R"({"result":4,"msg":"Busy"})");
            std::vector<int> classes;
            // The range test stands before the index in the condition, so a grade without a count
            // never reads outside the vector.
            for (int i = 1; grade >= 1 && grade <= static_cast<int>(classCounts.size()) && i <= classCounts[grade - 1]; ++i)
                classes.push_back(100 * grade + i);
            return vqtest::jsonReply(Lines(classes));
        });
    }
    // Reads the ids from the scene's data and not from its rows, so tests compare the row count
    // separately.
    std::vector<int> classesShown(vqNewEvaluationItemListScene* list) {
        std::vector<int> ids;
        for (const vqEvaStaticsData& line : list->GetClassStatistics())
            ids.push_back(line.classId);
        return ids;
    }
    // Returns the grades in request order over the whole test. A test that opens several lists
    // must cut off the requests of the earlier ones.
    std::vector<std::string> askedGrades() {
        std::vector<std::string> asked;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kClassFinish))
            asked.push_back(request.queryValue("grade"));
        return asked;
    }
    // Sends the list view's paging event directly, without scrolling, and settles so that the
    // reply has been handled on return. To look at the state during a fetch, send the event
    // without this helper.
    void page(vqNewEvaluationItemListScene* list) {
        list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
        settle();
    }

    vqEvalutionStaticsMgrData* grades = new vqEvalutionStaticsMgrData();
    vqtest::FakeHttpServer scores;
};

// Type 1 gives the begin year followed by 01, so 202609 becomes 202601. Type 2 gives the year
// before followed by 11, so 202702 becomes 202611. Other types leave the field alone, which the
// preset 77 makes visible, and for types 1 and 2 a begin of zero or below gives 0.
TEST(NewEvaluationTerms, TheCourseStepCodeFollowsTheTermsTypeAndBegin) {
    struct Case {
        int type, begin, code;
    } cases[] = {{1, 202609, 202601}, {2, 202609, 202511}, {1, 202702, 202701}, {2, 202702, 202611},
                 {3, 202609, 77},     {0, 202609, 77},     {1, 0, 0},           {2, -5, 0}};
    for (const Case& c : cases) {
        vqEvaTermInfo term;
        term.type = c.type;
        term.begin = c.begin;
        term.courseStepCode = 77;
        term.ComputeCourseStepCode();
        EXPECT_EQ(c.code, term.courseStepCode) << c.type << " " << c.begin;
    }
}

// The reply comes as 603, 602, 601, 604 and must be listed as 601, 602, 603, 604: numbered classes
// first by number, then those with number 0 or none. The bars cover the edges of the percentage:
// 30 of 30 is 100%, 0 of 0 gives 0% and not a division by zero, and 5 of 4 shows 125% without a
// cap.
TEST_F(NewEvaluationItemList, AGradesClassesGoByClassNumberWithTheirBarsAndOpenTheirScores) {
    serve("GET", kGradeClasses,
          R"({"result":0,"data":[{"classid":603,"joinnum":0,"stunum":0,"classno":0},)"
          R"({"classid":602,"joinnum":61,"stunum":100,"classno":2},{"classid":601,"joinnum":30,"stunum":30,"classno":1},)"
          R"({"classid":604,"joinnum":5,"stunum":4}]})");
    vqNewEvaluationListValues values;
    values.grade = 3;
    values.gradeTitle = "Primary 3";
    vqNewEvaluationItemListScene* list = open(0, values);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1u, server.requestsTo(kGradeClasses).size());
    EXPECT_EQ("501", server.requestsTo(kGradeClasses)[0].queryValue("schoolid"));
    EXPECT_EQ("3", server.requestsTo(kGradeClasses)[0].queryValue("grade"));
    EXPECT_EQ("Primary 3", text(dynamic_cast<CLCBase*>(named("ding")), "txt"));
    const std::vector<CLCBase*> rows = list->GetRows();
    ASSERT_EQ(4u, rows.size());
    struct Row {
        std::string name, bl, bar;
    } expected[] = {{"Class 3-1", "100%", "lv 100"}, {"Class 3-2", "61%", "lan 61"}, {"", "0%", "hong 0"}, {"", "125%", "lv 100"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // An empty expected name means the name is not compared in this loop; the third row's name
        // is checked separately below.
        if (!expected[i].name.empty()) {
            EXPECT_EQ(expected[i].name, text(rows[i], "nj")) << i;
        }
        EXPECT_EQ(expected[i].bl, text(rows[i], "bl")) << i;
        EXPECT_EQ(expected[i].bar, shownBar(rows[i])) << i;
    }
    // The unnumbered empty class is listed but does not react.
    EXPECT_EQ("Class 3-3", text(rows[2], "nj"));
    tap(rows[2]->FindByName("beij"));
    EXPECT_EQ(list, running<vqNewEvaluationItemListScene>());
    // The second row is class 602 although it also came second in the reply after 603; the id
    // check shows that row and class stay paired after sorting.
    tap(rows[1]->FindByName("beij"));
    settle();
    auto* scoresScreen = running<vqNewEvaluationRecentStudentScoreListScene>();
    ASSERT_NE(nullptr, scoresScreen);
    EXPECT_EQ(602, scoresScreen->GetClassId());
    back();
    // Coming back neither asks again nor doubles the rows.
    EXPECT_EQ(4u, list->GetRows().size());
    EXPECT_EQ(1u, server.requestsTo(kGradeClasses).size());
}

// Separates two outcomes: the first group of modes opens a scene with no rows, while mode numbers
// 19 and -1 yield no scene at all. None of them may send a request.
TEST_F(NewEvaluationItemList, ModesWithoutDataListNothingAndUnknownModesOpenNothing) {
    for (int mode : {1, 2, 3, 5, 6, 13}) {
        vqNewEvaluationItemListScene* list = open(mode);
        ASSERT_NE(nullptr, list) << mode;
        EXPECT_TRUE(list->GetRows().empty()) << mode;
        back();
    }
    for (int mode : {19, -1})
        EXPECT_EQ(nullptr, vqNewEvaluationItemListScene::scene(2, mode, vqtest::kEvalSchool)) << mode;
    EXPECT_TRUE(server.requests().empty());
}

// The role in the reply, not the viewer's role, decides the groups: 1 shows pupils and parents, 2
// pupils and teachers, 3 all three. Two groups use the row template "tj_0" and three use "tj".
// Roles 0 and 4 produce no row.
TEST_F(NewEvaluationItemList, TheSchoolsCompletionShowsTheGroupsOfItsSetupRole) {
    struct Case {
        int role;
        bool row, parents, teachers;
        const char* templ;
    } cases[] = {{1, true, true, false, "tj_0"}, {2, true, false, true, "tj_0"}, {3, true, true, true, "tj"},
                 {0, false, false, false, ""},   {4, false, false, false, ""}};
    vqNewEvaluationListValues values;
    values.version = 202701;
    addGrades({3});
    values.gradeStatistics = grades;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        serve("GET", kSchoolFinish,
              R"({"result":0,"data":{"role":)" + std::to_string(c.role) +
                  R"(,"list":{"studentFinish":30,"studentCount":40,"parentFinish":12,"teacherFinish":-3}}})");
        vqNewEvaluationItemListScene* list = open(14, values);
        ASSERT_NE(nullptr, list);
        // The version is year times 100 plus month, so 202701 is shown as 2027-01.
        EXPECT_EQ("2027-01", text(dynamic_cast<CLCBase*>(named("ding")), "txt"));
        EXPECT_EQ("202701", server.requestsTo(kSchoolFinish).back().queryValue("version"));
        const std::vector<CLCBase*> rows = list->GetRows();
        ASSERT_EQ(c.row ? 1u : 0u, rows.size());
        if (c.row) {
            EXPECT_EQ(c.templ, rows[0]->name);
            EXPECT_EQ(Rsc("hw_full_school"), text(rows[0], "xueq"));
            EXPECT_TRUE(shown(rows[0], "xues"));
            EXPECT_EQ(c.parents, shown(rows[0], "jiaz"));
            EXPECT_EQ(c.teachers, shown(rows[0], "laos"));
            EXPECT_EQ("75%", text(rows[0]->FindByName("xues"), "baif"));
            EXPECT_EQ("30/40", text(rows[0]->FindByName("xues"), "cis"));
            // Parents are measured against the pupil count, hence 12 of 40. The text is filled in
            // even for role 2, where the group is hidden.
            EXPECT_EQ("12/40", text(rows[0]->FindByName("jiaz"), "cis"));
            // A negative count reads as none.
            EXPECT_EQ("0/40", text(rows[0]->FindByName("laos"), "cis"));
            opened.clear();
            tap(rows[0]->FindByName("dit"));
            settle();
            auto* classes = running<vqNewEvaluationItemListScene>();
            // Both screens have the same type, so only a different pointer shows that the tap
            // opened a new list.
            ASSERT_NE(list, classes);
            EXPECT_EQ(15, classes->GetMode());
            EXPECT_EQ(202701, classes->GetValues().version);
            // The very same record is passed on, not a copy, so the class list works through the
            // grades this test added.
            EXPECT_EQ(grades, classes->GetValues().gradeStatistics);
            back();
        }
        back();
    }
}

// Opening the list keeps fetching grades until enough lines are there; in these cases two lines
// are too few and three are enough. After that, each paging event fetches one more grade.
TEST_F(NewEvaluationItemList, TheSchoolsClassesComeGradeByGradeUntilAScreenIsFilledThenPageByPage) {
    struct Case {
        std::vector<int> classCounts;
        std::vector<std::string> first;
        size_t firstLines;
    } cases[] = {
        // Grades of one class each: three grades before anything shows.
        {{1, 1, 1, 1}, {"1", "2", "3"}, 3},
        // A first grade of five classes shows at once.
        {{5, 1}, {"1"}, 5},
        // Too few classes in all: every grade, then no paging.
        {{1, 1}, {"1", "2"}, 2},
    };
    addGrades({1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLines);
        // The cases go from four grades down to two, so this only ever cuts the record. A later
        // case with more grades would get default records at the end instead of numbered ones.
        grades->grades.resize(c.classCounts.size());
        serveGrades(c.classCounts);
        // The server's request log runs on across the cases, so each case counts from here.
        const size_t before = server.requestsTo(kClassFinish).size();
        vqNewEvaluationListValues values;
        values.version = 202612;
        values.gradeStatistics = grades;
        vqNewEvaluationItemListScene* list = open(15, values);
        ASSERT_NE(nullptr, list);
        std::vector<std::string> asked = askedGrades();
        asked.erase(asked.begin(), asked.begin() + static_cast<long>(before));
        EXPECT_EQ(c.first, asked);
        EXPECT_EQ(c.firstLines, list->GetRows().size());
        EXPECT_FALSE(list->IsFetching());
        // The next page asks for the next grade only; after the last one nothing more is asked.
        const size_t all = c.classCounts.size();
        // Runs one page beyond the last grade. With four grades and three fetched at opening, the
        // first page gets grade 4 and the second must ask for nothing, which keeps the total at
        // four.
        for (size_t next = c.first.size(); next < all + 1; ++next)
            page(list);
        EXPECT_EQ(before + all, server.requestsTo(kClassFinish).size());
        size_t lines = 0;
        for (int count : c.classCounts)
            lines += static_cast<size_t>(count);
        EXPECT_EQ(lines, list->GetRows().size());
        EXPECT_EQ(lines, list->GetClassStatistics().size());
        back();
    }
}

// The grades are 5, 99 and 1, in that order. Grade 5 brings five classes and fills the screen, so
// opening stops before the failing grade and the paging events decide when it is asked for.
TEST_F(NewEvaluationItemList, AFailedGradeIsAskedForAgainAndOnePageIsFetchedAtATime) {
    grades->grades.clear();
    addGrades({5});
    grades->grades.push_back({99, "Busy grade", 1, 0, 0, 0});
    addGrades({1});
    serveGrades({1, 1, 1, 1, 5});
    vqNewEvaluationListValues values;
    values.gradeStatistics = grades;
    vqNewEvaluationItemListScene* list = open(15, values);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ((std::vector<int>{501, 502, 503, 504, 505}), classesShown(list));
    EXPECT_EQ((std::vector<std::string>{"5"}), askedGrades());
    // Two paging events before the reply ask once; the busy grade fails and is asked for again, never skipped.
    list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    // The event was sent without settling, so the reply is still outstanding. The event inside the
    // next page call arrives during that fetch and must be ignored.
    EXPECT_TRUE(list->IsFetching());
    page(list);
    EXPECT_FALSE(list->IsFetching());
    page(list);
    EXPECT_EQ((std::vector<std::string>{"5", "99", "99"}), askedGrades());
    // Changes the grade the list is stuck on, in the record it shares with the test. The next page
    // asks for grade 1 in its place and the one after reaches the third entry, also grade 1, so
    // 101 appears twice.
    grades->grades[1].id = 1;
    page(list);
    page(list);
    EXPECT_EQ((std::vector<std::string>{"5", "99", "99", "1", "1"}), askedGrades());
    EXPECT_EQ((std::vector<int>{501, 502, 503, 504, 505, 101, 101}), classesShown(list));
    EXPECT_EQ(7u, list->GetRows().size());
}

// For a single pupil the parent and teacher parts are always out of one. The reply's parentCount
// of 9 must not become the denominator: one finished parent reads 1/1 and 100%.
TEST_F(NewEvaluationItemList, APupilsCompletionCountsOneParentAndOneTeacher) {
    serve("GET", kPupilFinish,
          R"({"result":0,"data":{"role":3,"list":[{"stuid":2001,"stuName":"Ada","studentFinish":4,"studentCount":4,)"
          R"("parentFinish":1,"teacherFinish":0,"parentCount":9}]}})");
    vqNewEvaluationListValues values;
    values.classId = 601;
    values.version = 202701;
    vqNewEvaluationItemListScene* list = open(17, values);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("601", server.requestsTo(kPupilFinish).at(0).queryValue("classid"));
    EXPECT_EQ("Class 3-1", text(dynamic_cast<CLCBase*>(named("ding")), "txt"));
    const std::vector<CLCBase*> rows = list->GetRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("Ada", text(rows[0], "name"));
    struct Part {
        const char* name;
        std::string fraction;
        int percent;
    } parts[] = {{"zw", "4/4", 100}, {"jz", "1/1", 100}, {"js", "0/1", 0}};
    for (const Part& p : parts) {
        CLCBase* part = rows[0]->FindByName(p.name);
        EXPECT_EQ(p.fraction, text(part, "t2")) << p.name;
        // A missing part yields a null bar, which the assertion below reports with the part's name
        // instead of searching inside a null control.
        auto* bar = part ? FindChildAs<CLCProgress>(part, "wcd") : nullptr;
        ASSERT_NE(nullptr, bar) << p.name;
        EXPECT_EQ(p.percent, bar->GetPercent()) << p.name;
    }
    tap(rows[0]->FindByName("dit"));
    auto* home = running<vqNewEvaluationPersonalScene>();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(2001, home->GetStudentId());
}

// Each term's code is looked up in the score service's reply. Autumn, type 1 from 202609, has code
// 202601 and gets 3 exams; Spring, type 2 from 202702, has code 202611, which the reply lacks. The
// last two entries of the term reply, one without termInfo and one a plain string, must be dropped
// without losing the good ones.
TEST_F(NewEvaluationItemList, APupilsTermsCarryTheirExamCountsFromTheScoreService) {
    serve("GET", kTerms,
          R"({"result":0,"data":[{"termInfo":{"termTitle":"Autumn 2026","termType":1,"termBegin":202609,)"
          R"("termEnd":202701},"count":4},{"termInfo":{"termTitle":"Spring 2027","termType":2,"termBegin":202702,)"
          R"("termEnd":202707},"count":1},{"count":9},"x"]})");
    scores.on("GET", kCourseSteps,
              vqtest::jsonReply(R"({"result":0,"data":[{"course_step":202601,"Counts":3},{"course_step":190001,"Counts":8}]})"));
    vqNewEvaluationListValues values;
    values.param.studentId = 2001;
    vqNewEvaluationItemListScene* list = open(18, values);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("2001", server.requestsTo(kTerms).at(0).queryValue("studentid"));
    ASSERT_EQ(1u, scores.requestsTo(kCourseSteps).size());
    EXPECT_EQ("2001", scores.requestsTo(kCourseSteps)[0].queryValue("studentId"));
    // The same path on the main server must stay untouched, which proves that the configured score
    // address is used.
    EXPECT_TRUE(server.requestsTo(kCourseSteps).empty());
    const std::vector<CLCBase*> rows = list->GetRows();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("Autumn 2026", text(rows[0], "nj"));
    EXPECT_EQ("3", text(rows[0], "bl"));
    // A term whose code the score service does not know has no exams.
    EXPECT_EQ("Spring 2027", text(rows[1], "nj"));
    EXPECT_EQ("0", text(rows[1], "bl"));
    std::string times;
    FormatRscString(&times, "@eva_times", 4);
    // The count from the term reply, 4, goes into "shu", while the score service's 3 goes into
    // "bl"; the differing numbers would expose a mix-up.
    EXPECT_EQ(times, text(rows[0], "shu"));
    EXPECT_FALSE(shown(rows[0], "hong"));
    EXPECT_FALSE(shown(rows[0], "lv"));
    // A term opens the pupil's report for it with the list's record.
    tap(rows[0]);
    auto* report = running<vqNewEvaluationPersonReportScene>();
    ASSERT_NE(nullptr, report);
    EXPECT_EQ(2001, report->GetParam().studentId);
}

// With no terms there are no codes to match, so the second request is skipped and the overlay
// takes the place of the rows.
TEST_F(NewEvaluationItemList, APupilWithoutTermsSeesTheNoEvaluationOverlayAndTheScoreServiceIsNotAsked) {
    serve("GET", kTerms, R"({"result":0,"data":[]})");
    vqNewEvaluationListValues values;
    values.param.studentId = 2001;
    vqNewEvaluationItemListScene* list = open(18, values);
    ASSERT_NE(nullptr, list);
    EXPECT_NE(nullptr, vqNewEvaluationHelper::GetOverlay());
    EXPECT_TRUE(scores.requestsTo(kCourseSteps).empty());
    EXPECT_TRUE(list->GetRows().empty());
}

// All bodies report success, or carry no error code, so the list has to cope with the data itself:
// a string, an object whose list is a number, an array of non-objects, and no data at all. Every
// mode meets every body, 20 combinations in all.
TEST_F(NewEvaluationItemList, RepliesOfTheWrongShapeListNothing) {
    struct Case {
        int mode;
        const char* path;
    } cases[] = {{0, kGradeClasses}, {11, kChildren}, {14, kSchoolFinish}, {17, kPupilFinish}, {18, kTerms}};
    const char* bodies[] = {R"({"result":0,"data":"x"})", R"({"result":0,"data":{"role":3,"list":5}})",
                            R"({"result":0,"data":[1,"a",null]})", R"({"result":0})"};
    for (const Case& c : cases) {
        for (const char* body : bodies) {
            SCOPED_TRACE(std::string(c.path) + " " + body);
            serve("GET", c.path, body);
            vqNewEvaluationListValues values;
            // Filled in for every mode alike, although mode 14 asks by version, 17 by class and 18
            // by pupil, so an empty list comes from the reply and not from a missing id.
            values.classId = 601;
            values.version = 202701;
            values.param.studentId = 2001;
            vqNewEvaluationItemListScene* list = open(c.mode, values);
            ASSERT_NE(nullptr, list);
            EXPECT_TRUE(list->GetRows().empty());
            back();
        }
    }
}

// The second child has only a user id. It must still get a row, with a score of 0, rather than be
// dropped as incomplete.
TEST_F(NewEvaluationItemList, AParentsChildrenShowTheirAppraisalAndOpenTheirHomes) {
    serve("GET", kChildren,
          R"({"result":0,"data":[{"userid":2001,"username":"Ada","appraise_cou":2,"appraise_sco":35},{"userid":2002}]})");
    vqNewEvaluationItemListScene* list = open(11);
    ASSERT_NE(nullptr, list);
    // The signed-in user's id is sent as the parent; the list values carry no id here.
    EXPECT_EQ(std::to_string(vqtest::kEvalTeacher), server.requestsTo(kChildren).at(0).queryValue("parentid"));
    const std::vector<CLCBase*> rows = list->GetRows();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("Ada", text(rows[0], "name"));
    EXPECT_EQ("35", text(rows[0], "zf"));
    EXPECT_EQ("0", text(rows[1], "zf"));
    EXPECT_FALSE(shown(rows[0], "zt"));
    tap(rows[0]->FindByName("dit"));
    auto* home = running<vqNewEvaluationPersonalScene>();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(2001, home->GetStudentId());
}

}  // namespace
