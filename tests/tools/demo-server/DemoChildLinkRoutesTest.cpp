/*
 * Drives the child-link routes of a demo platform over HTTP as three signed-in users: a parent who
 * becomes linked to pupil08, a second parent who never is, and the pupil. The steps share one
 * platform and build on each other. The link made by the one accepted bind is what lets the later
 * password reset and unlink succeed, so their order matters.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A parent lists, links with the pupil's password, resets and unlinks only the parent's own children.
TEST(DemoChildLinkRoutes, AParentActsOnlyOnTheOwnChildren) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser parent(platform.baseUrl());
    ASSERT_TRUE(parent.signIn("parent04", "parent123"));
    vqtest::DemoPlatformUser other(platform.baseUrl());
    ASSERT_TRUE(other.signIn("parent05", "parent123"));
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil08", "pupil123"));

    vqJson list;
    // The listing is expected to answer 1 both before and after the link, while bind, reset and
    // unlink answer 0 when they take effect.
    EXPECT_EQ(1, parent.post("/rest/clsinvitation/getChildInfByParId.ashx", {{"action", "getchildbypid"}}, &list));
    const std::string sent = demo::DemoPasswords::AsSent("pupil123");
    const std::string wrong = demo::DemoPasswords::AsSent("nope123");
    // Rows run in order, and linked says whether that very call makes the link. The first four
    // each spoil one thing: the caller, the password, the role or the kind of account. The last
    // repeats the accepted row and must fail because the link then exists.
    struct Case {
        vqtest::DemoPlatformUser* who;
        const char* login;
        std::string password;
        const char* role;
        bool linked;
    } binds[] = {
        {&pupil, "pupil09", sent, "1", false},
        {&parent, "pupil08", wrong, "1", false},
        {&parent, "pupil08", sent, "8", false},
        {&parent, "teacher.wang", demo::DemoPasswords::AsSent("teach123"), "1", false},
        {&parent, "pupil08", sent, "3", true},
        {&parent, "pupil08", sent, "3", false},
    };
    for (const Case& c : binds) {
        SCOPED_TRACE(c.login);
        EXPECT_EQ(c.linked, c.who->post("/api/bindchild.ashx", {{"action", "bind"}, {"login_name", c.login},
                                                                 {"password", c.password}, {"parent_role", c.role}}) == 0);
    }
    vqJson after;
    ASSERT_EQ(1, parent.post("/rest/clsinvitation/getChildInfByParId.ashx", {{"action", "getchildbypid"}}, &after));
    bool listed = false;
    for (vqJsonNode* node : *after.getArray("data"))
        listed = listed || node->getObject()->getString("user_loginname", "") == std::string("pupil08");
    EXPECT_TRUE(listed);

    // The uid 2008 is pupil08. Both refused resets come first, so the password changes only with
    // the third call; "short" is turned down even for the linked parent.
    EXPECT_NE(0, other.post("/rest/account/presetpwd.ashx", {{"uid", "2008"}, {"pwd", "fresh99"}}));
    EXPECT_NE(0, parent.post("/rest/account/presetpwd.ashx", {{"uid", "2008"}, {"pwd", "short"}}));
    ASSERT_EQ(0, parent.post("/rest/account/presetpwd.ashx", {{"uid", "2008"}, {"pwd", "fresh99"}}));
    vqtest::DemoPlatformUser again(platform.baseUrl());
    EXPECT_TRUE(again.signIn("pupil08", "fresh99"));

    // The other parent tries while the link still stands, so this refusal cannot come from the
    // child having no link.
    EXPECT_NE(0, other.post("/rest/relation/unbind.ashx", {{"uid", "2008"}}));
    ASSERT_EQ(0, parent.post("/rest/relation/unbind.ashx", {{"uid", "2008"}}));
    EXPECT_NE(0, parent.post("/rest/relation/unbind.ashx", {{"uid", "2008"}})) << "no longer linked";
}

}  // namespace
