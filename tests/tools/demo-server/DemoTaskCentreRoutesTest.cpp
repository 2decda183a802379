/*
 * Walks one pupil through the task centre: reading task states, collecting a reward and moving
 * another task on, then compares with a second pupil. All of it runs on one database, so each
 * request sees what the earlier ones changed.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>
#include <vector>

namespace {

class DemoTaskCentreRoutes : public vqtest::DemoHttpFixture {
protected:
    int ask(const std::string& query, vqJson* reply) {
        // Signs in on the first call and keeps the session, so later calls skip the sign-in; it
        // always belongs to pupil01. Another user needs a session of his own, passed to get
        // directly.
        if (session.empty())
            session = signIn("pupil01", "pupil123");
        return get("/task/route.ashx?" + query, session, reply);
    }
    httplib::Headers session;
};

// Each user's own states; a task without one is still to do; a reward is collected once, into the assets.
TEST_F(DemoTaskCentreRoutes, StatesAreTheUsersOwnAndARewardIsCollectedOnce) {
    vqJson tasks;
    ASSERT_EQ(ask("method=GetTask", &tasks), 0);
    std::vector<vqJsonNode*>* list = tasks.getArray("data");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->at(0)->getObject()->getInt("status", -1), 100);
    EXPECT_EQ(list->at(1)->getObject()->getInt("status", -1), 0);
    const std::string before =
        platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 2001 AND currency_id = 3", {});
    // Order matters: task 301 is collected by its first request, and the identical second one must
    // fail.
    struct Case {
        const char* query;
        bool ok;
    } cases[] = {
        {"method=TaskComplete&task_id=302", false},  // not finished
        {"method=TaskComplete&task_id=301", true},
        {"method=TaskComplete&task_id=301", false},  // once
        {"method=TaskComplete&task_id=999", false},
        {"method=TaskComplete&task_id=abc", false},
        {"method=Other&task_id=301", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        vqJson reply;
        EXPECT_EQ(ask(c.query, &reply) == 0, c.ok);
        if (c.ok) {
            EXPECT_EQ(reply.getInt("data", 0), 301);
        }
    }
    // Two requests for task 301 were sent, yet the amount grows by 10 and not by 20.
    EXPECT_EQ(std::stoi(platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 2001 AND currency_id = 3", {})),
              std::stoi(before) + 10);
    vqJson loop;
    ASSERT_EQ(ask("method=TaskLoop&task_id=302", &loop), 0);
    EXPECT_EQ(loop.getObject("data", false)->getInt("status", -1), 1);
    vqJson other;
    ASSERT_EQ(get("/task/route.ashx?method=GetTask", signIn("pupil02", "pupil123"), &other), 0);
    EXPECT_EQ(other.getArray("data")->at(0)->getObject()->getInt("status", -1), 0) << "another pupil's own state";
}

}  // namespace
