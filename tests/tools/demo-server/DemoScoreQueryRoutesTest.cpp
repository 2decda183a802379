/*
 * Drives the demo server's score query at /gift/gift.ashx over HTTP and checks who gets results,
 * in which order and with which fields. The tests sign in through the shared fixture, build an
 * envelope with scoreCall and hand it to call, which returns the status as text and fills the
 * reply for closer checks. The expected names, grades and totals are those of the seeded pupils.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>

namespace {

class DemoScoreQueryRoutes : public vqtest::DemoHttpFixture {
protected:
    std::string call(const std::string& envelope, const httplib::Headers& session, vqJson* reply) {
        return remoteCall("/gift/gift.ashx", envelope, session, reply);
    }
    // The name goes into the JSON unescaped, so it must hold no double quote or backslash.
    static std::string scoreCall(const std::string& loginName) {
        return R"({"m":"query_stu_score","rid":"r7","v":{"v1":")" + loginName + R"("}})";
    }
};

// A pupil sees only the own results; a name that is not the asker's, another role, a pupil without
// results and calls that name no method are told so.
TEST_F(DemoScoreQueryRoutes, APupilSeesOnlyTheOwnResults) {
    // The name matches in any letter case: PUPIL01 is still pupil01's own. A teacher asking for
    // himself gets 600, just as a pupil does for a stranger's name, while 700 answers a pupil's
    // own query with nothing to show.
    struct Case {
        const char* who;
        const char* password;
        std::string envelope;
        const char* status;
    } cases[] = {
        {"pupil01", "pupil123", scoreCall("pupil01"), "200"},
        {"pupil01", "pupil123", scoreCall("PUPIL01"), "200"},
        {"pupil01", "pupil123", scoreCall("pupil02"), "600"},
        {"pupil01", "pupil123", scoreCall("' OR 1=1 --"), "600"},
        {"teacher.wang", "teach123", scoreCall("teacher.wang"), "600"},
        {"pupil03", "pupil123", scoreCall("pupil03"), "700"},
        {"pupil01", "pupil123", R"({"m":"no_such_call","rid":"r7","v":{}})", "404"},
        {"pupil01", "pupil123", "not json", "400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.envelope);
        const httplib::Headers session = signIn(c.who, c.password);
        vqJson reply;
        EXPECT_EQ(call(c.envelope, session, &reply), c.status);
        // Text that is not JSON has no rid to send back, so the echo is checked for the other
        // statuses only.
        if (std::string(c.status) != "400") {
            EXPECT_STREQ(reply.getString("rid", ""), "r7");
        }
        std::vector<vqJsonNode*>* exams = reply.getArray("v");
        EXPECT_EQ(exams != nullptr, std::string(c.status) == "200");
        if (std::string(c.status) == "600") {
            EXPECT_STRNE(reply.getString("msg", ""), "");
        }
    }
}

TEST_F(DemoScoreQueryRoutes, ResultsComeNewestFirstWithTheSeededSubjects) {
    vqJson reply;
    ASSERT_EQ(call(scoreCall("pupil01"), signIn("pupil01", "pupil123"), &reply), "200");
    std::vector<vqJsonNode*>* exams = reply.getArray("v");
    ASSERT_NE(exams, nullptr);
    ASSERT_EQ(exams->size(), 2u);
    // The order shows in the grades, 13 at the front and 8 at the back.
    vqJson* newest = exams->front()->getObject();
    EXPECT_EQ(newest->getInt("grade", 0), 13);
    EXPECT_STREQ(newest->getString("name", ""), "Ada Pupil");
    EXPECT_STREQ(newest->getString("exam_no", ""), "2026-1301");
    EXPECT_FLOAT_EQ(newest->getFloat("resc", 0), 650);
    EXPECT_FLOAT_EQ(newest->getFloat("chin", 0), 110);
    EXPECT_STREQ(newest->getString("sysc", ""), "A");
    EXPECT_EQ(exams->back()->getObject()->getInt("grade", 0), 8);
}

TEST_F(DemoScoreQueryRoutes, NoSessionNoResults) {
    vqJson reply;
    // Empty headers carry no session; the refusal is read from the reply's integer result, not
    // from the returned status.
    call(scoreCall("pupil01"), {}, &reply);
    EXPECT_EQ(reply.getArray("v"), nullptr);
    EXPECT_EQ(reply.getInt("result", 0), 10101);
}

}  // namespace
