#include "app/counters/CShareNotice.h"
#include "app/shell/vqParentVersionInfo.h"
#include "app/start/vqCommandLine.h"
#include "tests/e2e/DemoStartUriFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A parent started with a login URI signs in through the login screen against the demo platform, and
// checks for a newer version of the program in the platform's key-value store.
class DemoParentStartUri : public DemoStartUriFixture {
protected:
    DemoParentStartUri() : DemoStartUriFixture("vqshell", Edition::Parent) {}
};

TEST_F(DemoParentStartUri, AParentSignsInWithTheCodeKeepsTheRestAndSeesANewVersionOnce) {
    ASSERT_TRUE(platform.started());
    vqSetLaunchText(
        "vqshell://lobby?action=login&_loginName_=parent01&_authCode_=demo-code-parent01"
        "&_userToken_=t-kept&page=2");
    runToFirstScreen(app);
    ASSERT_TRUE(signedInAs("parent01"));
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 3001);
    EXPECT_EQ(codeUsed("demo-code-parent01"), "1");
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "vqshell://lobby?action=login&_userToken_=t-kept&page=2")
        << "the code leaves, the token and the rest stay";
    harness.steps(3);
    EXPECT_TRUE(app.IsLoggedIn()) << "what is left of the login signs nobody out";

    // The seeded version is the program's own: no badge. A newer one counts once, however often it is read.
    CShareNotice notices;
    int64_t now = 1000;
    auto* version = new vqParentVersionInfo(notices, [&now] { return now; });
    version->Check(1800);
    ASSERT_TRUE(harness.stepUntil([&] { return version->GetDeviceKind() != 0; }));
    EXPECT_EQ(notices.GetOtherCount(), 0);
    ASSERT_TRUE(
        platform.db().run("UPDATE kv SET value = ? WHERE key = 'vqApp_Version_win'",
                          {std::string(R"({"Version":900,"InstallUrl":"https://www.school.test/setup"})")}));
    for (int check = 0; check < 2; ++check) {
        now += 10;
        version->Check(0);
        ASSERT_TRUE(harness.stepUntil([&] { return version->GetVersion() == 900; }));
    }
    harness.steps(3);
    EXPECT_EQ(notices.GetOtherCount(), 1);
    EXPECT_EQ(version->GetInstallUrl(), "https://www.school.test/setup");
    app.CancelRequestsOf(version);
    version->release();
}

}  // namespace
