/*
 * Drives the evaluation requests of parents and school administrators over HTTP and checks the
 * result code, the JSON reply or the stored mode. The mode tests depend on order: a code must be
 * sent before setmode can succeed, a successful change uses it up, and five wrong tries void it.
 * Missing rights, bad parameters and a wrong code have separate result codes, so the expected
 * number also tells which check answered.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Also expected for a school id that is 0, not a number or another school's, so the result does
// not tell these cases apart.
constexpr int kRefused = 10301;
constexpr int kBad = 1;
constexpr int kWrongCode = 10004;
constexpr int kTooMany = 10006;
constexpr const char* kAdmin = "13700005013";

// A parent's children and a school's evaluation frequency over HTTP: parent01's child is Ada (2001), who
// evaluated herself and whom he evaluated in the begun period of school 501; 13700005013 (Xu Ping)
// administers school 501, whose schools evaluate each month.
class DemoEvaluationAdminRoutesTest : public vqtest::DemoHttpFixture {
protected:
    // The administrator's login is a number without a role prefix, so it is compared whole before
    // the prefixes are tried. rfind with position 0 can match only at the start, and a login that
    // matches nothing gets the pupils' password.
    httplib::Headers as(const std::string& login) {
        const char* password = login == kAdmin                        ? "admin123"
                               : login.rfind("teacher", 0) == 0       ? "teach123"
                               : login.rfind("parent", 0) == 0        ? "parent123"
                                                                      : "pupil123";
        return signIn(login, password);
    }
    // Gives -1 when the reply has no data or no frequency, a value no test expects, so a failed
    // read cannot pass for a mode.
    int frequencyOf(const httplib::Headers& session) {
        vqJson reply;
        EXPECT_EQ(0, get("/evaluation/school/getmode?schoolid=501", session, &reply));
        vqJson* data = reply.getObject("data", false);
        return data ? data->getInt("frequency", -1) : -1;
    }
};

TEST_F(DemoEvaluationAdminRoutesTest, AParentReadsOnlyHisOwnChildrenWithTheirPeriodsState) {
    vqJson reply;
    ASSERT_EQ(0, get("/evaluation/child/list", as("parent01"), &reply));
    std::vector<vqJsonNode*>* data = reply.getArray("data");
    ASSERT_NE(nullptr, data);
    ASSERT_EQ(1u, data->size());
    vqJson* ada = (*data)[0]->getObject();
    EXPECT_EQ(2001, ada->getInt("id", 0));
    EXPECT_TRUE(ada->getBool("isbegin", false));
    EXPECT_TRUE(ada->getBool("selfevaluated", false));
    EXPECT_TRUE(ada->getBool("evaluated", false));
    // The score must equal the sum of the answers stored for evaluation 1 alone, so the test need
    // not repeat the seeded points.
    EXPECT_EQ(std::stoi(platform.db().selectOne(
                  "SELECT SUM(score) FROM eval_answers WHERE evaluation_id = 1", {})),
              ada->getInt("score", 0));

    // Ben's parent has not evaluated him, and Ben has not evaluated himself.
    vqJson ben;
    ASSERT_EQ(0, get("/evaluation/child/list", as("parent02"), &ben));
    vqJson* child = (*ben.getArray("data"))[0]->getObject();
    EXPECT_EQ(2002, child->getInt("id", 0));
    // The default is the opposite of the expected value, so a reply without the field fails too.
    EXPECT_FALSE(child->getBool("selfevaluated", true));
    EXPECT_FALSE(child->getBool("evaluated", true));

    // A pupil has no children: no "data" at all.
    vqJson none;
    ASSERT_EQ(0, get("/evaluation/child/list", as("pupil01"), &none));
    EXPECT_EQ(nullptr, none.findNode("data", false));
}

TEST_F(DemoEvaluationAdminRoutesTest, OnlyTheSchoolsAdministratorReadsItsGradesAndMode) {
    struct Case {
        const char* login;
        const char* path;
        int result;
    } const cases[] = {
        {kAdmin, "/evaluation/school/gradelist?schoolid=501", 0},
        {kAdmin, "/evaluation/school/gradelist?schoolid=502", kRefused},
        {kAdmin, "/evaluation/school/gradelist?schoolid=abc", kRefused},
        {"teacher.wang", "/evaluation/school/gradelist?schoolid=501", kRefused},
        {"parent01", "/evaluation/school/getmode?schoolid=501", kRefused},
        {kAdmin, "/evaluation/school/getmode?schoolid=501", 0},
        {kAdmin, "/evaluation/school/getmode?schoolid=0", kRefused},
        {"pupil01", "/evaluation/school/sendsms", kRefused},
        {"teacher.wang", "/evaluation/school/setmode?schoolid=501&frequency=2&section=0&code=2468", kRefused},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, get(c.path, as(c.login), &reply)) << c.login << " " << c.path;
    }
    vqJson grades;
    ASSERT_EQ(0, get("/evaluation/school/gradelist?schoolid=501", as(kAdmin), &grades));
    ASSERT_NE(nullptr, grades.getArray("data"));
    vqJson* first = (*grades.getArray("data"))[0]->getObject();
    EXPECT_EQ(3, first->getInt("id", 0));
    EXPECT_EQ("Grade 3", std::string(first->getString("name", "")));
}

TEST_F(DemoEvaluationAdminRoutesTest, TheModeChangesOnlyWithTheCodeSentAndOnlyOnce) {
    const httplib::Headers admin = as(kAdmin);
    EXPECT_EQ(1, frequencyOf(admin));
    vqJson reply;
    // No code was sent yet: even the right one is refused.
    EXPECT_EQ(kWrongCode, get("/evaluation/school/setmode?schoolid=501&frequency=2&section=0&code=2468", admin, &reply));
    // From here on a code is valid; without this request the fifth case below would be refused
    // like the one above.
    ASSERT_EQ(0, get("/evaluation/school/sendsms", admin, &reply));
    struct Case {
        const char* query;
        int result;
    } const cases[] = {
        {"frequency=0&section=0&code=2468", kBad},
        {"frequency=4&section=0&code=2468", kBad},
        {"frequency=2&section=2&code=2468", kBad},
        {"frequency=2&section=0&code=1357", kWrongCode},
        {"frequency=2&section=0&code=2468", 0},
        // Used up.
        {"frequency=3&section=0&code=2468", kWrongCode},
    };
    // The cases share one sent code and must run in this order. Three bad parameters and one wrong
    // code leave it usable, the fifth request sets frequency 2 and consumes it, and the sixth
    // fails although it repeats the right code.
    for (const Case& c : cases)
        EXPECT_EQ(c.result, get(std::string("/evaluation/school/setmode?schoolid=501&") + c.query, admin, &reply))
            << c.query;
    EXPECT_EQ(2, frequencyOf(admin));
}

TEST_F(DemoEvaluationAdminRoutesTest, FiveWrongCodesVoidTheCodeSent) {
    const httplib::Headers admin = as(kAdmin);
    vqJson reply;
    ASSERT_EQ(0, get("/evaluation/school/sendsms", admin, &reply));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kWrongCode, get("/evaluation/school/setmode?schoolid=501&frequency=3&section=0&code=0000", admin,
                                  &reply));
    // The sixth try carries the right code and still fails: the wrong tries are counted against
    // the code that was sent.
    EXPECT_EQ(kWrongCode, get("/evaluation/school/setmode?schoolid=501&frequency=3&section=0&code=2468", admin,
                              &reply));
    // Nor can a new code be requested right away to gain five more tries.
    EXPECT_EQ(kTooMany, get("/evaluation/school/sendsms", admin, &reply));
    EXPECT_EQ(1, frequencyOf(admin));
}

}  // namespace
