/*
 * Signs in as seeded users over HTTP and checks the lists, term reports and settings a school
 * reads about its evaluations. Two tables of requests pin who is let in and who is refused; the
 * other tests open the replies and compare counts, months and scores with the seeded data. The
 * fixture turns a login into session headers and a JSON array into a plain vector, which the tests
 * then index. In the report and settings tests the order of calls matters, because later reads
 * depend on what earlier requests made or saved.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The result code in the JSON reply, not an HTTP status. The tables expect it for a caller without
// the right to the data, and equally for malformed parameters such as month 13 in version=202713
// or SQL text behind a class id.
constexpr int kRefused = 10301;

// The second design's lists at school 501: Wang Fang (1001) teaches class 601 (Primary 3, fifteen pupils),
// Li Ming (1002) administers the school; January is the current month, in December only pupil03 evaluated himself.
class DemoEvaluationSecondListRoutesTest : public vqtest::DemoHttpFixture {
protected:
    httplib::Headers as(const std::string& login) {
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "teacher.wang" takes the first branch, "parent01" the second, and every other login
        // falls through to the pupils' password. A user of another kind needs a branch of its own
        // before that last one.
        const char* password = login.rfind("teacher", 0) == 0  ? "teach123"
                               : login.rfind("parent", 0) == 0 ? "parent123"
                                                               : "pupil123";
        return signIn(login, password);
    }
    // Accepts a null object or an absent array and returns an empty vector for both, so callers
    // can pass getObject's result straight in and check the size afterwards. The elements are the
    // pointers the nodes hand out, not copies made here, so keep the reply alive while the vector
    // is in use.
    std::vector<vqJson*> elements(vqJson* in, const char* key) {
        std::vector<vqJson*> found;
        std::vector<vqJsonNode*>* array = in ? in->getArray(key) : nullptr;
        // The conditional yields a temporary vector of node pointers, which the range-for keeps
        // alive for the whole loop. That is what lets a null array pass as zero iterations instead
        // of being dereferenced.
        for (vqJsonNode* node : array ? *array : std::vector<vqJsonNode*>{})
            found.push_back(node->getObject());
        return found;
    }
};

// Rows come in pairs that change one thing, so a failure points at the rule: the same teacher with
// class 601 and then 603, the same class asked by a teacher and then by a parent, the same month
// list for school 501 and then 502.
TEST_F(DemoEvaluationSecondListRoutesTest, EachListIsReadOnlyByWhoMaySeeIt) {
    struct Case {
        const char* login;
        const char* path;
        int result;
    } const cases[] = {
        {"teacher.wang", "/evaluation2/History/GetClassJoin?teacherid=1001&schoolid=501", 0},
        {"teacher.wang", "/evaluation2/History/GetClassJoin?teacherid=1002&schoolid=501", kRefused},
        {"teacher.wang", "/evaluation2/History/GetC2StuAppraise?classid=601", 0},
        {"teacher.wang", "/evaluation2/History/GetC2StuAppraise?classid=603", kRefused},
        {"teacher.li", "/evaluation2/History/GetC2StuAppraise?classid=601", 0},
        {"parent01", "/evaluation2/History/GetC2StuAppraise?classid=601", kRefused},
        {"teacher.li", "/evaluation2/History/GetGradeStatic?schoolid=501", 0},
        {"teacher.wang", "/evaluation2/History/GetGradeStatic?schoolid=501", kRefused},
        {"teacher.wang", "/evaluation2/History/GetGradeClassJoin?schoolid=501&grade=3", kRefused},
        {"teacher.li", "/evaluation2/History/GetSchoolFinishStatic?schoolid=501&version=202701", 0},
        {"teacher.li", "/evaluation2/History/GetSchoolFinishStatic?schoolid=501&version=202713", kRefused},
        {"teacher.wang", "/evaluation2/History/GetClassFinishStatic?schoolid=501&grade=3&version=202701", kRefused},
        {"teacher.wang", "/evaluation2/History/GetTechClassFinishStatic?schoolid=501&teacherid=1001&version=202701", 0},
        {"teacher.wang", "/evaluation2/History/GetStudentFinishStatic?schoolid=501&classid=601&version=202701", 0},
        {"pupil01", "/evaluation2/History/GetStudentFinishStatic?schoolid=501&classid=601&version=202701", kRefused},
        {"parent01", "/evaluation2/History/GetP2StuAppraise?parentid=3001", 0},
        {"parent01", "/evaluation2/History/GetP2StuAppraise?parentid=3002", kRefused},
        {"pupil01", "/evaluation2/Config/GetSchoolDates?schoolid=501", 0},
        {"pupil01", "/evaluation2/Config/GetSchoolDates?schoolid=502", kRefused},
        {"teacher.wang", "/evaluation2/History/GetC2StuAppraise?classid=601%20OR%201=1", kRefused},
    };
    // Every row signs in afresh and gets its own reply, so no row inherits a session or leftover
    // JSON from the one before.
    for (const Case& c : cases) {
        vqJson reply;
        // EXPECT lets the remaining rows run after a mismatch, and the streamed login and path
        // tell which row failed.
        EXPECT_EQ(c.result, get(c.path, as(c.login), &reply)) << c.login << " " << c.path;
    }
}

TEST_F(DemoEvaluationSecondListRoutesTest, ATeachersClassCountsWhoTookPartThisMonthAndItsPupilsPoints) {
    vqJson join;
    ASSERT_EQ(0, get("/evaluation2/History/GetClassJoin?teacherid=1001&schoolid=501", as("teacher.wang"), &join));
    const std::vector<vqJson*> classes = elements(&join, "data");
    // Has to be an ASSERT: the lines below index classes[0], which would be out of range on an
    // empty list.
    ASSERT_EQ(1u, classes.size());
    EXPECT_EQ(601, classes[0]->getInt("classid", 0));
    // Zero is the expected value here, so the fallback is -1; with a fallback of 0 a reply lacking
    // the field would pass unnoticed.
    EXPECT_EQ(0, classes[0]->getInt("joinnum", -1));
    EXPECT_EQ(15, classes[0]->getInt("stunum", -1));

    vqJson scores;
    ASSERT_EQ(0, get("/evaluation2/History/GetC2StuAppraise?classid=601", as("teacher.wang"), &scores));
    vqJson* data = scores.getObject("data", false);
    ASSERT_NE(nullptr, data);
    // The class's latest evaluated month.
    EXPECT_EQ(202612, data->getInt("current", 0));
    const std::vector<vqJson*> pupils = elements(data, "list");
    // The list holds the whole class, not just the evaluated pupils. The indexes below rely on
    // that and on its order: position 0 is user 2001 and position 2 is user 2003.
    ASSERT_EQ(15u, pupils.size());
    // Ada was evaluated four times in November, none in December; pupil03 has his December points.
    EXPECT_EQ(2001, pupils[0]->getInt("userid", 0));
    // The two fields cover different spans. The count still includes November and gives 4, while
    // the score on the next line belongs to the current month, December, and is therefore 0.
    EXPECT_EQ(4, pupils[0]->getInt("appraise_cou", -1));
    EXPECT_EQ(0, pupils[0]->getInt("appraise_sco", -1));
    EXPECT_EQ(2003, pupils[2]->getInt("userid", 0));
    EXPECT_EQ(13, pupils[2]->getInt("appraise_sco", -1));
}

TEST_F(DemoEvaluationSecondListRoutesTest, TheSchoolsGradesAndMonthsCarryTheirCompletion) {
    vqJson grades;
    ASSERT_EQ(0, get("/evaluation2/History/GetGradeStatic?schoolid=501", as("teacher.li"), &grades));
    // Records that grade 3 was seen at all. Without it an empty list, or one lacking that grade,
    // would skip the checks inside the loop and the test would still pass.
    bool primary3 = false;
    for (vqJson* grade : elements(&grades, "data")) {
        if (grade->getInt("Grade", 0) != 3)
            continue;
        primary3 = true;
        EXPECT_GE(grade->getInt("ClassCount", 0), 1);
        EXPECT_EQ(0, grade->getInt("JoinP", -1));
    }
    EXPECT_TRUE(primary3);

    vqJson dates;
    ASSERT_EQ(0, get("/evaluation2/Config/GetSchoolDates?schoolid=501", as("teacher.wang"), &dates));
    std::vector<int> months;
    // If the reply has no data object, elements gets null and the loop runs zero times; the
    // emptiness check below then stops the test before front() is called on an empty vector.
    for (vqJson* date : elements(dates.getObject("data", false), "date"))
        months.push_back(date->getInt("appraise_date", 0));
    ASSERT_FALSE(months.empty());
    // Only the first month is pinned. The length of the list and the later months are left open.
    EXPECT_EQ(202611, months.front());

    vqJson pupils;
    ASSERT_EQ(0, get("/evaluation2/History/GetStudentFinishStatic?schoolid=501&classid=601&version=202611",
                     as("teacher.wang"), &pupils));
    vqJson* data = pupils.getObject("data", false);
    ASSERT_NE(nullptr, data);
    // A teacher asked, and the reply names role 3, the number under which these tests also address
    // the teachers' side in the settings.
    EXPECT_EQ(3, data->getInt("role", 0));
    const std::vector<vqJson*> lines = elements(data, "list");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(2001, lines[0]->getInt("stuid", 0));
    // All three sides finished November for this pupil, which agrees with the four evaluations the
    // term test below counts for her: two of her own, one by her parent, one by her teacher.
    EXPECT_EQ(1, lines[0]->getInt("studentFinish", -1));
    EXPECT_EQ(1, lines[0]->getInt("parentFinish", -1));
    EXPECT_EQ(1, lines[0]->getInt("teacherFinish", -1));
}

}  // namespace

namespace {

// Besides the caller's rights, the rows vary the parameters themselves: a school that does not
// match the class, and a range whose begin 202701 lies after its end 202609, which is refused even
// to the pupil it concerns. The subject list names no pupil, and pupil02 gets it.
TEST_F(DemoEvaluationSecondListRoutesTest, APupilsTermReportIsReadOnlyByWhoMaySeeHim) {
    struct Case {
        const char* login;
        const char* path;
        int result;
    } const cases[] = {
        {"pupil01", "/evaluation2/Term/GetStuTerms?studentid=2001", 0},
        {"pupil02", "/evaluation2/Term/GetStuTerms?studentid=2001", kRefused},
        {"teacher.wang", "/evaluation2/Term/GetClassTerms?classid=601", 0},
        {"teacher.wang", "/evaluation2/Term/GetClassTerms?classid=603", kRefused},
        {"teacher.li", "/evaluation2/Term/GetClassTerms?classid=601", 0},
        {"parent01", "/evaluation2/Term/GetClassTerms?classid=601", kRefused},
        {"teacher.wang", "/evaluation2/Term/GetClassTerms?classid=601%20OR%201=1", kRefused},
        {"teacher.wang", "/evaluation2/History/GetScoreStatic?termBegin=202609&termEnd=202701&cls_id=601&sch_id=501&grade=3", 0},
        {"teacher.wang", "/evaluation2/History/GetScoreStatic?termBegin=202609&termEnd=202701&cls_id=601&sch_id=502&grade=3", kRefused},
        {"teacher.wang", "/evaluation2/History/GetScoreStatic?termBegin=202609&termEnd=202701&cls_id=603&sch_id=501&grade=3", kRefused},
        {"parent01", "/evaluation2/History/CheckClassStatic?id=601", kRefused},
        {"teacher.li", "/evaluation2/History/CheckClassStatic?id=601", 0},
        {"parent01", "/evaluation2/Term/GetStuTermComments?begin=202609&end=202701&studentid=2001", 0},
        {"parent02", "/evaluation2/Term/GetStuTermComments?begin=202609&end=202701&studentid=2001", kRefused},
        {"pupil01", "/evaluation2/Term/GetStuTermComments?begin=202701&end=202609&studentid=2001", kRefused},
        {"teacher.wang", "/evaluation2/History/GetTitleTypeStatic?begin=202609&end=202701&studentid=2001&schoolid=501&grade=3", 0},
        {"teacher.wang", "/evaluation2/History/GetTitleTypeStatic?begin=202609&end=202701&studentid=2001&schoolid=502&grade=3", kRefused},
        {"teacher.sun", "/StudentExamScore/GetScores?studentId=2001&courseStep=202601", kRefused},
        {"pupil01", "/StudentExamScore/GetScores?studentId=2001&courseStep=202601", 0},
        {"pupil01", "/Statistics/GetOneStudentPatitionCourseStep?studentId=2001", 0},
        {"pupil02", "/Statistics/GetOneStudentPatitionCourseStep?studentId=2001", kRefused},
        {"pupil02", "/SchoolSubject/GetListBaseSubject", 0},
    };
    // The rows run in order against one fixture. The accepted CheckClassStatic row comes after the
    // row that requests the report of class 601, so keep that sequence when adding or moving rows.
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, get(c.path, as(c.login), &reply)) << c.login << " " << c.path;
    }
}

TEST_F(DemoEvaluationSecondListRoutesTest, TheAutumnTermHoldsAdasEvaluationsCommentsAndExams) {
    vqJson terms;
    ASSERT_EQ(0, get("/evaluation2/Term/GetStuTerms?studentid=2001", as("pupil01"), &terms));
    const std::vector<vqJson*> list = elements(&terms, "data");
    // The list must hold exactly two terms with autumn first, since everything below addresses
    // them as list[0] and list[1].
    ASSERT_EQ(2u, list.size());
    // The dates of a term sit in a nested termInfo object, whereas its count is a field of the
    // list element itself.
    vqJson* autumn = list[0]->getObject("termInfo", false);
    ASSERT_NE(nullptr, autumn);
    EXPECT_EQ(202609, autumn->getInt("termBegin", 0));
    EXPECT_EQ(1, autumn->getInt("termType", 0));
    // Herself twice, her parent and her teacher in November.
    EXPECT_EQ(4, list[0]->getInt("count", -1));
    // A term without evaluations is still listed, with a count of zero; the -1 fallback keeps a
    // missing count from looking the same.
    EXPECT_EQ(0, list[1]->getInt("count", -1));

    // The class's autumn counts every pupil's evaluations: Ada's four and pupil03's own December.
    vqJson classTerms;
    ASSERT_EQ(0, get("/evaluation2/Term/GetClassTerms?classid=601", as("teacher.wang"), &classTerms));
    const std::vector<vqJson*> classList = elements(&classTerms, "data");
    ASSERT_EQ(2u, classList.size());
    EXPECT_EQ(5, classList[0]->getInt("count", -1));
    EXPECT_EQ(0, classList[1]->getInt("count", -1));

    // The class's report is made at once and served to its members.
    vqJson job;
    ASSERT_EQ(0, get("/evaluation2/History/GetScoreStatic?termBegin=202609&termEnd=202701&cls_id=601&sch_id=501&grade=3",
                     as("teacher.wang"), &job));
    // The reply hands back the class number, 601, and the next request passes that same number as
    // its id to ask for the finished report.
    EXPECT_EQ(601, job.getInt("data", 0));
    vqJson made;
    ASSERT_EQ(0, get("/evaluation2/History/CheckClassStatic?id=601", as("teacher.wang"), &made));
    const std::string address = made.getString("data", "");
    // Must stop the test on failure: the substr below takes its start from a similar find, and a
    // start of npos would throw std::out_of_range.
    ASSERT_NE(std::string::npos, address.find("/rest/dl/eval2-report-601.zip")) << address;
    // The client already knows its host, so it is given only the path. Whatever precedes
    // "/rest/dl/" in the address is cut off, leaving "/rest/dl/eval2-report-601.zip".
    auto file = client().Get(address.substr(address.find("/rest/dl/")), as("teacher.wang"));
    // The httplib result is empty when the request itself failed, so it has to be tested before
    // status and body are read through it.
    ASSERT_TRUE(file);
    EXPECT_EQ(200, file->status);
    EXPECT_EQ(22u, file->body.size());

    vqJson steps;
    ASSERT_EQ(0, get("/Statistics/GetOneStudentPatitionCourseStep?studentId=2001", as("pupil01"), &steps));
    const std::vector<vqJson*> counts = elements(&steps, "data");
    ASSERT_EQ(1u, counts.size());
    EXPECT_EQ(202601, counts[0]->getInt("course_step", 0));
    EXPECT_EQ(2, counts[0]->getInt("Counts", 0));

    vqJson comments;
    ASSERT_EQ(0, get("/evaluation2/Term/GetStuTermComments?begin=202609&end=202701&studentid=2001", as("pupil01"),
                     &comments));
    EXPECT_EQ(3u, elements(&comments, "data").size());
    vqJson scores;
    ASSERT_EQ(0, get("/StudentExamScore/GetScores?studentId=2001&courseStep=202601", as("pupil01"), &scores));
    const std::vector<vqJson*> lines = elements(&scores, "data");
    ASSERT_EQ(4u, lines.size());
    // Looks for the half mark on any of the four lines, so the order of the exams does not matter.
    // 87.5 has an exact binary form, which makes the == comparison sound; a score such as 87.6
    // would need a tolerance. A score cut to a whole number would fail here.
    bool half = false;
    for (vqJson* line : lines)
        half = half || line->getFloat("exam_score", 0) == 87.5f;
    EXPECT_TRUE(half);
}

}  // namespace

namespace {

// Runs as one sequence: read the seeded settings, try saves that must fail, save once, read again.
// The first comparison has to come before the successful save, which replaces the months it looks
// at.
TEST_F(DemoEvaluationSecondListRoutesTest, OnlyTheSchoolsAdministratorReadsAndSetsItsEvaluationMode) {
    vqJson config;
    EXPECT_EQ(kRefused, get("/evaluation2/Config/GetSchoolConfig?schoolid=501", as("teacher.wang"), &config));
    ASSERT_EQ(0, get("/evaluation2/Config/GetSchoolConfig?schoolid=501", as("teacher.li"), &config));
    // Picks the month codes of one role out of the reply's mixed date list, keeping their order,
    // because the vectors they are compared with are ordered too.
    const auto months = [&](vqJson& reply, int role) {
        std::vector<int> codes;
        for (vqJson* date : elements(reply.getObject("data", false), "date"))
            if (date->getInt("role", 0) == role)
                codes.push_back(date->getInt("appraise_date", 0));
        return codes;
    };
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between the two months would otherwise split the macro's arguments.
    EXPECT_EQ((std::vector<int>{202701, 202711}), months(config, 2));
    EXPECT_EQ((std::vector<int>{202701, 202712}), months(config, 3));

    const std::string body = R"({"action":{"can_stu_invalid":true,"can_par_invalid":false,"can_tec_invalid":true,)"
                             R"("school_id":501},"date":[{"appraise_date":202703,"role":2},{"appraise_date":202701,"role":3}]})";
    vqJson reply;
    // This is the very body the administrator saves successfully below, so the refusal can come
    // only from who sends it.
    EXPECT_EQ(kRefused, postJson("/evaluation2/Config/SetConfigs", body, as("teacher.wang"), &reply));
    const std::string bad[] = {
        R"({"action":{"school_id":501},"date":[{"appraise_date":202713,"role":2}]})",
        R"({"action":{"school_id":501},"date":[{"appraise_date":202703,"role":4}]})",
        "not json",
    };
    // The sender is entitled to save here, so the result is 1 rather than kRefused; what is wrong
    // is the content: month 13, role 4, or text that is no JSON.
    for (const std::string& b : bad)
        EXPECT_EQ(1, postJson("/evaluation2/Config/SetConfigs", b, as("teacher.li"), &reply)) << b;
    ASSERT_EQ(0, postJson("/evaluation2/Config/SetConfigs", body, as("teacher.li"), &reply));
    ASSERT_EQ(0, get("/evaluation2/Config/GetSchoolConfig?schoolid=501", as("teacher.li"), &config));
    // A save replaces a role's months instead of adding to them: role 2 goes from 202701 and
    // 202711 to 202703 alone.
    EXPECT_EQ((std::vector<int>{202703}), months(config, 2));
    EXPECT_EQ((std::vector<int>{202701}), months(config, 3));
    vqJson* action = config.getObject("data", false)->getObject("action", false);
    // Here and on the next line the fallback is the opposite of the expected value, so a missing
    // field fails the check either way.
    EXPECT_TRUE(action->getBool("can_stu_invalid", false));
    EXPECT_FALSE(action->getBool("can_par_invalid", true));
}

}  // namespace
