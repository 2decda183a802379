#pragma once

#include "app/public/vqSchoolMgrRightsServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqSessionUserServices.h"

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
        user.zones.push_back({kBureau, 103});
        if (!started) {
            startSignedIn(app, server, user, texts);
            started = true;
        } else {
            signIn(app, user);
        }
        sessionUser.schoolId = kBureau;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    bool started = false;
    FixedRights rights;
    vqtest::ScopedService<vqSchoolMgrRightsServices> rightsRegistered{rights};
    vqtest::RecordingSessionUser sessionUser;
    vqtest::ScopedService<vqSessionUserServices> sessionUserRegistered{sessionUser};
};

}  // namespace bureautest
