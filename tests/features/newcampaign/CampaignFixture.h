#pragma once

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "features/newcampaign/records/CampaignData.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vqtest {

inline std::unique_ptr<vqJson> ParsedJson(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

inline CampaignData* CampaignOf(const std::string& object) {
    return CampaignData::create(*ParsedJson(object));
}

// One application for a table of users: each case signs in another user with empty zones, powers, friends
// and school; the account's type is the user's kind, as the platform sends it.
class CampaignFixture : public SignedInScreenFixture {
protected:
    void switchTo(const SessionUser& user) {
        if (!launched_) {
            ASSERT_NO_FATAL_FAILURE(launch(app, server));
            runScene();
            launched_ = true;
        }
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        for (CFriendUserInfo* friendInfo : session.friends)
            friendInfo->release();
        session.friends.clear();
        session.powers.clear();
        session.appPowerScopes.clear();
        session.appEntries.clear();
        session.adminOrganisations = {};
        session.children = false;
        session.school = nullptr;
        session.classZoneCount = 0;
        session.globalLobbyPower = false;
        signIn(app, user);
        vqApp::GetLoginUserInfo()->m_nUserType = user.role;
    }

    FakeHttpServer server;
    TestAppBase app;

private:
    bool launched_ = false;
};

}  // namespace vqtest
