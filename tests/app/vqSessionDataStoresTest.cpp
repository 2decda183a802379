#include "app/zones/vqSessionDataStores.h"

#include "app/powers/vqPowers.h"
#include "app/zones/vqZoneList.h"
#include "testing/AppTestFixture.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

namespace {

using SessionDataStores = vqtest::AppTestFixture;

// The program registers the stores before any user logs in; every call then reaches a store, with or
// without a user and a server.
TEST_F(SessionDataStores, AnswerEveryCallBeforeAndAfterALogin) {
    vqtest::TestAppBase app;
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> registration(stores);
    auto callEverything = [] {
        vqSessionDataServices& services = GetSessionDataServices();
        services.ReadZoneList();
        services.LoadAppPrivileges();
        services.LoadOrganizePrivileges();
        services.RequestMetaPolicy();
        services.RequestUserPolicy();
        services.LoadMetaPolicy();
        services.LoadPolicy();
    };
    callEverything();
    auto* user = new CUserLoginInfo();
    user->m_nUserID = 7;
    user->m_nUserRole = 3;
    app.SetLoginUserInfo(user);
    callEverything();
    EXPECT_TRUE(stores.Zones().Zones().empty());
    EXPECT_EQ(stores.Powers().GetFirstPowerZone(11, false), -1);
}

}  // namespace
