/*
 * Reads the certification state as teachers, a pupil, a parent and someone not signed in, and
 * checks both the result code and whether a record comes back.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A teacher reads the state of the own certification; pupils and parents have none to read.
TEST(DemoTeacherCertificationRoutes, EachTeacherReadsOnlyTheOwnState) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    struct Case {
        const char* login;
        const char* password;
        int result;
        int status;  // -1: no record in the reply
    } const cases[] = {
        {"teacher.wang", "teach123", 0, 2},
        {"teacher.li", "teach123", 0, -1},
        {"pupil01", "pupil123", 10301, -1},
        {"parent01", "parent123", 10301, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        // Each case gets a new user object, so no session carries over from the login before.
        vqtest::DemoPlatformUser user(platform.baseUrl());
        ASSERT_TRUE(user.signIn(c.login, c.password));
        vqJson reply;
        EXPECT_EQ(c.result, user.post("/platform/teacherauth/getteacherauthinfo", {}, &reply));
        vqJson* data = reply.getObject("data", false);
        vqJson* info = data ? data->getObject("auth_info", false) : nullptr;
        // Three outcomes stay apart: the status itself, -1 for no record, and -2 for a record
        // without a status. teacher.li thus succeeds with result 0 and still has no record.
        EXPECT_EQ(c.status, info ? info->getInt("auth_status", -2) : -1);
    }
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    vqJson refused;
    EXPECT_NE(0, stranger.post("/platform/teacherauth/getteacherauthinfo", {}, &refused)) << "not signed in";
}

}  // namespace
