#include "app/session/vqSessionUser.h"

#include "app/session/CUserLoginInfo.h"
#include "testing/TestAppBase.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using SessionUser = vqtest::ZoneTestFixture;
using vqtest::zone;
using Classes = std::vector<vqSessionUserServices::ClassZone>;

TEST_F(SessionUser, AnswersTheSignedInUserAndOnlyTheClassZonesOfTheList) {
    writeCache(userId, {zone(5, 103), zone(7, 201), zone(8, 202), zone(9, 201), zone(10, 101)});
    ASSERT_TRUE(zones->LoadZoneListFromCache(false));
    vqtest::TestAppBase app;
    vqSessionUser user(*zones);
    EXPECT_EQ(user.GetUserId(), 0);
    EXPECT_EQ(user.GetUserType(), 0);
    EXPECT_EQ(user.GetClassZones(), Classes{}) << "nobody is signed in";

    auto* info = new CUserLoginInfo();
    info->m_nUserID = userId;
    info->m_nUserType = 3;
    app.SetLoginUserInfo(info);
    EXPECT_EQ(user.GetUserId(), userId);
    EXPECT_EQ(user.GetUserType(), 3);
    EXPECT_EQ(user.GetClassZones(), (Classes{{7, "Z7"}, {9, "Z9"}}));
}

}  // namespace
