#pragma once

#include "app/public/vqSchoolMgrRightsServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqSessionUserServices.h"

#include <string>

namespace bureautest {

constexpr int kBureau = 440106;
constexpr int kBureauUser = 1051;
constexpr int kBureauRole = 4;

// The management level the test gives the signed-in user.
class FixedRights : public vqSchoolMgrRightsServices {
public:
    int GetAccessLevel(int) override { return level; }
    int level = 1;
};

// A bureau user (role 4) of the Tianhe bureau signed in against the test's loopback platform, with the
// management level and the current bureau the test sets.
class BureauFixture : public vqtest::SignedInScreenFixture {
protected:
    void signInBureauUser(int role = kBureauRole, const char* texts = nullptr) {
        vqtest::SessionUser user{kBureauUser, role, "Ma Lin"};
        user.loginName = "bureau.ma";
        user.zones.push_back({kBureau, 103});
        if (!started) {
            launch(app, server, R"({"setting":{"LoginServer":")" + login.baseUrl() + R"("}})");
            signIn(app, user);
            if (texts)
                installTextTables(texts);
            runScene();
            started = true;
        } else {
            signIn(app, user);
        }
        sessionUser.schoolId = kBureau;
    }

    vqtest::FakeHttpServer server;
    // The login server, which sends the SMS codes.
    vqtest::FakeHttpServer login;
    vqtest::TestAppBase app;
    bool started = false;
    FixedRights rights;
    vqtest::ScopedService<vqSchoolMgrRightsServices> rightsRegistered{rights};
    vqtest::RecordingSessionUser sessionUser;
    vqtest::ScopedService<vqSessionUserServices> sessionUserRegistered{sessionUser};
};

}  // namespace bureautest
