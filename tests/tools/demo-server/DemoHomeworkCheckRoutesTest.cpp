/*
 * Checks what teachers can do with homework that has been given out: see who read and submitted
 * it, send reminders, and view answers by question or by pupil. Some tests use seeded homework,
 * others write answer rows straight into the database to control their stored form, including one
 * that does not parse. The routes are then called as the teacher of the class and, for the access
 * checks, as people who must be refused.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kInfo = "/hw3/rest/teacher/GetHwInfo";
constexpr const char* kSms = "/hw3/rest/hw/list_hw_sms_notify";

class DemoHomeworkCheckRoutes : public vqtest::DemoHttpFixture {
protected:
    // Walks from "data" to "hwstu" and then to the list. If a level is missing the result is
    // empty, so a check for an empty list should stand beside one that expects ids from the same
    // reply.
    static std::vector<int64_t> ids(vqJson& reply, const char* key) {
        std::vector<int64_t> found;
        vqJson* data = reply.getObject("data", false);
        vqJson* hwstu = data ? data->getObject("hwstu", false) : nullptr;
        if (hwstu)
            hwstu->getInt64Vector(key, &found);
        return found;
    }
};

TEST_F(DemoHomeworkCheckRoutes, OnlyATeacherOfTheClassSeesWhoReadAndSubmitted) {
    struct Case {
        const char* name;
        const char* login;
        const char* password;
        std::string query;
        int result;
    };
    // Two kinds of refusal are kept apart. A well-formed request from the wrong person or for the
    // wrong class is not allowed, while an id with more than digits in it, here a quote and SQL
    // text, is a bad request.
    const Case cases[] = {
        {"the class's teacher", "teacher.wang", "teach123", "?classid=601&hwid=9005", 0},
        {"another class's teacher", "teacher.li", "teach123", "?classid=601&hwid=9005",
         demo::kResultNotAllowed},
        {"a pupil of the class", "pupil01", "pupil123", "?classid=601&hwid=9005", demo::kResultNotAllowed},
        {"a class that was not given it", "teacher.wang", "teach123", "?classid=601&hwid=9015",
         demo::kResultNotAllowed},
        {"a homework id that is no number", "teacher.wang", "teach123",
         "?classid=601&hwid=9005%27%20OR%201=1", demo::kResultBadRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(get(std::string(kInfo) + c.query, signIn(c.login, c.password), &reply), c.result);
    }
    vqJson reply;
    ASSERT_EQ(get(std::string(kInfo) + "?classid=601&hwid=9005", signIn("teacher.wang", "teach123"), &reply),
              0);
    // Pupil 2001 has both read and submitted, so the list of those who read without submitting
    // must be empty.
    EXPECT_EQ(ids(reply, "readArray"), (std::vector<int64_t>{2001}));
    EXPECT_EQ(ids(reply, "submitArray"), (std::vector<int64_t>{2001}));
    EXPECT_TRUE(ids(reply, "ReadNotSubmit").empty());
    EXPECT_GE(ids(reply, "stuArray").size(), 2u);
    vqJson* main = reply.getObject("data", false)->getObject("hwmain", false);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(std::string(main->getString("hw_name", "")), "Draw your street");
    EXPECT_GT(main->getInt64("expire_time", 0), 0);
    // The author's own edit still asks without a class.
    ASSERT_EQ(get(std::string(kInfo) + "?classid=0&hwid=9005", signIn("teacher.wang", "teach123"), &reply),
              0);
}

// The reminder limit is three for the same class and homework; the fourth gets the too-many
// result. The malformed requests sent before the loop do not count towards it, otherwise the third
// reminder would already fail.
TEST_F(DemoHomeworkCheckRoutes, ATeacherRemindsTheClassAFewTimesAtMost) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    vqJson reply;
    EXPECT_EQ(postJson(kSms, R"({"classid":601,"hw_id":"9001"})", signIn("teacher.li", "teach123"), &reply),
              demo::kResultNotAllowed);
    // The JSON types are strict: the class id must be a number and the homework id a string. Here
    // both are the other way round, and the values alone do not save the request.
    EXPECT_EQ(postJson(kSms, R"({"classid":"601","hw_id":9001})", wang, &reply), demo::kResultBadRequest);
    EXPECT_EQ(postJson(kSms, "not json", wang, &reply), demo::kResultBadRequest);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(postJson(kSms, R"({"classid":601,"hw_id":"9001"})", wang, &reply), 0) << i;
    EXPECT_EQ(postJson(kSms, R"({"classid":601,"hw_id":"9001"})", wang, &reply),
              demo::kResultTooManyAttempts);
}

TEST_F(DemoHomeworkCheckRoutes, AQuestionsResultsAndAnswersGoOnlyToATeacherOfTheClass) {
    // pupil02 writes "A red house" to the only question of "My house"; a malformed record beside it is
    // skipped.
    ASSERT_TRUE(platform.db().run(
        "INSERT INTO homework_answers (homework_id, user_id, class_id, answers, submitted) VALUES "
        "(9001, 2002, 601, '[{\"subid\":9001,\"item_id\":90011,\"answer_body\":\"A red house\"}]', "
        "1798444900), "
        "(9001, 2003, 601, 'not json', 1798444901)",
        {}));
    const std::string query = "?hwid=9001&classid=601&itemid=90011";
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    vqJson reply;
    // Both question views must refuse in the same way: a teacher of another class, an item that is
    // not in this homework, and an item id that is no number. Unlike a bad homework id in the test
    // above, a bad item id gives the not-allowed result.
    for (const char* path : {"/hw3/rest/hw/list_view_hw_item_stu", "/hw3/rest/hw/get_stu_submithwdeitail"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(get(std::string(path) + query, signIn("teacher.li", "teach123"), &reply),
                  demo::kResultNotAllowed);
        EXPECT_EQ(get(std::string(path) + "?hwid=9001&classid=601&itemid=1", wang, &reply),
                  demo::kResultNotAllowed);
        EXPECT_EQ(get(std::string(path) + "?hwid=9001&classid=601&itemid=x", wang, &reply),
                  demo::kResultNotAllowed);
    }
    ASSERT_EQ(get(std::string("/hw3/rest/hw/get_stu_submithwdeitail") + query, wang, &reply), 0);
    const std::vector<vqJsonNode*>* answers = reply.getArray("data");
    ASSERT_NE(answers, nullptr);
    // Two rows are stored for this homework, and the unreadable one of 2003 must neither appear
    // nor make the request fail.
    ASSERT_EQ(answers->size(), 1u);
    vqJson* answer = (*answers)[0]->getObject();
    EXPECT_EQ(answer->getInt64("user_id", 0), 2002);
    EXPECT_EQ(std::string(answer->getString("answer_body", "")), "A red house");
    // A question without a key has no right answers: the written one counts as wrong.
    ASSERT_EQ(get(std::string("/hw3/rest/hw/list_view_hw_item_stu") + query, wang, &reply), 0);
    vqJson* data = reply.getObject("data", false);
    ASSERT_NE(data, nullptr);
    // In spite of their names the two fields hold pupil ids, not counts. Only 2002 is in the wrong
    // list; 2003, whose record cannot be read, is in neither.
    std::vector<int64_t> right, wrong;
    data->getInt64Vector("cnt_right", &right);
    data->getInt64Vector("cnt_wrong", &wrong);
    EXPECT_TRUE(right.empty());
    EXPECT_EQ(wrong, (std::vector<int64_t>{2002}));
}

}  // namespace

namespace {

// What the client hands in (one element per homework with its "answer_items") and a record of single
// answers both reach the teacher's question views and the pupil's own work.
TEST_F(DemoHomeworkCheckRoutes, HandedInAnswersReachTheQuestionAndTheWorkInEitherForm) {
    // The stored text is bound as a parameter, so its quotes need no escaping in the SQL.
    struct Case {
        const char* name;
        const char* stored;
    };
    // The same answer in two shapes: in the first the item sits in a nested "answer_items" array,
    // in the second it is a field beside "subid". Both must read back alike.
    const Case cases[] = {
        {"as the client hands them in",
         R"([{"subid":9001,"answer_items":[{"item_id":90011,"answer_body":"A red house"}]}])"},
        {"as single answers", R"([{"subid":9001,"item_id":90011,"answer_body":"A red house"}])"},
    };
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    // Each round has to replace the row of the round before, hence INSERT OR REPLACE. With both
    // rows present the views would no longer give one answer and one work.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            platform.db().run("INSERT OR REPLACE INTO homework_answers (homework_id, user_id, class_id, "
                              "answers, submitted) VALUES (9001, 2002, 601, ?, 1798444900)",
                              {std::string(c.stored)}));
        vqJson reply;
        ASSERT_EQ(
            get("/hw3/rest/hw/get_stu_submithwdeitail?hwid=9001&classid=601&itemid=90011", wang, &reply), 0);
        const std::vector<vqJsonNode*>* answers = reply.getArray("data");
        ASSERT_NE(answers, nullptr);
        ASSERT_EQ(answers->size(), 1u);
        EXPECT_EQ(std::string((*answers)[0]->getObject()->getString("answer_body", "")), "A red house");

        // Reads the same row through the view by pupil, which must list the nested and the flat
        // form alike as one item in "info".
        ASSERT_EQ(get("/hw3/rest/hw/list_view_hw_stu_item?hwid=9001&classid=601&stu=2002", wang, &reply), 0);
        vqJson* data = reply.getObject("data", false);
        const std::vector<vqJsonNode*>* works = data ? data->getArray("stu_submit") : nullptr;
        ASSERT_NE(works, nullptr);
        ASSERT_EQ(works->size(), 1u);
        const std::vector<vqJsonNode*>* info = (*works)[0]->getObject()->getArray("info");
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->size(), 1u);
        EXPECT_EQ((*info)[0]->getObject()->getInt64("item_id", 0), 90011);
    }
}

}  // namespace

namespace {

// The seeded online homework "Sums to one hundred": pupil02 answered its three keyed questions right,
// pupil03 none of them; the open question has no key and no mark.
TEST_F(DemoHomeworkCheckRoutes, APupilsWorkMarksEachKeyedAnswerAndTheShareRight) {
    // The marks are compared as a whole map, so an item too many or too few fails the case, while
    // the order of the items does not matter.
    struct Case {
        int pupil;
        std::map<int64_t, int> marks;  // by item id; -1 for none
        int percent;
    };
    // The percentage counts keyed questions only. Pupil 2002 has 3 of 3 right, which is 100; if
    // the open question 90075 counted, it would be 3 of 4, or 75.
    const Case cases[] = {
        {2002, {{90072, 1}, {90073, 1}, {90074, 1}, {90075, -1}}, 100},
        {2003, {{90072, 0}, {90073, 0}, {90074, 0}, {90075, -1}}, 0},
    };
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pupil);
        vqJson reply;
        ASSERT_EQ(
            get("/hw3/rest/hw/list_view_hw_stu_item?hwid=9007&classid=601&stu=" + std::to_string(c.pupil),
                wang, &reply),
            0);
        const std::vector<vqJsonNode*>* works = reply.getObject("data", false)->getArray("stu_submit");
        // The null check comes first, so the size is not read from a missing list.
        ASSERT_TRUE(works && works->size() == 1u);
        vqJson* work = (*works)[0]->getObject();
        // The default of -1 keeps a missing percentage from passing as the 0 expected for pupil
        // 2003.
        EXPECT_EQ(work->getInt("percent", -1), c.percent);
        std::map<int64_t, int> marks;
        for (vqJsonNode* node : *work->getArray("info")) {
            vqJson* entry = node->getObject();
            // A mark of 0 means wrong and an absent mark means not marked, so presence is tested
            // before the value is read. The fallback of -2 matches neither 0, 1 nor -1, so a mark
            // that cannot be read as a number would fail the comparison.
            marks[entry->getInt64("item_id", 0)] =
                entry->findNode("check_result", false) ? entry->getInt("check_result", -2) : -1;
        }
        EXPECT_EQ(marks, c.marks);
    }
}

}  // namespace
