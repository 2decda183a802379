/*
 * Signs in as a teacher for each case, asks the lesson server for a meeting's members through the
 * "args" envelope, and compares the reply's code and list: 200 comes with the members, 600 with
 * none.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPath = "/live2/newlive/newlive.ashx";

// A meeting's member list on the demo's lesson server: only its creator and its members read it.
TEST(DemoLiveMemberRoutes, OnlyTheCreatorAndTheMembersListAMeetingsMembers) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    const struct {
        const char* login;
        const char* meeting;
        int code;
        std::vector<int> members;
    } cases[] = {
        {"teacher.li", "M302", 200, {1001, 1003}}, {"teacher.wang", "M302", 200, {1001, 1003}},
        {"teacher.sun", "M302", 600, {}},          {"teacher.li", "L101", 600, {}},
        {"teacher.li", "nothing", 600, {}},
    };
    for (const auto& c : cases) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        ASSERT_TRUE(user.signIn(c.login, "teach123")) << c.login;
        vqJson reply;
        // The result of the post itself is not looked at. The verdict is the envelope's "c", whose
        // default 0 matches no case, so a reply without it fails.
        user.post(kPath,
                  {{"args", std::string(R"({"m":"get_meetingmember","v":{"v1":")") + c.meeting + "\"}}"}},
                  &reply);
        EXPECT_EQ(c.code, reply.getInt("c", 0)) << c.login << " " << c.meeting;
        std::vector<int> members;
        // Without a "v" the vector stays empty, which is what the 600 cases expect.
        if (vqJson* v = reply.getObject("v", false))
            v->getIntVector("v1", &members);
        EXPECT_EQ(c.members, members) << c.login << " " << c.meeting;
    }
}

}  // namespace
