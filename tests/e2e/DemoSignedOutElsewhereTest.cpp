#include "features/chat/vqChatFeature.h"
#include "tests/e2e/DemoShellFixture.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shell with the real chat service, so that the session's IM connection is the client's own.
class DemoSignedOutElsewhere : public vqtest::DemoPlatformShell {
protected:
    int64_t userId(const char* loginName) {
        return demo::DemoDatabase::toInt(platform.db().selectOne("SELECT id FROM users WHERE login_name = ?",
                                                                 {std::string(loginName)}, "0"));
    }

    vqChatFeature realChat;
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
};

// A password reset on another device ends this sign-in: the platform's IM server closes the session's
// connection with its reason, and the client signs out and tells the user why in a box.
TEST_F(DemoSignedOutElsewhere, APasswordResetElsewhereSignsTheClientOutWithItsReason) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    const int64_t teacher = userId("teacher.wang");
    demo::DemoImServer& im = platform.server().im();
    // The notice socket and the chat's own connection.
    ASSERT_TRUE(harness.stepUntil([&] { return im.loginsOf(teacher) == 2; }));
    const size_t loginScreens = loginScenes.requests.size();

    platform.server().sessions().closeOthers(teacher, "");
    ASSERT_TRUE(harness.stepUntil([&] { return !app->IsLoggedIn(); }));
    ASSERT_EQ(platformServices.boxes.size(), 1u);
    EXPECT_NE(platformServices.boxes[0].find("password of this account was changed"), std::string::npos)
        << platformServices.boxes[0];
    harness.step();
    EXPECT_EQ(loginScenes.requests.size(), loginScreens + 1) << "back on the login screen";
    EXPECT_EQ(harness.director().getRunningScene(), loginScenes.last);
}

}  // namespace
