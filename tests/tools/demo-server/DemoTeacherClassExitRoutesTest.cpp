#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

namespace {

// A teacher leaves a class he teaches and does not head; the head teacher, a class he does not teach and
// another user's attempt leave the classes as they are.
TEST(DemoTeacherClassExitRoutes, OnlyATeacherWhoDoesNotHeadTheClassLeavesIt) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser head(platform.baseUrl());
    ASSERT_TRUE(head.signIn("teacher.wang", "teach123"));
    vqtest::DemoPlatformUser zhao(platform.baseUrl());
    ASSERT_TRUE(zhao.signIn("teacher.zhao", "teach123"));
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    struct Case {
        vqtest::DemoPlatformUser* who;
        const char* czid;
        bool left;
    } cases[] = {
        {&head, "601", false}, {&zhao, "603", false}, {&pupil, "601", false}, {&zhao, "x", false}, {&zhao, "602", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.czid);
        EXPECT_EQ(c.left, c.who->post("/rest/zone/teacharExitCls.ashx", {{"czid", c.czid}}) == 0);
    }
    const char* teaching = "SELECT COUNT(*) FROM teaching WHERE teacher_id = ? AND class_id = ?";
    EXPECT_EQ("0", platform.db().selectOne(teaching, {int64_t{1003}, int64_t{602}}, ""));
    EXPECT_EQ("1", platform.db().selectOne(teaching, {int64_t{1003}, int64_t{601}}, ""));
    EXPECT_NE("0", platform.db().selectOne(teaching, {int64_t{1001}, int64_t{601}}, ""));
}

}  // namespace
