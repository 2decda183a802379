#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A signed-in user gets the platform's rating and report pages on this server; nobody else gets any.
TEST(DemoAccessReportRoutes, TheLinksGoToSignedInUsersOnly) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil02", "pupil123"));
    vqJson reply;
    ASSERT_EQ(0, pupil.get("/connect/access/report", &reply));
    EXPECT_EQ(platform.baseUrl() + "/connect/access/evaluate.html?from=client", reply.getString("evaluate", ""));
    EXPECT_EQ(platform.baseUrl() + "/connect/access/report.html?from=client", reply.getString("report", ""));
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    vqJson refused;
    EXPECT_NE(0, stranger.get("/connect/access/report", &refused));
}

}  // namespace
