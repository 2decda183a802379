#pragma once

#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace vqtest {

// The seeded users of a started demo platform, each signed in on its first use with the seed's password for
// its kind of account.
class DemoPlatformUsers {
public:
    explicit DemoPlatformUsers(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

    // The user, signed in; a sign-in that fails is a failure of the test.
    DemoPlatformUser& as(const std::string& login) {
        std::unique_ptr<DemoPlatformUser>& user = users_[login];
        if (!user) {
            user = std::make_unique<DemoPlatformUser>(baseUrl_);
            EXPECT_TRUE(user->signIn(login, SeedPassword(login))) << login;
        }
        return *user;
    }
    static const char* SeedPassword(const std::string& login) {
        if (login.rfind("teacher", 0) == 0)
            return "teach123";
        if (login.rfind("parent", 0) == 0)
            return "parent123";
        if (login.rfind("bureau", 0) == 0)
            return "bureau123";
        return login == "easy.pass" ? "123456" : "pupil123";
    }

private:
    std::string baseUrl_;
    std::map<std::string, std::unique_ptr<DemoPlatformUser>> users_;
};

}  // namespace vqtest
