/*
 * Opens the person report against two fake HTTP servers and compares the rows it builds with an
 * expected page. The fixture's own server answers for titles and comments, while scoreService
 * answers for exam scores and subject names. SetUp prepares both, along with the names and the
 * term; open() hands the pupil and term to the report before pushing its scene, and page() turns
 * the rows into strings that a test can compare as one list. The requests form a chain, so a
 * refusal part way is checked through the requests that no longer follow.
 */
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "features/evaluation/second/report/vqNewEvaluationPersonReportScene.h"

#include "app/public/vqAppSettings.h"
#include "testing/FakeHttpServer.h"
#include "tests/features/evaluation/NewEvaluationListsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

constexpr const char* kTitleStatic = "/evaluation2/History/GetTitleTypeStatic";
constexpr const char* kComments = "/evaluation2/Term/GetStuTermComments";
constexpr const char* kScores = "/StudentExamScore/GetScores";
constexpr const char* kSubjects = "/SchoolSubject/GetListBaseSubject";

class NewEvaluationPersonReport : public vqtest::NewEvaluationListsFixture {
protected:
    // The ScoreServer setting has to point at scoreService before a scene opens, or the score
    // requests would not arrive there. The three names are the ones the expected captions show;
    // user 9, whose comment stays off the page, gets none.
    void SetUp() override {
        NewEvaluationListsFixture::SetUp();
        vqApp::GetShareSettings()->setChildString("setting", "ScoreServer", (scoreService.baseUrl() + "/").c_str());
        names.NameArrived(3001, false, "Mrs Lovelace");
        names.NameArrived(3002, false, "Mr Lovelace");
        names.NameArrived(1001, false, "Wang");
        term->title = "Autumn term 2026";
        term->begin = 202609;
        term->end = 202701;
        term->type = 1;
        // Runs after the dates and the type are filled in. For this term the score request is
        // expected to carry course step 202601, while the title request carries the plain months
        // 202609 and 202701.
        term->ComputeCourseStepCode();
        // Diligence has an odd number of titles, so its second row ends in a hidden half, and
        // Sport has no count, which the page shows as 0.
        serve("GET", kTitleStatic,
              R"({"result":0,"data":[{"typeName":"Diligence","titles":[{"title":"Homework","count":3},)"
              R"({"title":"Reading","count":1},{"title":"Sport"}]},{"typeName":"Kindness","titles":[{"title":"Help","count":2}]}]})");
        // The comments come out of page order on purpose: teacher first, then parent 3002 before
        // parent 3001. The role 5 comment has no place on the page.
        serve("GET", kComments,
              R"({"result":0,"data":[{"role":3,"from_user":1001,"content":"Listens well."},)"
              R"({"role":2,"from_user":3002,"content":"Reads every night."},{"role":5,"from_user":9,"content":"Hidden"},)"
              R"({"role":2,"from_user":3001,"content":"Tidy."},{"role":2,"from_user":3002,"content":"Helps."}]})");
        serveScores();
    }
    // Kept apart from SetUp because the failure test calls it again to restore both replies. Exam
    // 12 stands before exam 11 and subject 2 before subject 1, so the page can show its own
    // ordering. Subject 9 is missing from the subject list and therefore appears with an empty
    // name.
    void serveScores() {
        scoreService.on("GET", kScores,
                        vqtest::jsonReply(R"({"result":0,"data":[{"exam_id":12,"exam_name":"Final","subject_id":2,"exam_score":90},)"
                                          R"({"exam_id":12,"exam_name":"Final","subject_id":1,"exam_score":87.5},)"
                                          R"({"exam_id":12,"exam_name":"Final","subject_id":3,"exam_score":0,"exam_level":"A"},)"
                                          R"({"exam_id":11,"exam_name":"Midterm","subject_id":9,"exam_score":78}]})"));
        scoreService.on("GET", kSubjects,
                        vqtest::jsonReply(R"({"result":0,"data":[{"subject_id":1,"subject_name":"Chinese"},)"
                                          R"({"subject_id":2,"subject_name":"Mathematics"},{"subject_id":3,"subject_name":"Music"}]})"));
    }
    // Drops the reference the fixture got from new when the member was initialised.
    ~NewEvaluationPersonReport() override { term->release(); }

    // The report hangs on the scene as its user object. Returns null when no scene or no report
    // comes back, so callers assert the result before using it.
    vqNewEvaluationPersonReportScene* open() {
        cocos2d::CCScene* scene = vqNewEvaluationPersonReportScene::scene(vqtest::kEvalSchool);
        auto* report = scene ? dynamic_cast<vqNewEvaluationPersonReportScene*>(scene->getUserObject()) : nullptr;
        EXPECT_NE(nullptr, report);
        if (!report)
            return nullptr;
        stNewEvaluationParam param;
        param.studentId = vqtest::kEvalPupil;
        param.grade = 3;
        // Pupil, grade and term are set before the push; the requests carry the pupil's id, the
        // grade and the term's months.
        report->SetParam(param);
        report->SetTerm(term);
        return push<vqNewEvaluationPersonReportScene>(scene);
    }
    // Each row as its template and its texts, a hidden half as "-".
    std::vector<std::string> page(vqNewEvaluationPersonReportScene* report) {
        std::vector<std::string> rows;
        for (CLCBase* row : report->GetRows()) {
            std::string line = row->name;
            // The name label counts only when shown, so a title caption reads "mingc Diligence"
            // and a parent's reads "mingc caption / Mrs Lovelace".
            if (row->name == "mingc")
                line += " " + text(row, "t1") + (shown(row, "name") ? " / " + text(row, "name") : "");
            if (row->name == "pingy")
                line += " " + text(row, "t1");
            for (const char* half : {"pg1", "pg2", "km01", "km02"}) {
                CLCBase* part = row->FindByName(half);
                // A row without such a half adds nothing, while a hidden half adds " -". That
                // tells a caption row from a pair row with one entry, such as "pingde [Sport 0]
                // -".
                if (part)
                    line += part->isVisible() ? " [" + text(part, "t1") + " " + text(part, "t2") + "]" : " -";
            }
            if (row->name == "ger")
                line += " " + text(row, "xuex");
            rows.push_back(line);
        }
        return rows;
    }

    vqEvaTermInfo* term = new vqEvaTermInfo();
    vqtest::FakeHttpServer scoreService;
};

// A level wins over the score, so 55 with "B" reads "B". Without a level the score is rounded to
// one decimal: 99.96 becomes "100.0" and 90 becomes "90.0".
TEST(NewEvaluationExamResults, ALevelShowsInsteadOfTheScoreAndAScoreHasOneDecimal) {
    struct Case {
        double score;
        const char* level;
        const char* shown;
    } cases[] = {{87.5, "", "87.5"}, {90, "", "90.0"}, {0, "", "0.0"}, {55, "B", "B"}, {99.96, "", "100.0"}};
    for (const Case& c : cases) {
        stEvaExamLine line;
        line.score = c.score;
        line.level = c.level;
        EXPECT_EQ(c.shown, vqNewEvaluationPersonReportScene::ResultText(line)) << c.score << c.level;
    }
}

// Compares the whole page at once, so a missing, surplus or misplaced row fails the test.
TEST_F(NewEvaluationPersonReport, TheReportJoinsTitlesExamsAndEveryonesCommentsInOrder) {
    vqNewEvaluationPersonReportScene* report = open();
    ASSERT_NE(nullptr, report);
    ASSERT_EQ(1u, server.requestsTo(kTitleStatic).size());
    const vqtest::RecordedRequest titles = server.requestsTo(kTitleStatic)[0];
    EXPECT_EQ("202609", titles.queryValue("begin"));
    EXPECT_EQ("202701", titles.queryValue("end"));
    EXPECT_EQ("2001", titles.queryValue("studentid"));
    EXPECT_EQ("501", titles.queryValue("schoolid"));
    EXPECT_EQ("3", titles.queryValue("grade"));
    ASSERT_EQ(1u, server.requestsTo(kComments).size());
    EXPECT_EQ("202609", server.requestsTo(kComments)[0].queryValue("begin"));
    // The exams go to the score service with the term's course step.
    ASSERT_EQ(1u, scoreService.requestsTo(kScores).size());
    EXPECT_EQ("2001", scoreService.requestsTo(kScores)[0].queryValue("studentId"));
    EXPECT_EQ("202601", scoreService.requestsTo(kScores)[0].queryValue("courseStep"));
    EXPECT_EQ(1u, scoreService.requestsTo(kSubjects).size());
    EXPECT_TRUE(server.requestsTo(kScores).empty());

    // Exams are ordered by id (11, then 12) and subjects within Final by id (1, 2, 3). Music has
    // score 0 and level A, so it shows A. Parents come before the teacher and 3001 before 3002,
    // whose two comments share one caption in reply order. The self section keeps its caption
    // although the reply has no comment for it.
    const std::vector<std::string> expected = {
        "ger Autumn term 2026",
        "mingc Diligence",
        "pingde [Homework 3] [Reading 1]",
        "pingde [Sport 0] -",
        "mingc Kindness",
        "pingde [Help 2] -",
        "mingc Midterm",
        "kemu [ 78.0] -",
        "mingc Final",
        "kemu [Chinese 87.5] [Mathematics 90.0]",
        "kemu [Music A] -",
        "Panel_10",
        "mingc " + Rsc("eva_self_report_cap"),
        "Panel_10",
        "mingc " + Rsc("eva_parent_report_cap") + " / Mrs Lovelace",
        "pingy Tidy.",
        "mingc " + Rsc("eva_parent_report_cap") + " / Mr Lovelace",
        "pingy Reads every night.",
        "pingy Helps.",
        "Panel_10",
        "mingc " + Rsc("eva_teacher_report_cap") + " / Wang",
        "pingy Listens well.",
    };
    EXPECT_EQ(expected, page(report));

    // Back from a deeper screen the same page stands again without a request.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    back();
    settle();
    EXPECT_EQ(expected, page(report));
    EXPECT_EQ(1u, server.requestsTo(kTitleStatic).size());
    EXPECT_EQ(1u, scoreService.requestsTo(kSubjects).size());
}

// Each case refuses one link of the chain titles, comments, scores, subjects. The expected counts
// grow by one link per case: refused titles leave the later requests at 0, 0, 0, and refused
// subjects come after 1, 1, 1.
TEST_F(NewEvaluationPersonReport, AFailureEndsTheChainWithItsMessageAndAnEmptyPage) {
    struct Case {
        const char* failing;
        bool scoreService;
        size_t commentRequests, scoreRequests, subjectRequests;
    } cases[] = {{kTitleStatic, false, 0, 0, 0},
                 {kComments, false, 1, 0, 0},
                 {kScores, true, 1, 1, 0},
                 {kSubjects, true, 1, 1, 1}};
    const std::string refusal = R"({"result":1,"msg":"Not now"})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // Holds the reply being replaced on the fixture's server; the score replies are restored
        // through serveScores() instead.
        const std::string kept = c.scoreService ? "" : bodies[c.failing];
        if (c.scoreService)
            scoreService.on("GET", c.failing, vqtest::jsonReply(refusal));
        else
            serve("GET", c.failing, refusal);
        // The servers keep counting across the cases, so the counts from before opening are
        // subtracted later.
        const size_t comments = server.requestsTo(kComments).size();
        const size_t scores = scoreService.requestsTo(kScores).size();
        const size_t subjects = scoreService.requestsTo(kSubjects).size();
        vqNewEvaluationPersonReportScene* report = open();
        ASSERT_NE(nullptr, report);
        // Even when only the subjects fail, the titles, comments and scores that already arrived
        // put no row on the page.
        EXPECT_TRUE(report->GetRows().empty());
        EXPECT_EQ("Not now", dialogs.boxes.back().title);
        EXPECT_EQ(c.commentRequests, server.requestsTo(kComments).size() - comments);
        EXPECT_EQ(c.scoreRequests, scoreService.requestsTo(kScores).size() - scores);
        EXPECT_EQ(c.subjectRequests, scoreService.requestsTo(kSubjects).size() - subjects);
        // The report is closed before the good reply returns, so the next case starts with one
        // failing link.
        back();
        if (c.scoreService)
            serveScores();
        else
            serve("GET", c.failing, kept);
    }
}

// Both comments have the same author and role, so they stand in reply order, short one first. The
// long text is 40 times 61 characters, 2440 in all, and has to come back whole, including its last
// space.
TEST_F(NewEvaluationPersonReport, ALongCommentGrowsItsRow) {
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "She reads every evening and helps her brother with his sums. ";
    serve("GET", kComments,
          R"({"result":0,"data":[{"role":0,"from_user":2001,"content":"Short."},{"role":0,"from_user":2001,"content":")" +
              longText + R"("}]})");
    vqNewEvaluationPersonReportScene* report = open();
    ASSERT_NE(nullptr, report);
    std::vector<CLCBase*> comments;
    for (CLCBase* row : report->GetRows())
        if (row->name == "pingy")
            comments.push_back(row);
    ASSERT_EQ(2u, comments.size());
    EXPECT_GT(comments[1]->getContentSize().height, comments[0]->getContentSize().height * 2);
    EXPECT_EQ(longText, text(comments[1], "t1"));
}

// Zero and a negative number both give a null scene, so nothing is pushed.
TEST_F(NewEvaluationPersonReport, TheReportRefusesASchoolOfZeroOrBelow) {
    EXPECT_EQ(nullptr, vqNewEvaluationPersonReportScene::scene(0));
    EXPECT_EQ(nullptr, vqNewEvaluationPersonReportScene::scene(-2));
}

}  // namespace
