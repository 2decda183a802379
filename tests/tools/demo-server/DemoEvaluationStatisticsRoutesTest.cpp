/*
 * Sends GET requests for evaluation statistics as different logins and checks who may read what
 * and whether the figures are right. The first test runs a table of login, path and expected
 * result code, so access rules can be added as rows. The second follows the replies down into
 * their JSON and compares the scores with sums taken straight from the demo database. Both sign in
 * through as(), which picks the password from the shape of the login, and the second gets its sums
 * through one().
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table compares with this exact code, so a request that fails for another reason does not
// pass as a refusal.
constexpr int kRefused = 10301;
constexpr const char* kAdmin = "13700005013";

// The statistics over HTTP: teacher.wang teaches class 601 (Ada, Ben, ...) of school 501, teacher.sun teaches
// no class, Xu Ping (13700005013) administers school 501.
class DemoEvaluationStatisticsRoutesTest : public vqtest::DemoHttpFixture {
protected:
    // The administrator is matched by his whole login and the others by prefix. A login that fits
    // none of them is tried with the pupils' password, so a new kind of login needs its own branch
    // here.
    httplib::Headers as(const std::string& login) {
        const char* password = login == kAdmin                    ? "admin123"
                               : login.rfind("teacher", 0) == 0   ? "teach123"
                               : login.rfind("parent", 0) == 0    ? "parent123"
                                                                  : "pupil123";
        return signIn(login, password);
    }
    // Gives the single value as text. Callers turn sums into numbers with std::stoi, which throws
    // on empty text.
    std::string one(const char* sql) { return platform.db().selectOne(sql, {}); }
};

TEST_F(DemoEvaluationStatisticsRoutesTest, EachReadsOnlyTheLevelsHeManages) {
    // Rows vary one thing at a time: teacher.wang reads class 601 but not 602, while the
    // administrator reads 602 too, yet not school 502.
    struct Case {
        const char* login;
        const char* path;
        int result;
    } const cases[] = {
        {"teacher.wang", "/evaluation/class/list", 0},
        {"pupil01", "/evaluation/class/list", kRefused},
        {"teacher.wang", "/evaluation/student/list?classid=601&grade=0&term=0&year=0", 0},
        {"teacher.wang", "/evaluation/student/list?classid=602&grade=0&term=0&year=0", kRefused},
        {kAdmin, "/evaluation/student/list?classid=602&grade=0&term=0&year=0", 0},
        {kAdmin, "/evaluation/summary/grade?schoolid=501", 0},
        {"teacher.wang", "/evaluation/summary/grade?schoolid=501", kRefused},
        {kAdmin, "/evaluation/summary/class?schoolid=502&grade=3", kRefused},
        {kAdmin, "/evaluation/summary/student?schoolid=501&grade=4&classid=603&term=0&year=0", kRefused},
        {"parent02", "/evaluation/student/score?studentid=2001", kRefused},
        {"parent01", "/evaluation/student/score?studentid=2001&itemid=2", 0},
        {"parent01", "/evaluation/school/evaluate-history?userid=2001", 0},
        {"parent01", "/evaluation/school/evaluate-history?classid=601", kRefused},
        {"teacher.wang", "/evaluation/school/evaluate-history?classid=601", 0},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, get(c.path, as(c.login), &reply)) << c.login << " " << c.path;
    }
}

TEST_F(DemoEvaluationStatisticsRoutesTest, ScoresAreTheAnswersOfThePeriod) {
    vqJson score;
    ASSERT_EQ(0, get("/evaluation/student/score?studentid=2001", as("teacher.wang"), &score));
    std::vector<int> values;
    score.getIntVector("data", &values);
    // Stops the test before values[0] and values[3] are read from a shorter list.
    ASSERT_EQ(4u, values.size());
    EXPECT_EQ(std::stoi(one("SELECT SUM(score) FROM eval_answers WHERE evaluation_id = 1")), values[0]);
    EXPECT_EQ(std::stoi(one("SELECT SUM(score) FROM eval_answers")), values[3]);

    vqJson pupils;
    ASSERT_EQ(0, get("/evaluation/student/list?classid=601&grade=0&term=0&year=0", as("teacher.wang"), &pupils));
    vqJson* ada = (*pupils.getArray("data"))[0]->getObject();
    EXPECT_EQ(2001, ada->getInt("id", 0));
    // The fallbacks are the opposite of the expected values, here and on the next line, so an
    // absent key fails the check.
    EXPECT_TRUE(ada->getBool("selfevaluated", false));
    EXPECT_FALSE(ada->getBool("evaluated", true));
    std::vector<vqJsonNode*>* items = ada->getArray("items");
    ASSERT_NE(nullptr, items);
    EXPECT_EQ(6u, items->size());
    EXPECT_GT((*items)[0]->getObject()->getInt("total", 0), 0);

    // An earlier term keeps no scores.
    vqJson earlier;
    // Term 2 of 2026 lies before term 1 of 2027, the period in which the history below reports its
    // scores.
    ASSERT_EQ(0, get("/evaluation/student/list?classid=601&grade=3&term=2&year=2026", as("teacher.wang"), &earlier));
    EXPECT_TRUE(earlier.getArray("data")->empty());

    // The history of an evaluator kind carries each evaluator's name and scores by period.
    vqJson parents;
    ASSERT_EQ(0, get("/evaluation/student/evaluate-parents?userid=2001", as("parent01"), &parents));
    vqJson* parent = (*parents.getArray("data"))[0]->getObject();
    EXPECT_EQ("Ada's parent", std::string(parent->getString("name", "")));
    ASSERT_NE(nullptr, parent->getArray("scores"));
    vqJson* first = (*parent->getArray("scores"))[0]->getObject();
    // Evaluation 2 is the parent's, as evaluation 1 above is the one behind the first score of the
    // pupil.
    EXPECT_EQ(std::stoi(one("SELECT SUM(score) FROM eval_answers WHERE evaluation_id = 2")), first->getInt("score", 0));
    EXPECT_EQ(2027, first->getInt("year", 0));
    EXPECT_EQ(1, first->getInt("month", 0));
    EXPECT_EQ(501, first->getInt("schoolid", 0));
    EXPECT_EQ(3, first->getInt("grade", 0));

    vqJson terms;
    ASSERT_EQ(0, get("/evaluation/school/evaluate-history?userid=2001", as("parent01"), &terms));
    ASSERT_EQ(1u, terms.getArray("data")->size());
    vqJson* term = (*terms.getArray("data"))[0]->getObject();
    EXPECT_EQ(3, term->getInt("grade", 0));
    EXPECT_EQ(1, term->getInt("term", 0));
    EXPECT_EQ(2027, term->getInt("year", 0));
}

}  // namespace
