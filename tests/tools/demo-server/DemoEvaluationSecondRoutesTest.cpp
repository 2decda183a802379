/*
 * Walks one pupil's monthly evaluation through the service: who may read it, what the replies
 * contain, how answers and comments are submitted, and what the histories show afterwards. The
 * submitting tests build JSON bodies, post them under different sessions and then query the
 * server's database directly, so they check what was stored and not just the result code. Their
 * steps are ordered, because an earlier submission can open or close the way for a later one: a
 * parent's answers are refused until the pupil has sent hers.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expected wherever the caller, the pupil, the school or the month is not permitted, and also for
// query values out of range, such as version=202613 or grade=99.
constexpr int kRefused = 10301;
// Expected mostly for bodies that do not hold together. The line between the two codes is not
// obvious: answers naming 3001 as appraiser in the pupil's own session give kBad, while the
// pupil's answers for a closed month give kRefused.
constexpr int kBad = 1;

// The second evaluation design's service over HTTP, signed in as the seeded users: Ada (pupil01, 2001, class 601
// of school 501, grade 3) evaluated November; January (202701) is the school's month and nobody evaluated it.
class DemoEvaluationSecondRoutesTest : public vqtest::DemoHttpFixture {
protected:
    // Each call signs in again. A test that posts many times under one login keeps the returned
    // headers instead, as the submission test does.
    httplib::Headers as(const std::string& login) {
        const char* password = login.rfind("teacher", 0) == 0  ? "teach123"
                               : login.rfind("parent", 0) == 0 ? "parent123"
                                                               : "pupil123";
        return signIn(login, password);
    }
    // Every question of the template of the role answered with its first option, and a score the server must not take.
    std::string answers(int appraiser, int role, int version = 202701, int pupil = 2001) {
        std::string body;
        // Grouping by question gives one row per question: row[0] is the question, row[1] its
        // lowest option id, row[2] its title. The ids come from the database, so the bodies follow
        // the seeded template. The inner join on options leaves out a question that has none.
        for (const demo::DbRow& row : platform.db().select(
                 "SELECT q.id, MIN(i.id), t.id FROM eval2_questions q JOIN eval2_titles t ON t.id = q.title_id JOIN "
                 "eval2_items i ON i.question_id = q.id WHERE t.role = ? AND t.school_id = 501 GROUP BY q.id ORDER BY q.id",
                 {role}))
            body += (body.empty() ? "" : ",") + std::string(R"({"appraiser_id":)") + std::to_string(appraiser) +
                    R"(,"stu_id":)" + std::to_string(pupil) + R"(,"question_id":)" + row[0] +
                    R"(,"school_id":501,"score":999,"title_id":)" + row[2] + R"(,"role":)" + std::to_string(role) +
                    R"(,"version":)" + std::to_string(version) + R"(,"item_id":)" + row[1] + "}";
        // The rows were joined with commas only, so the brackets are added here; a role without
        // questions gives "[]".
        return "[" + body + "]";
    }
    // Drops the reply's content and returns only the result code, for submissions whose effect is
    // checked in the database or through a later request.
    int post(const std::string& path, const std::string& body, const httplib::Headers& session) {
        vqJson reply;
        return postJson(path, body, session, &reply);
    }
    // Returns the single value as text, which is why the expected counts and sums are written as
    // strings. The statement goes in without parameters.
    std::string one(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}); }
};

// The accepted rows show how far reading reaches: a pupil may open the answers his parent, 3001,
// gave about him. The refused ones vary the stranger, the school, and the shape of the month:
// 202613 has no such month and 20261 is a digit short.
TEST_F(DemoEvaluationSecondRoutesTest, APupilsMonthsAreReadOnlyByHimHisParentsAndTeachers) {
    struct Case {
        const char* login;
        const char* path;
        int result;
    } const cases[] = {
        {"pupil01", "/evaluation2/Config/GetConfigs?schoolid=501&studentid=2001", 0},
        {"parent01", "/evaluation2/Config/GetConfigs?schoolid=501&studentid=2001", 0},
        {"teacher.wang", "/evaluation2/Question/GetStuAnsweredDescription?studentid=2001&version=202611&schoolid=501", 0},
        {"pupil02", "/evaluation2/Config/GetConfigs?schoolid=501&studentid=2001", kRefused},
        {"parent02", "/evaluation2/Question/GetUserComments?schoolid=501&version=202611&fromuser=2001&touser=2001&role=0", kRefused},
        {"teacher.sun", "/evaluation2/Question/GetParent2StuComment?schoolid=501&version=202611&touser=2001", kRefused},
        {"pupil01", "/evaluation2/Config/GetConfigs?schoolid=999&studentid=2001", kRefused},
        {"pupil01", "/evaluation2/Question/GetStuAnsweredDescription?studentid=2001&version=202613&schoolid=501", kRefused},
        {"pupil01", "/evaluation2/Question/GetStuAnsweredDescription?studentid=2001&version=20261&schoolid=501", kRefused},
        {"pupil01", "/evaluation2/Question/GetAnsweredQuestions?version=202611&appraiserid=3001&stuid=2001&role=2", 0},
        {"pupil01", "/evaluation2/Question/GetAnsweredQuestions?version=202611&appraiserid=3001&stuid=2001&role=5", kRefused},
        {"pupil01", "/evaluation2/Question/GetQuestions?schoolid=501&version=202701&role=2&grade=3", 0},
        {"pupil01", "/evaluation2/Question/GetQuestions?schoolid=502&version=202701&role=2&grade=3", kRefused},
        {"pupil01", "/evaluation2/Question/GetQuestions?schoolid=501&version=202701&role=2&grade=99", kRefused},
    };
    for (const Case& c : cases) {
        vqJson reply;
        // The login and path are streamed out because the line number is the same for all rows.
        EXPECT_EQ(c.result, get(c.path, as(c.login), &reply)) << c.login << " " << c.path;
    }
}

TEST_F(DemoEvaluationSecondRoutesTest, RepliesCarryTheMonthsTheirStateAndTheAnswers) {
    vqJson configs;
    ASSERT_EQ(0, get("/evaluation2/Config/GetConfigs?schoolid=501&studentid=2001", as("parent01"), &configs));
    vqJson* data = configs.getObject("data", false);
    ASSERT_NE(nullptr, data);
    // The month the server counts as the present one. The submission tests use the same 202701 as
    // their open month.
    EXPECT_EQ(202701, data->getInt("servertime", 0));
    EXPECT_TRUE(data->getBool("can_par_invalid", false));
    std::vector<vqJsonNode*>* months = data->getArray("configs");
    ASSERT_NE(nullptr, months);
    // The indexes below need this length: position 0 is a finished month with its score, position
    // 2 one that is not finished.
    ASSERT_EQ(4u, months->size());
    EXPECT_TRUE((*months)[0]->getObject()->getBool("isFinished", false));
    EXPECT_EQ(30, (*months)[0]->getObject()->getInt("score", 0));
    // The fallback is true because false is expected; a month lacking the field fails instead of
    // passing.
    EXPECT_FALSE((*months)[2]->getObject()->getBool("isFinished", true));

    vqJson answered;
    ASSERT_EQ(0, get("/evaluation2/Question/GetAnsweredQuestions?version=202611&appraiserid=3001&stuid=2001&role=2",
                     as("pupil01"), &answered));
    std::vector<vqJsonNode*>* questions = answered.getArray("data");
    ASSERT_NE(nullptr, questions);
    ASSERT_EQ(3u, questions->size());
    vqJson* first = (*questions)[0]->getObject()->getObject("question", false);
    // The pupil's answer and the parent's differ on this question, so a reply that mixed up the
    // two fields would be caught.
    EXPECT_EQ(1001, first->getInt("answered_stu", 0));
    EXPECT_EQ(1002, first->getInt("answered_me", 0));

    vqJson comment;
    ASSERT_EQ(0, get("/evaluation2/Question/GetUserComments?schoolid=501&version=202612&fromuser=2001&touser=2001&role=0",
                     as("parent01"), &comment));
    // A month without a comment is not an error: the request succeeds with result 0 and the reply
    // simply has no data object.
    EXPECT_EQ(nullptr, comment.getObject("data", false));
}

TEST_F(DemoEvaluationSecondRoutesTest, AnswersAreTakenOnlyFromWhoEvaluatesInAnOpenMonthWithTheTemplatesScores) {
    const auto session = as("pupil01");
    // A parent before the pupil finished, another pupil, a foreign appraiser, a closed and a future month.
    EXPECT_EQ(kRefused, post("/evaluation2/Question/QuestionSubmit", answers(3001, 2), as("parent01")));
    EXPECT_EQ(kRefused, post("/evaluation2/Question/QuestionSubmit", answers(2002, 2), as("pupil02")));
    EXPECT_EQ(kBad, post("/evaluation2/Question/QuestionSubmit", answers(3001, 2), session));
    EXPECT_EQ(kRefused, post("/evaluation2/Question/QuestionSubmit", answers(2001, 2, 202612), session));
    EXPECT_EQ(kRefused, post("/evaluation2/Question/QuestionSubmit", answers(2001, 2, 202702), session));
    // Well-formed JSON, but an object where a list of answers is expected.
    EXPECT_EQ(kBad, post("/evaluation2/Question/QuestionSubmit", "{\"x\":1}", session));
    // Ten characters leave the text [{"apprais, which breaks off inside a key and cannot be
    // parsed.
    EXPECT_EQ(kBad, post("/evaluation2/Question/QuestionSubmit", answers(2001, 3).substr(0, 10), session));
    // The teachers' questions are not on the parents' template.
    std::string mixed = answers(2001, 2);
    // Splices two lists into one: the insertion point is just before the closing bracket, and the
    // second list loses its first and last character. From [A] and [B] this makes [A,B], so the
    // body is valid JSON and fails only for the questions it mixes.
    mixed.insert(mixed.size() - 1, "," + answers(2001, 3).substr(1, answers(2001, 3).size() - 2));
    EXPECT_EQ(kBad, post("/evaluation2/Question/QuestionSubmit", mixed, session));
    // Must come before the first accepted submission. It also shows that the mixed list was
    // rejected as a whole: its valid half left no rows behind.
    EXPECT_EQ("0", one("SELECT COUNT(*) FROM eval2_answers WHERE version = 202701"));

    ASSERT_EQ(0, post("/evaluation2/Question/QuestionSubmit", answers(2001, 2), session));
    // Each answer was sent with a score of 999, so a single one of them would already exceed this
    // sum. The stored points therefore come from the chosen options.
    EXPECT_EQ("15", one("SELECT SUM(score) FROM eval2_answers WHERE version = 202701 AND appraiser_id = 2001"));
    // December is late for parents; the pupil finished January, so his parent may give it now.
    ASSERT_EQ(0, post("/evaluation2/Question/QuestionSubmit", answers(3001, 2), as("parent01")));
    EXPECT_EQ(kRefused, post("/evaluation2/Question/QuestionSubmit", answers(1001, 3), as("teacher.sun")));
}

// The order carries the meaning: correcting before anything exists, writing, writing again,
// correcting by the wrong parent, correcting by the right one.
TEST_F(DemoEvaluationSecondRoutesTest, OwnCommentsAreWrittenOnceByThePupilAndCorrectedByHisParent) {
    const std::string own =
        R"({"version":202701,"school_id":501,"from_user":2001,"to_user":2001,"role":0,"content":"I read two books."})";
    const std::string corrected =
        R"({"version":202701,"school_id":501,"from_user":2001,"to_user":2001,"role":0,"content":"I read two big books."})";
    EXPECT_EQ(kRefused, post("/evaluation2/Question/CommentSubmit", own, as("pupil02")));
    // Nothing has been written for January yet, and correcting a missing comment has a result of
    // its own, distinct from a refusal.
    EXPECT_EQ(10404, post("/evaluation2/Question/UpdateUserComment", corrected, as("parent01")));
    ASSERT_EQ(0, post("/evaluation2/Question/CommentSubmit", own, as("pupil01")));
    // A second own comment of the month is refused: it is corrected instead.
    EXPECT_EQ(kRefused, post("/evaluation2/Question/CommentSubmit", own, as("pupil01")));
    EXPECT_EQ(kRefused, post("/evaluation2/Question/UpdateUserComment", corrected, as("parent02")));
    ASSERT_EQ(0, post("/evaluation2/Question/UpdateUserComment", corrected, as("parent01")));
    EXPECT_EQ("I read two big books.", one("SELECT content FROM eval2_comments WHERE version = 202701 AND role = 0"));
    // Together with the text above this shows that the correction changed the existing row; a
    // second row would give 2.
    EXPECT_EQ("1", one("SELECT COUNT(*) FROM eval2_comments WHERE version = 202701"));
    // A parent's comment is his own; a teacher's on a pupil of another class is refused; texts are bounded.
    EXPECT_EQ(0, post("/evaluation2/Question/CommentSubmit",
                      R"({"version":202701,"school_id":501,"from_user":3001,"to_user":2001,"role":2,"content":"Kind."})",
                      as("parent01")));
    // The body names 1001 as its author while the session belongs to parent01: the sender stated
    // in the body has to match who is signed in.
    EXPECT_EQ(kRefused, post("/evaluation2/Question/CommentSubmit",
                             R"({"version":202701,"school_id":501,"from_user":1001,"to_user":2001,"role":2,"content":"x"})",
                             as("parent01")));
    EXPECT_EQ(kRefused, post("/evaluation2/Question/CommentSubmit",
                             R"({"version":202701,"school_id":501,"from_user":1010,"to_user":2001,"role":3,"content":"x"})",
                             as("teacher.sun")));
    const std::string huge = R"({"version":202701,"school_id":501,"from_user":3001,"to_user":2001,"role":2,"content":")" +
                             std::string(5000, 'a') + "\"}";
    EXPECT_EQ(kRefused, post("/evaluation2/Question/CommentSubmit", huge, as("parent01")));
}

TEST_F(DemoEvaluationSecondRoutesTest, HistoriesListEachSideOfThePupilAndOnlyForWhoMaySeeHim) {
    vqJson total;
    ASSERT_EQ(0, postForm("/evaluation2/History/HistoryTotal", {{"role", "3"}, {"touser", "2001"}}, as("parent01"), &total));
    std::vector<vqJsonNode*>* sides = total.getArray("data");
    ASSERT_NE(nullptr, sides);
    ASSERT_EQ(1u, sides->size());
    EXPECT_EQ(1001, (*sides)[0]->getObject()->getInt("user", 0));
    EXPECT_EQ(1, (*sides)[0]->getObject()->getInt("coment_cou", 0));
    vqJson refused;
    // Repeats the accepted request under another parent's session, so only the caller differs. The
    // next line goes back to the right parent and changes the role to 7 instead.
    EXPECT_EQ(kRefused, postForm("/evaluation2/History/HistoryTotal", {{"role", "3"}, {"touser", "2001"}}, as("parent02"), &refused));
    EXPECT_EQ(kRefused, postForm("/evaluation2/History/HistoryTotal", {{"role", "7"}, {"touser", "2001"}}, as("parent01"), &refused));

    vqJson self;
    ASSERT_EQ(0, get("/evaluation2/History/SelfHistoryTotal?userid=2001", as("teacher.wang"), &self));
    // Reads the count one level down, inside the data object.
    EXPECT_EQ(1, self.getChildInt("data", "coment_cou", 0));
    vqJson scores;
    ASSERT_EQ(0, get("/evaluation2/History/GetP2PScore?from=3001&to=2001", as("pupil01"), &scores));
    // The month comes back as one line with its total, 9, and not as a line per question.
    ASSERT_EQ(1u, scores.getArray("data")->size());
    EXPECT_EQ(202611, (*scores.getArray("data"))[0]->getObject()->getInt("version", 0));
    EXPECT_EQ(9, (*scores.getArray("data"))[0]->getObject()->getInt("total", 0));
    vqJson comments;
    ASSERT_EQ(0, get("/evaluation2/History/GetP2PComent?from=2001&to=2001&role=0", as("parent01"), &comments));
    ASSERT_EQ(1u, comments.getArray("data")->size());
    EXPECT_EQ(kRefused, get("/evaluation2/History/GetP2PComent?from=2001&to=2001&role=0", as("pupil02"), &refused));
    // A user id that is not a number ends in a refusal rather than in an empty list.
    EXPECT_EQ(kRefused, get("/evaluation2/History/GetP2PScore?from=3001&to=abc", as("pupil01"), &refused));
}

}  // namespace
