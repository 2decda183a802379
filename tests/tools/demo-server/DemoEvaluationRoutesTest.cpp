/*
 * Runs the evaluation service from sign-in to stored rows: users read results, submit answers and
 * edit templates over HTTP, while database queries supply the question ids and confirm what was
 * kept. everyAnswer turns the current template into a complete body, which submit then posts. The
 * tests lean on Ben starting without an evaluation, so a row count for him shows what a test
 * recorded. The tests of submissions and templates check after a refusal that the tables stayed as
 * they were.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kRefused = 10301;
constexpr int kBad = 1;

// The first evaluation design's service over HTTP, signed in as the seeded users: Ben (pupil02, 2002, class
// 601 of school 501, grade 3) has not evaluated himself yet; Ada (2001) and her parent have.
class DemoEvaluationRoutesTest : public vqtest::DemoHttpFixture {
protected:
    httplib::Headers as(const std::string& login) {
        const char* password = login.rfind("teacher", 0) == 0  ? "teach123"
                               : login.rfind("parent", 0) == 0 ? "parent123"
                                                               : "pupil123";
        return signIn(login, password);
    }
    // The body travels as text in the form field json, not as a JSON request body. Callers that
    // need only the result code leave reply out, and the local object takes the answer.
    int submit(const httplib::Headers& session, const std::string& body, vqJson* reply = nullptr) {
        vqJson ignored;
        return postForm("/evaluation/evaluate/submit", {{"json", body}}, session, reply ? reply : &ignored);
    }
    // Every question of Ben's template answered with its first option, and a score the server must not take.
    std::string everyAnswer(int valuator, int role) {
        std::string options;
        // Grouping by question with MIN(o.id) picks one option for each, the one with the lowest
        // id. Removed questions are left out, so the answers cover the template as it stands.
        for (const demo::DbRow& row : platform.db().select(
                 "SELECT q.item_id, q.id, MIN(o.id) FROM eval_questions q JOIN eval_options o ON o.question_id = q.id "
                 "WHERE q.school_id = 501 AND q.grade = 3 AND q.removed = 0 GROUP BY q.id ORDER BY q.id"))
            options += (options.empty() ? "" : ",") + std::string(R"({"QualityItemId":)") + row[0] +
                       R"(,"QuestionId":)" + row[1] + R"(,"OptionId":)" + row[2] + R"(,"Score":999})";
        // The pupil is fixed as Ben, but valuator and role are the caller's choice, so a test can
        // send a pair that does not fit the session. The scoring test compares the remark word for
        // word.
        return R"({"StudentId":2002,"ValuatorId":)" + std::to_string(valuator) + R"(,"ValuatorRole":)" +
               std::to_string(role) + R"(,"Remark":"Ben works hard at school.","options":[)" + options + "]}";
    }
    std::string one(const char* sql) { return platform.db().selectOne(sql, {}); }
};

TEST_F(DemoEvaluationRoutesTest, APupilsEvaluationIsReadOnlyByHimHisParentsTeachersAndSchoolAdministrator) {
    struct Case {
        const char* login;
        const char* path;
        int result;
    } const cases[] = {
        {"pupil01", "/evaluation/evaluate/result?studentid=2001&validatorid=0&role=1&schoolid=501&year=0&month=0&grade=3", 0},
        {"pupil02", "/evaluation/evaluate/result?studentid=2001&validatorid=0&role=1&schoolid=501&year=0&month=0&grade=3", kRefused},
        {"parent01", "/evaluation/evaluate/remark?studentid=2001&role=1", 0},
        {"parent02", "/evaluation/evaluate/remark?studentid=2001&role=1", kRefused},
        {"teacher.wang", "/evaluation/student/totalscore?userid=2001", 0},
        {"teacher.zhao", "/evaluation/user/basic?userid=2001", 0},
        {"teacher.sun", "/evaluation/user/basic?userid=2001", kRefused},
        {"teacher.li", "/evaluation/student/itemscore?userid=2001&grade=0&term=0&year=0", 0},
        {"pupil02", "/evaluation/student/evaluate-self?userid=2001", kRefused},
        {"pupil01", "/evaluation/user/basic?userid=3001", kRefused},
        {"pupil01", "/evaluation/school/template?schoolid=501&grade=3", 0},
        {"pupil01", "/evaluation/school/template?schoolid=999&grade=3", kRefused},
        {"pupil01", "/evaluation/school/leftdays?schoolid=501&userid=2002", kRefused},
        {"parent01", "/evaluation/student/status?studentid=2001&valuatorid=3002&role=2", kRefused},
    };
    // Most data here is Ada's, open to those around her and closed to another pupil, parent or
    // teacher. The last two cases show that one right id is not enough: pupil01 names the right
    // school but another pupil, and parent01 his own child but another valuator.
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, get(c.path, as(c.login), &reply)) << c.login << " " << c.path;
    }
}

// The session, the valuator id and the role in the body must agree, where 1 is the pupil, 2 a
// parent and 3 a teacher. The valuator must also belong to Ben: parent01 sends his own id and role
// and is still refused.
TEST_F(DemoEvaluationRoutesTest, OnlyThePupilHisParentsAndHisTeachersEvaluateInTheirOwnRole) {
    struct Case {
        const char* login;
        int valuator;
        int role;
        int result;
    } const cases[] = {
        {"pupil01", 2001, 1, kRefused},  // not Ben
        {"pupil02", 2001, 1, kRefused},  // in another's name
        {"pupil02", 2002, 2, kRefused},
        {"parent01", 3001, 2, kRefused},
        {"teacher.li", 1002, 3, kRefused},  // teaches another class
        {"pupil02", 2002, 1, 0},
        {"parent02", 3002, 2, 0},
        {"teacher.wang", 1001, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, submit(as(c.login), everyAnswer(c.valuator, c.role))) << c.login << " " << c.role;
    // Three accepted bodies give three rows: the five refused ones stored nothing, and evaluations
    // in different roles stand side by side instead of replacing each other.
    EXPECT_EQ("3", one("SELECT COUNT(*) FROM eval_evaluations WHERE student_id = 2002"));
}

TEST_F(DemoEvaluationRoutesTest, ASubmissionIsScoredByTheTemplateAndShownOnThePupilsHome) {
    const httplib::Headers ben = as("pupil02");
    vqJson reply;
    ASSERT_EQ(0, get("/evaluation/school/leftdays?schoolid=501&userid=2002", ben, &reply));
    // Read before and after the submission, so that the change of evaluated from false to true is
    // tied to it.
    EXPECT_FALSE(reply.getObject("data", true)->getBool("evaluated", true));
    EXPECT_TRUE(reply.getObject("data", true)->getBool("isbegin", false));
    ASSERT_EQ(0, submit(ben, everyAnswer(2002, 1)));
    vqJson after;
    ASSERT_EQ(0, get("/evaluation/school/leftdays?schoolid=501&userid=2002", ben, &after));
    EXPECT_TRUE(after.getObject("data", true)->getBool("evaluated", false));

    vqJson scores;
    ASSERT_EQ(0, get("/evaluation/student/itemscore?userid=2002&grade=0&term=0&year=0", ben, &scores));
    std::vector<vqJsonNode*>* items = scores.getArray("data");
    ASSERT_EQ(6u, items->size());
    // Each item must reach exactly its total of 10 points, which makes the 60 checked below for
    // six items. Had the server taken the 999 sent with each answer, a single question would
    // already exceed that.
    for (vqJsonNode* item : *items) {
        EXPECT_EQ(10, item->getObject()->getInt("score", -1));
        EXPECT_EQ(10, item->getObject()->getInt("total", -1));
    }
    vqJson total;
    ASSERT_EQ(0, get("/evaluation/student/totalscore?userid=2002", ben, &total));
    EXPECT_EQ(60, total.getObject("data", true)->getInt("self", -1));
    vqJson remarks;
    // Role 1 selects the remark Ben wrote himself, which his parent may read and, further down,
    // correct.
    ASSERT_EQ(0, get("/evaluation/evaluate/remark?studentid=2002&role=1", as("parent02"), &remarks));
    ASSERT_NE(nullptr, remarks.getArray("data"));
    ASSERT_EQ(1u, remarks.getArray("data")->size());
    EXPECT_STREQ("Ben works hard at school.", remarks.getArray("data")->at(0)->getObject()->getString("remark", ""));

    // The parent corrects the remark; another parent may not.
    const std::string correction = R"({"studentid":2002,"remark":"Ben works hard and reads."})";
    EXPECT_EQ(kRefused, postForm("/evaluation/evaluate/update-selfremark", {{"json", correction}}, as("parent01"), &reply));
    EXPECT_EQ(0, postForm("/evaluation/evaluate/update-selfremark", {{"json", correction}}, as("parent02"), &reply));
    EXPECT_EQ("Ben works hard and reads.", one("SELECT remark FROM eval_evaluations WHERE student_id = 2002"));
}

TEST_F(DemoEvaluationRoutesTest, MalformedSubmissionsRecordNothing) {
    const std::string good = everyAnswer(2002, 1);
    const std::string unknownOption = R"({"StudentId":2002,"ValuatorId":2002,"ValuatorRole":1,"Remark":"x",)"
                                      R"("options":[{"QualityItemId":1,"QuestionId":101,"OptionId":1,"Score":5}]})";
    const std::string twice = R"({"StudentId":2002,"ValuatorId":2002,"ValuatorRole":1,"Remark":"x","options":[)"
                              R"({"QualityItemId":1,"QuestionId":101,"OptionId":1001},{"QualityItemId":1,"QuestionId":101,"OptionId":1002}]})";
    // The last body is the good one with a remark of 5000 characters: the text up to the Remark
    // key, the new pair, then everything from the options on. Only the length can therefore be the
    // reason for its refusal.
    const std::string bodies[] = {
        "not json",
        R"({"StudentId":2002,"ValuatorId":2002,"ValuatorRole":1,"Remark":"x"})",
        unknownOption,
        twice,
        good.substr(0, good.find("\"Remark\"")) + "\"Remark\":\"" + std::string(5000, 'r') + "\"" +
            good.substr(good.find(",\"options\"")),
    };
    // The message is cut to 120 characters so that a failure does not print the whole long remark.
    for (const std::string& body : bodies)
        EXPECT_EQ(kBad, submit(as("pupil02"), body)) << body.substr(0, 120);
    EXPECT_EQ("0", one("SELECT COUNT(*) FROM eval_evaluations WHERE student_id = 2002"));
}

TEST_F(DemoEvaluationRoutesTest, OnlyTheSchoolsAdministratorChangesAndResetsATemplate) {
    // IsModify tells what to do with an entry: -1 removes question 101, and 2 adds a question with
    // the options listed. The added entry carries QuestionId 1, which belongs to another template,
    // yet it is accepted because nothing is changed under that id.
    const std::string changes =
        R"([{"QuestionId":101,"Title":"I keep my promises.","IsModify":-1,"ItemId":1,"SchoolId":501,"Grade":3},)"
        R"({"QuestionId":1,"Title":"I say thank you.","ItemId":1,"SchoolId":501,"Grade":3,"IsModify":2,)"
        R"("Options":[{"OptionId":1,"Content":"Yes","No":"A","Score":4},{"OptionId":2,"Content":"No","No":"B","Score":0}]},)"
        R"({"QuestionId":102,"Title":"I tell the truth.","IsModify":0}])";
    vqJson reply;
    EXPECT_EQ(kRefused, postForm("/evaluation/school/template-update", {{"json", changes}}, as("teacher.wang"), &reply));
    // The refused attempt comes first, while no question is removed yet, so a count of 0 shows
    // that its removal was not carried out.
    EXPECT_EQ("0", one("SELECT COUNT(*) FROM eval_questions WHERE removed = 1"));
    ASSERT_EQ(0, postForm("/evaluation/school/template-update", {{"json", changes}}, as("teacher.li"), &reply));
    // Removal sets a flag and keeps the row, which is why everyAnswer has to filter on removed.
    EXPECT_EQ("1", one("SELECT removed FROM eval_questions WHERE id = 101"));
    EXPECT_EQ("I say thank you.|2", one("SELECT title || '|' || (SELECT COUNT(*) FROM eval_options WHERE question_id = "
                                        "q.id) FROM eval_questions q WHERE school_id = 501 AND title = 'I say thank you.'"));
    // Another school's question is not named through this one.
    const std::string foreign = R"([{"QuestionId":1,"Title":"x","IsModify":-1,"ItemId":1,"SchoolId":501,"Grade":3}])";
    EXPECT_EQ(kRefused, postForm("/evaluation/school/template-update", {{"json", foreign}}, as("teacher.li"), &reply));
    EXPECT_EQ("0", one("SELECT removed FROM eval_questions WHERE id = 1"));

    // A grade the school has not read yet gets its own copy before the change.
    const std::string newGrade =
        R"([{"QuestionId":1,"Title":"I say hello.","ItemId":2,"SchoolId":501,"Grade":5,"IsModify":2,)"
        R"("Options":[{"OptionId":1,"Content":"Yes","No":"A","Score":4}]}])";
    ASSERT_EQ(0, postForm("/evaluation/school/template-update", {{"json", newGrade}}, as("teacher.li"), &reply));
    // The count covers the school's own copy and the added question: 12 + 1 = 13.
    EXPECT_EQ("13", one("SELECT COUNT(*) FROM eval_questions WHERE school_id = 501 AND grade = 5"));
    EXPECT_EQ(kRefused, get("/evaluation/school/template-reset?schoolid=501&grade=3", as("teacher.wang"), &reply));
    ASSERT_EQ(0, get("/evaluation/school/template-reset?schoolid=501&grade=3", as("teacher.li"), &reply));
    vqJson reset;
    ASSERT_EQ(0, get("/evaluation/school/template?schoolid=501&grade=3", as("pupil02"), &reset));
    std::vector<vqJsonNode*>* items = reset.getArray("data");
    ASSERT_EQ(6u, items->size());
    vqJson* first = items->at(0)->getObject();
    // After the reset the first item has two questions: the added one is gone, and the title that
    // was removed stands first again.
    ASSERT_EQ(2u, first->getArray("questions")->size());
    EXPECT_STREQ("I keep my promises.", first->getArray("questions")->at(0)->getObject()->getString("title", ""));
}

}  // namespace
