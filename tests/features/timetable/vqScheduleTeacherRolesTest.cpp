/*
 * Asks a fake HTTP server for a teacher's class list and checks the role map, the status given to
 * the asker and the waiting box. The fixture signs a teacher in before it creates the requester.
 * Answers land in the asker's log, and a test steps the harness until that log grows or the
 * request is over.
 */
#include "features/timetable/screen/vqScheduleTeacherRoles.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class Asker : public cocos2d::CCObject {
public:
    void OnAnswer(int status, void*) { log->push_back(status); }
    // Shared, so that a test can still read the log after the asker itself is released.
    std::shared_ptr<std::vector<int>> log = std::make_shared<std::vector<int>>();
};

class TeacherRoles : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601, 501));
        roles = vqScheduleTeacherRoles::create();
        roles->retain();
    }
    ~TeacherRoles() override {
        CC_SAFE_RELEASE(roles);
        // The asker comes from new, so the fixture holds its first reference and gives it back
        // here.
        asker->release();
    }
    SEL_ScheduleCallback answer() { return schedule_selector_reply(Asker::OnAnswer); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    Asker* asker = new Asker();
    vqScheduleTeacherRoles* roles = nullptr;
};

TEST_F(TeacherRoles, TheListGivesEachClassItsRoleAndAFailureNone) {
    // In the first body zone 601 comes twice and keeps its first role, 40. Zones 0 and -4, the
    // bare 7 and the class_info that is no object give no entry, while 603 without teacher_info
    // gets role 0. A refusal, unreadable text and an HTTP error all reach the asker as 400.
    struct Case {
        int httpStatus;
        const char* body;
        int status;
        std::map<int, int> roles;
    } cases[] = {
        {200,
         R"({"result":0,"data":{"classes":[{"class_info":{"zone_id":601},"teacher_info":{"role":40}},
            {"class_info":{"zone_id":602},"teacher_info":{"role":8}},{"class_info":{"zone_id":601},
            "teacher_info":{"role":1}},{"class_info":{"zone_id":0},"teacher_info":{"role":8}},
            {"class_info":{"zone_id":-4},"teacher_info":{"role":8}},{"class_info":{"zone_id":603}},7,
            {"class_info":5}]}})",
         200,
         {{601, 40}, {602, 8}, {603, 0}}},
        {200, R"({"result":0,"data":{"classes":{"class_info":{"zone_id":601}}}})", 200, {}},
        {200, R"({"result":2,"msg":"No such teacher"})", 400, {}},
        {200, "not json", 400, {}},
        {500, R"({"result":0})", 400, {}},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        server.on("POST", "/platform/class/getteacherclasslistv2", vqtest::jsonReply(c.body, c.httpStatus));
        // A leftover entry, so that an expected empty map also proves the old roles were dropped.
        roles->roles = {{999, 1}};
        ASSERT_TRUE(roles->Request(1001, asker, answer()));
        EXPECT_TRUE(dialogs.waitingShown);
        ASSERT_TRUE(harness.stepUntil([&] { return asker->log->size() > count; })) << c.body;
        ++count;
        EXPECT_EQ(asker->log->back(), c.status) << c.body;
        EXPECT_EQ(roles->roles, c.roles) << c.body;
        EXPECT_FALSE(dialogs.waitingShown) << c.body;
    }
    const vqtest::RecordedRequest sent = server.requestsTo("/platform/class/getteacherclasslistv2").back();
    EXPECT_EQ(sent.form, (vqtest::NameValues{{"user_id", "1001"}}));
    EXPECT_FALSE(dialogs.boxes.empty()) << "a failure is told";
}

TEST_F(TeacherRoles, AClosedScreenHearsNothing) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0,"data":{"classes":[]}})");
    held.holdUntilReleased = true;
    server.on("POST", "/platform/class/getteacherclasslistv2", held);
    ASSERT_TRUE(roles->Request(1001, asker, answer()));
    EXPECT_FALSE(roles->Request(1001, asker, answer())) << "one list at a time";
    ASSERT_TRUE(server.waitForRequests(1));
    const std::shared_ptr<std::vector<int>> heard = asker->log;
    asker->release();
    // The destructor releases whatever asker points to, so a new one takes the place of the
    // released one.
    asker = new Asker();
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !roles->IsAsking(); }));
    EXPECT_TRUE(heard->empty());
}

}  // namespace
