/*
 * Checks over HTTP how opening and handing in homework changes what pupils, parents and teachers
 * can see of it. Each test first acts as a pupil, by opening homework 9001 or by submitting
 * answers, and then reads the outcome back through other routes and other logins. The reads depend
 * on those first requests, so the order of steps inside a test matters. Refusals are checked
 * beside the successes, mostly against the result constants of the demo server.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoHomeworkAnswerRoutes : public vqtest::DemoHttpFixture {
protected:
    // A null object or a missing key gives an empty list, so a reply without data fails the
    // comparison and is not dereferenced.
    static std::vector<int> Ints(vqJson* object, const char* key) {
        std::vector<int> values;
        if (object)
            object->getIntVector(key, &values);
        return values;
    }
    // The parameters go in the query and the form stays empty. The reply is dropped, as callers
    // need just the result code.
    int open(const httplib::Headers& session, const std::string& query) {
        vqJson reply;
        return postForm("/hw3/rest/student/openhw?" + query, {}, session, &reply);
    }
};

// 2002 and 2003 are not opened here, so their readings are already in the data. Pupil 2001 opens
// last and comes third, and once only, although the homework was opened twice.
TEST_F(DemoHomeworkAnswerRoutes, OpeningsMakeTheFirstReadersAndShowInTheLinkedHomework) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    EXPECT_EQ(open(ada, "hwid=9001&classid=601&uid=2001"), 0);
    EXPECT_EQ(open(ada, "hwid=9001&classid=601&uid=2001"), 0) << "a second opening keeps the first";
    EXPECT_NE(open(ada, "hwid=9001&classid=601&uid=2002"), 0) << "another pupil's opening";
    // pupil16 asks with their own id and class, so the refusal can come only from the homework not
    // being given to that class.
    EXPECT_NE(open(signIn("pupil16", "pupil123"), "hwid=9001&classid=602&uid=2016"), 0) << "not given to 602";

    vqJson reply;
    ASSERT_EQ(get("/hw3/rest/hw/gettop5?hwid=9001&classid=601", signIn("parent02", "parent123"), &reply), 0);
    EXPECT_EQ(Ints(reply.getObject("data", false), "readtop5"), (std::vector<int>{2002, 2003, 2001}));
    EXPECT_NE(get("/hw3/rest/hw/gettop5?hwid=9001&classid=601", signIn("teacher.li", "teach123"), &reply), 0)
        << "a teacher of another class";

    // The read state of 1 follows from the opening above. The submit state must be 0 and is read
    // with a default of 1, so a missing field fails as well.
    ASSERT_EQ(get("/hw3/rest/student/stuhw?hw_id=9001", ada, &reply), 0);
    vqJson* data = reply.getObject("data", false);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->getString("hw_id", ""), "9001");
    EXPECT_EQ(data->getInt("hw_type", 0), 4);
    EXPECT_EQ(data->getInt("readestate", 0), 1);
    EXPECT_EQ(data->getInt("submitstate", 1), 0);
    ASSERT_NE(data->getArray("item_array"), nullptr);
    EXPECT_EQ(data->getArray("item_array")->size(), 1u);
    // An unknown id, letters, a trailing quote (%27) and an empty id all give the not-found
    // result. So does a real homework asked for by a pupil of another class, which means the code
    // does not reveal that it exists.
    for (const char* bad : {"hw_id=9999", "hw_id=abc", "hw_id=9001%27", "hw_id="})
        EXPECT_EQ(get(std::string("/hw3/rest/student/stuhw?") + bad, ada, &reply), demo::kResultNotFound)
            << bad;
    EXPECT_EQ(get("/hw3/rest/student/stuhw?hw_id=9001", signIn("pupil16", "pupil123"), &reply),
              demo::kResultNotFound)
        << "a pupil of another class";
}

// The work of 2001 is handed in first, since the cases that expect one work count on it. The
// answers travel as JSON text in a form field, and "answer_body" is itself a string holding JSON.
TEST_F(DemoHomeworkAnswerRoutes, WorksAreSeenByTheClassAndOnePupilsByThemTheirParentAndTeachers) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    vqJson reply;
    ASSERT_EQ(
        postForm("/hw3/rest/student/SubmitHw",
                 {{"hwid", "9001"},
                  {"classid", "601"},
                  {"uid", "2001"},
                  {"answers",
                   R"([{"subid":9001,"answer_items":[{"item_id":90011,"answer_body":"{\"list\":[]}"}]}])"}},
                 ada, &reply),
        0);
    struct Case {
        const char* name;
        const char* login;
        const char* password;
        const char* query;
        int works;  // -1: refused
    };
    // stu=0 asks for the works of the whole class, another value for those of one pupil. A
    // classmate may see the first but not the second, even though both would show the same single
    // work. Homework 9002 has no work by 2001, and that is an empty list, not a refusal.
    const Case cases[] = {
        {"a classmate, all works", "pupil02", "pupil123", "hwid=9001&classid=601&stu=0", 1},
        {"the pupil", "pupil01", "pupil123", "hwid=9001&classid=601&stu=2001", 1},
        {"the pupil's parent", "parent01", "parent123", "hwid=9001&classid=601&stu=2001", 1},
        {"a teacher of the class", "teacher.wang", "teach123", "hwid=9001&classid=601&stu=2001", 1},
        {"a classmate, one pupil's", "pupil02", "pupil123", "hwid=9001&classid=601&stu=2001", -1},
        {"another class", "pupil16", "pupil123", "hwid=9001&classid=601&stu=0", -1},
        {"a class not given it", "pupil16", "pupil123", "hwid=9001&classid=602&stu=0", -1},
        {"a pupil without work", "pupil01", "pupil123", "hwid=9002&classid=601&stu=2001", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = get(std::string("/hw3/rest/hw/list_view_hw_stu_item?") + c.query,
                               signIn(c.login, c.password), &reply);
        // A refused case ends here, as there is no work to look at.
        if (c.works < 0) {
            EXPECT_EQ(result, demo::kResultNotAllowed);
            continue;
        }
        ASSERT_EQ(result, 0);
        std::vector<vqJsonNode*>* works = reply.getObject("data", false)->getArray("stu_submit");
        ASSERT_NE(works, nullptr);
        ASSERT_EQ(works->size(), static_cast<size_t>(c.works));
        // An empty list has no front element, so the checks below must not run for it.
        if (c.works == 0)
            continue;
        vqJson* work = works->front()->getObject();
        EXPECT_EQ(work->getInt("user_id", 0), 2001);
        std::vector<vqJsonNode*>* info = work->getArray("info");
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->size(), 1u);
        EXPECT_EQ(info->front()->getObject()->getInt("item_id", 0), 90011);
        EXPECT_EQ(info->front()->getObject()->getInt("class_id", 0), 601);
        // The body comes back exactly as handed in, as a string and not as a parsed object.
        EXPECT_STREQ(info->front()->getObject()->getString("answer_body", ""), "{\"list\":[]}");
    }
}

}  // namespace
