/*
 * Checks the pages built on wrongly answered items: a pupil's own book, the marks and notes in it,
 * the class book, the filtered item list and the school statistics. Each table row signs a user
 * in, posts a query and compares the result code, then flattens the reply into a space-separated
 * text that shows both content and order. Result 30001 goes to users without the right or items
 * that are not there, and 1 to values out of range. The expected figures all come from the same
 * seeded answers, so changing that data affects several tests at once.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kMyItems = "/hw2/list_hw_my_item.ashx";

class DemoHomeworkV1WrongRoutes : public vqtest::DemoHttpFixture {};

// Keeps the order of the reply, so the tests also check sorting; a reply without list_item gives
// "".
std::string Digests(vqJson& reply) {
    std::string digests;
    if (auto* array = reply.getArray("list_item"))
        for (vqJsonNode* node : *array)
            digests += std::string(digests.empty() ? "" : " ") + node->getObject()->getString("item_md5", "");
    return digests;
}

// A state of "0" does not filter: with both at 0 the pupil sees both items, item 2 first. Master
// state 1 with result state 2 leaves item 1, and master state 4 leaves item 2. A page past the end
// is accepted and empty, but page 0, size 0 and master state 9 give 1. A teacher is let in only
// through the pupil's class, so the teacher of another class is refused.
TEST_F(DemoHomeworkV1WrongRoutes, AnOwnBookIsReadOnlyByThePupilHisParentOrATeacherOfHisClass) {
    struct Case {
        const char* who;
        const char* password;
        const char* query;
        const char* master;
        const char* resultState;
        int result;
        const char* digests;
    } cases[] = {
        {"pupil02", "pupil123", "user_id=2002&page_index=1&page_size=20", "0", "0", 0,
         "hw1-601-animals-2 hw1-601-animals-1"},
        {"pupil02", "pupil123", "user_id=2002&page_index=1&page_size=20", "1", "2", 0, "hw1-601-animals-1"},
        {"pupil02", "pupil123", "user_id=2002&page_index=2&page_size=20", "0", "0", 0, ""},
        {"parent02", "parent123", "user_id=2002&page_index=1&page_size=20", "4", "0", 0, "hw1-601-animals-2"},
        {"teacher.wang", "teach123", "user_id=2002&page_index=1&page_size=20", "0", "1", 0, ""},
        {"pupil07", "pupil123", "user_id=2002&page_index=1&page_size=20", "0", "0", 30001, ""},
        {"teacher.li", "teach123", "user_id=2002&page_index=1&page_size=20", "0", "0", 30001, ""},
        {"pupil02", "pupil123", "user_id=2002&page_index=0&page_size=20", "0", "0", 1, ""},
        {"pupil02", "pupil123", "user_id=2002&page_index=1&page_size=0", "0", "0", 1, ""},
        {"pupil02", "pupil123", "user_id=2002&page_index=1&page_size=20", "9", "0", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.query + " " + c.master + "/" + c.resultState);
        vqJson reply;
        ASSERT_EQ(postForm(std::string(kMyItems) + "?" + c.query, {{"master_state", c.master}, {"result_state", c.resultState}},
                           signIn(c.who, c.password), &reply),
                  c.result);
        if (c.result == 0) {
            EXPECT_EQ(Digests(reply), c.digests);
        }
    }
}

TEST_F(DemoHomeworkV1WrongRoutes, AnItemCarriesItsContentTheAnswerAndHowThePupilsAnsweredIt) {
    vqJson reply;
    // These filters leave one item in the seeded book, so the first element below is known to be
    // item 1 of the homework.
    ASSERT_EQ(postForm(std::string(kMyItems) + "?user_id=2002&page_index=1&page_size=20",
                       {{"master_state", "1"}, {"result_state", "2"}}, signIn("pupil02", "pupil123"), &reply),
              0);
    ASSERT_EQ(reply.getArray("list_item")->size(), 1u);
    vqJson* item = reply.getArray("list_item")->front()->getObject();
    EXPECT_EQ(std::string(item->getString("hw_id", "")), "hw1-601-animals");
    EXPECT_EQ(item->getInt("item_type", 0), 4);
    EXPECT_NE(std::string(item->getString("item_context", "")).find("moo"), std::string::npos);
    EXPECT_EQ(std::string(item->getString("answer_body", "")), "2");
    // One pupil right and two wrong make the three submissions that the zone list shows for this
    // item.
    EXPECT_EQ(item->getInt("public_right", -1), 1);
    EXPECT_EQ(item->getInt("public_wrong", -1), 2);
}

// Refused rows send master_state 2 or 6 and the one accepted row, which comes last, sends 3. The 3
// found in the database afterwards can therefore only come from the parent's request.
TEST_F(DemoHomeworkV1WrongRoutes, OnlyThePupilOrHisParentMarksAnItemAndTheValuesAreBounded) {
    struct Case {
        const char* who;
        const char* password;
        const char* query;
        int result;
    } cases[] = {
        {"pupil07", "pupil123", "user_id=2002&item_md5=hw1-601-animals-1&hw_id=hw1-601-animals&master_state=2&result_state=2", 30001},
        {"teacher.wang", "teach123", "user_id=2002&item_md5=hw1-601-animals-1&hw_id=hw1-601-animals&master_state=2&result_state=2", 30001},
        {"pupil02", "pupil123", "user_id=2002&item_md5=hw1-601-animals-1&hw_id=hw1-601-animals&master_state=6&result_state=2", 1},
        {"pupil02", "pupil123", "user_id=2002&item_md5=nothing&hw_id=hw1-601-animals&master_state=2&result_state=2", 30001},
        {"parent02", "parent123", "user_id=2002&item_md5=hw1-601-animals-1&hw_id=hw1-601-animals&master_state=3&result_state=2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.query);
        vqJson reply;
        // The note holds spaces and an equals sign, so it also shows that a form value survives
        // encoding and decoding unchanged.
        ASSERT_EQ(postForm(std::string("/hw2/hw_update_item.ashx?") + c.query, {{"note", "Ask = why"}},
                           signIn(c.who, c.password), &reply),
                  c.result);
    }
    EXPECT_EQ(platform.db().selectOne("SELECT master_state || '/' || note FROM hw2_wrong_items WHERE stu_id = 2002 AND"
                                      " item_md5 = 'hw1-601-animals-1'", {}),
              "3/Ask = why");
}

// Reads one key from each element of the named array and joins the values with spaces. A reply
// without the array gives "", which is what the refused rows of the tables expect.
std::string Column(vqJson& reply, const char* array, const char* key) {
    std::string values;
    if (auto* elements = reply.getArray(array))
        for (vqJsonNode* node : *elements) {
            // The node is fetched first because a key may hold a string, such as item_md5, or a
            // number, such as cnt_sub; its kind decides how it is turned into text.
            vqJsonNode* value = node->getObject()->findNode(key, false);
            values += std::string(values.empty() ? "" : " ") +
                      (value && value->kind == vqJsonNode::kString ? vqJson::StringOf(value, "")
                                                                   : std::to_string(vqJson::IntOf(value, 0)));
        }
    return values;
}

// Two rights are checked: the signed-in teacher must teach the class, and user_id must name a
// teacher of it. So teacher.wang may name 1003 for class 601 but not 1002, who is accepted for
// 602. Pupil 2003 is listed although he has 0 wrong answers.
TEST_F(DemoHomeworkV1WrongRoutes, AClassBookIsForATeacherOfTheClassAndNamesOnlyTeachersOfIt) {
    struct Case {
        const char* who;
        const char* query;
        int result;
        const char* pupils;
        const char* wrong;
    } cases[] = {
        {"teacher.wang", "user_id=1001&class_id=601", 0, "2002 2003 2004 2007", "2 0 1 1"},
        {"teacher.wang", "user_id=1003&class_id=601", 0, "2002 2003 2004 2007", "2 0 1 1"},
        {"teacher.wang", "user_id=1002&class_id=601", 30001, "", ""},
        {"teacher.li", "user_id=1002&class_id=601", 30001, "", ""},
        {"pupil02", "user_id=2002&class_id=601", 30001, "", ""},
        {"teacher.li", "user_id=1002&class_id=602", 0, "2019 2020", "1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.query);
        vqJson reply;
        // The password follows from the first letter of the login, so rows may hold only pupils
        // and teachers; a parent's login also begins with p but has another password.
        ASSERT_EQ(postForm(std::string("/hw2/list_hw_class_item.ashx?page_index=1&page_size=20&") + c.query, {},
                           signIn(c.who, c.who[0] == 'p' ? "pupil123" : "teach123"), &reply),
                  c.result);
        EXPECT_EQ(Column(reply, "list_item", "user_id"), c.pupils);
        EXPECT_EQ(Column(reply, "list_item", "wrong_num"), c.wrong);
    }
}

// Item 1 has three submissions, one of them right, a rate of 33 %; item 2 has two, none right. So
// min_submit 3 keeps only item 1 and max_rate 20 only item 2. The days restrict the submissions
// counted, not just the items: item 1 falls from 3 to 1 and so sorts by digest, not by count. A
// max_rate of 101 is out of range.
TEST_F(DemoHomeworkV1WrongRoutes, TheZoneListFiltersByScopeSubmissionsRateAndDays) {
    struct Case {
        const char* who;
        httplib::Params form;
        int result;
        const char* digests;
        const char* submitted;
    } cases[] = {
        {"teacher.wang", {{"cls", "601"}, {"min_submit", "0"}, {"max_rate", "100"}}, 0,
         "hw1-601-animals-1 hw1-601-animals-2", "3 2"},
        {"teacher.wang", {{"cls", "601"}, {"min_submit", "3"}, {"max_rate", "100"}}, 0, "hw1-601-animals-1", "3"},
        {"teacher.wang", {{"cls", "601"}, {"min_submit", "0"}, {"max_rate", "20"}}, 0, "hw1-601-animals-2", "2"},
        {"teacher.wang",
         {{"cls", "601"}, {"min_submit", "0"}, {"max_rate", "100"}, {"begin_day", "20261221"}, {"end_day", "20261231"}},
         0, "hw1-601-animals-1 hw1-601-animals-2", "1 2"},
        {"teacher.li", {{"sch", "501"}, {"min_submit", "0"}, {"max_rate", "100"}}, 0,
         "hw1-601-animals-1 hw1-601-animals-2 hw1-603-seasons-1 hw1-603-seasons-2", "3 2 1 1"},
        {"teacher.wang", {{"sch", "501"}}, 30001, "", ""},
        {"teacher.wang", {{"province", "440000"}}, 30001, "", ""},
        {"teacher.wang", {{"cls", "601"}, {"max_rate", "101"}}, 1, "", ""},
    };
    for (const Case& c : cases) {
        // Params are ordered by key, so the trace shows the alphabetically first field of the
        // form.
        SCOPED_TRACE(std::string(c.who) + " " + c.form.begin()->first);
        vqJson reply;
        ASSERT_EQ(postForm("/rest/item/list.ashx?page=1&page_size=20", c.form, signIn(c.who, "teach123"), &reply),
                  c.result);
        EXPECT_EQ(Column(reply, "data", "item_md5"), c.digests);
        EXPECT_EQ(Column(reply, "data", "cnt_sub"), c.submitted);
    }
}

// Asking for area type 4, the school, lists its classes as type 5. Right and wrong add up to the
// submissions: 1 and 4 make 5 for class 601, 0 and 2 make 2 for class 602.
TEST_F(DemoHomeworkV1WrongRoutes, SchoolStatisticsListTheClassesForTheSchoolsAdministrator) {
    vqJson reply;
    ASSERT_EQ(postForm("/rest/item/totaled.ashx?level=1&area=501&area_type=4", {}, signIn("teacher.li", "teach123"),
                       &reply),
              0);
    EXPECT_EQ(Column(reply, "data", "area_id"), "601 602");
    EXPECT_EQ(Column(reply, "data", "area_type"), "5 5");
    EXPECT_EQ(Column(reply, "data", "cnt_sub"), "5 2");
    EXPECT_EQ(Column(reply, "data", "cnt_right"), "1 0");
    EXPECT_EQ(Column(reply, "data", "cnt_wrong"), "4 2");
    // The same request from a teacher who does not administer the school fails on the right alone.
    EXPECT_EQ(postForm("/rest/item/totaled.ashx?level=1&area=501&area_type=4", {}, signIn("teacher.wang", "teach123"),
                       &reply),
              30001);
    // Sent by the administrator, so the unknown area type and not a missing right must cause the
    // refusal.
    EXPECT_EQ(postForm("/rest/item/totaled.ashx?level=1&area=501&area_type=9", {}, signIn("teacher.li", "teach123"),
                       &reply),
              1);
}

}  // namespace
