/*
 * Drives the homework pages over HTTP as pupils, parents and teachers, and checks both the result
 * codes and what later requests read back. Most tests are tables of a login, a request and the
 * expected outcome. The hand-in test is a sequence instead: the pupil submits, marks an answer,
 * the parent confirms, and the list then shows the times. Result 0 means accepted, 30001 is what a
 * user gets for something that is not his, and 1 answers a malformed hand-in.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kAnimals = "hw1-601-animals";

class DemoHomeworkV1Routes : public vqtest::DemoHttpFixture {};

// Joins the rows as "homework/user" with spaces between, in the order received. The user is stu_id
// where the row has one, as in a pupil's list, and otherwise owner_user, as in a teacher's. A
// reply without hw_array gives "".
std::string Ids(vqJson& reply) {
    std::string ids;
    if (auto* array = reply.getArray("hw_array"))
        for (vqJsonNode* node : *array)
            ids += std::string(ids.empty() ? "" : " ") + node->getObject()->getString("hw_id", "") + "/" +
                   std::to_string(node->getObject()->getInt("stu_id", node->getObject()->getInt("owner_user", 0)));
    return ids;
}

// A parent gets one row for each child, so the same homework appears for 2016 and for 2017. A page
// past the end, and a pupil asking for the teacher's list, are not errors: the result is 0 and the
// list is empty.
TEST_F(DemoHomeworkV1Routes, EachUserListsOnlyTheHomeworkOfHisOwn) {
    struct Case {
        const char* who;
        const char* password;
        const char* path;
        const char* ids;
    } cases[] = {
        {"pupil02", "pupil123", "/hw2/list_hw.ashx?page=1&page_size=20", "hw1-601-animals/2002"},
        {"parent11", "parent123", "/hw2/list_hw.ashx?page=1&page_size=20",
         "hw1-602-shapes/2016 hw1-602-shapes/2017"},
        {"parent11", "parent123", "/hw2/list_hw.ashx?page=2&page_size=20", ""},
        {"teacher.wang", "teach123", "/hw2/list_check.ashx?page=1&page_size=20", "hw1-601-animals/1001"},
        {"teacher.wang", "teach123", "/hw2/list_check.ashx?page=1&page_size=20&delay=1", ""},
        {"pupil02", "pupil123", "/hw2/list_check.ashx?page=1&page_size=20", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.path);
        vqJson reply;
        // A fatal assertion ends the whole test, so the rows after a wrong result are not run.
        ASSERT_EQ(get(c.path, signIn(c.who, c.password), &reply), 0);
        EXPECT_EQ(Ids(reply), c.ids);
    }
}

// A pupil of another class is refused whether he names the homework's class 601 or 602, so
// changing class_id does not open it. The homework's own teacher may leave class_id out.
TEST_F(DemoHomeworkV1Routes, OnlyReceiversAndTheirTeachersReadAHomework) {
    struct Case {
        const char* who;
        const char* password;
        const char* query;
        int result;
    } cases[] = {
        {"pupil02", "pupil123", "hw_id=hw1-601-animals&class_id=601", 0},
        {"parent02", "parent123", "hw_id=hw1-601-animals&class_id=601", 0},
        {"teacher.wang", "teach123", "hw_id=hw1-601-animals", 0},
        {"pupil16", "pupil123", "hw_id=hw1-601-animals&class_id=601", 30001},
        {"pupil16", "pupil123", "hw_id=hw1-601-animals&class_id=602", 30001},
        {"teacher.zhao", "teach123", "hw_id=hw1-601-animals&class_id=x", 30001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.query);
        vqJson reply;
        ASSERT_EQ(get(std::string("/hw2/list_view_hw.ashx?") + c.query, signIn(c.who, c.password), &reply), c.result);
        if (c.result == 0) {
            EXPECT_EQ(reply.getArray("item_array")->size(), 3u);
            EXPECT_EQ(reply.getArray("hw_class_array")->front()->getObject()->getInt("class_id", 0), 601);
        }
    }
}

TEST_F(DemoHomeworkV1Routes, APupilHandsInAndOnlyHisParentConfirms) {
    const httplib::Headers pupil = signIn("pupil02", "pupil123");
    const std::string who = "?hw_id=hw1-601-animals&class_id=601&user_id=2002";
    vqJson reply;
    // Broken JSON under his own user_id gives 1, while a well-formed hand-in for pupil 2003 gives
    // 30001: the codes tell bad input from a missing right.
    EXPECT_EQ(postForm("/hw2/submit_hw.ashx" + who, {{"item_array", "not json"}}, pupil, &reply), 1);
    EXPECT_EQ(postForm("/hw2/submit_hw.ashx?hw_id=hw1-601-animals&class_id=601&user_id=2003",
                       {{"item_array", "[]"}}, pupil, &reply),
              30001);
    // Only items 1 and 2 of the homework's three are answered, so the answers read back must
    // number two, with item 2 last.
    ASSERT_EQ(postForm("/hw2/submit_hw.ashx" + who,
                       {{"item_array", R"([{"item_id":1,"answer_options":"1"},{"item_id":2,"answer_body":"two|four"}])"}},
                       pupil, &reply),
              0);
    vqJson answers;
    ASSERT_EQ(get("/hw2/list_view_hw_stu_item.ashx" + who, pupil, &answers), 0);
    ASSERT_EQ(answers.getArray("item_array")->size(), 2u);
    EXPECT_STREQ(answers.getArray("item_array")->back()->getObject()->getString("answer_body", ""), "two|four");

    // Marking an answer: only the pupil's (or his parent's) own, only one handed in, only of an item there.
    const std::string mark = "/hw2/hw_update_item.ashx?user_id=2002&hw_id=hw1-601-animals&master_state=0";
    EXPECT_EQ(postForm(mark + "&item_md5=hw1-601-animals-2&result_state=1", {}, signIn("pupil03", "pupil123"), &reply),
              30001);
    EXPECT_EQ(postForm(mark + "&item_md5=other&result_state=1", {}, pupil, &reply), 30001);
    EXPECT_EQ(postForm(mark + "&item_md5=hw1-601-animals-2&result_state=7", {}, pupil, &reply), 30001);
    // The accepted result_state 2 reads back as check_result 0. The default of -1 below keeps a
    // missing field from passing as that 0.
    ASSERT_EQ(postForm(mark + "&item_md5=hw1-601-animals-2&result_state=2", {}, pupil, &reply), 0);
    vqJson marked;
    ASSERT_EQ(get("/hw2/list_view_hw_stu_item.ashx" + who, pupil, &marked), 0);
    EXPECT_EQ(marked.getArray("item_array")->back()->getObject()->getInt("check_result", -1), 0);

    // The pupil himself and another pupil's parent are tried before the right parent, while the
    // homework is still unconfirmed.
    EXPECT_EQ(get("/hw2/approve_hw.ashx" + who, pupil, &reply), 30001);
    EXPECT_EQ(get("/hw2/approve_hw.ashx" + who, signIn("parent03", "parent123"), &reply), 30001);
    ASSERT_EQ(get("/hw2/approve_hw.ashx" + who, signIn("parent02", "parent123"), &reply), 0);
    vqJson list;
    ASSERT_EQ(get("/hw2/list_hw.ashx?page=1&page_size=20", pupil, &list), 0);
    // This pupil has a single homework in his list, so the first row is the one handed in.
    vqJson* row = list.getArray("hw_array")->front()->getObject();
    EXPECT_GT(row->getInt64("time_submit", 0), 0);
    EXPECT_GT(row->getInt64("time_approve", 0), 0);
    // No request above sets the reading time by name, yet it must be filled in by now.
    EXPECT_GT(row->getInt64("time_read", 0), 0);
}

TEST_F(DemoHomeworkV1Routes, PagesAreBounded) {
    const httplib::Headers pupil = signIn("pupil02", "pupil123");
    vqJson reply;
    // Zero, text and a negative size must each be refused; which code they get is left open.
    for (const char* query : {"page=0&page_size=20", "page=x&page_size=20", "page=1&page_size=-3"})
        EXPECT_NE(get(std::string("/hw2/list_hw.ashx?") + query, pupil, &reply), 0) << query;
    // A size past the largest is cut to it.
    EXPECT_EQ(get("/hw2/list_hw.ashx?page=1&page_size=100000", pupil, &reply), 0);
}

}  // namespace
