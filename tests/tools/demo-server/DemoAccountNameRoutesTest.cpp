/*
 * Tests over HTTP who may change a display name and which login names are accepted, on a demo
 * platform started anew for each test. Each case posts one name as a signed-in user; a result of 0
 * means it was taken, and the outcome is then checked in the database or by a new sign-in.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Teachers rename themselves within the name's length; pupils and parents never.
TEST(DemoAccountNameRoutes, OnlyStaffRenameThemselves) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("teacher.sun", "teach123"));
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil05", "pupil123"));
    // The refused teacher names are one character, eleven characters and bytes that are not valid
    // UTF-8. The nine-byte name is accepted, as length is counted in characters.
    struct Case {
        vqtest::DemoPlatformUser* who;
        const char* name;
        bool taken;
    } cases[] = {
        {&pupil, "Newname", false},         {&teacher, "X", false},
        {&teacher, "Elevenchars", false},   {&teacher, "\xff\xfe", false},
        {&teacher, "\xe5\xad\x99\xe8\x80\x81\xe5\xb8\x88", true}, {&teacher, "Sunny", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.taken, c.who->post("/rest/userinfo/rename.ashx", {{"uname", c.name}}) == 0);
    }
    // The accepted names are posted in order, so the last one remains. The row is found by its
    // login name, which a rename leaves alone.
    EXPECT_EQ("Sunny", platform.db().selectOne("SELECT name FROM users WHERE login_name = 'teacher.sun'", {}, ""));
}

// A login name is the account's own: a pupil's keeps the rule, and nobody takes one another account holds.
TEST(DemoAccountNameRoutes, ALoginNameIsTakenOnlyWhenFreeAndValid) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil06", "pupil123"));
    // Refused are another pupil's login name in capitals, a leading digit, a hyphen and a name of
    // four characters. The valid name comes last, so the refusals are tried on the unchanged
    // account.
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"PUPIL07", false}, {"9pupil", false}, {"pu-pil", false}, {"abcd", false},
                 {"pip_the_6th", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.taken, pupil.post("/rest/account/setlgname.ashx", {{"login_name", c.name}}) == 0);
    }
    // A new client has no session yet, so this sign-in depends on the stored name and the
    // unchanged password.
    vqtest::DemoPlatformUser renamed(platform.baseUrl());
    EXPECT_TRUE(renamed.signIn("pip_the_6th", "pupil123"));
}

}  // namespace
