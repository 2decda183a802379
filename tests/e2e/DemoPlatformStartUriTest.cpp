#include "app/start/vqCommandLine.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoStartUriFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A pupil is started with a login URI and signs in through the login screen against the demo platform; a
// later URI for another pupil asks before switching.
class DemoPlatformStartUri : public DemoStartUriFixture {
protected:
    DemoPlatformStartUri() : DemoStartUriFixture("vqstudent") {}
    int switchQuestions() {
        const std::vector<std::string> texts = dialogs.boxTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), "@msg_starturi_switch_user"));
    }
};

TEST_F(DemoPlatformStartUri, APupilStartedWithALoginUriSignsInAndAnotherPupilsUriAsksFirst) {
    ASSERT_TRUE(platform.started());
    vqSetLaunchText("vqstudent://lobby?action=login&_loginName_=pupil02&_authCode_=demo-code-pupil02");
    runToFirstScreen(app);
    ASSERT_TRUE(signedInAs("pupil02"));
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 2002);
    EXPECT_EQ(codeUsed("demo-code-pupil02"), "1") << "the code signs in once";
    EXPECT_EQ(app.GetSessionValue(),
              platform.db().selectOne("SELECT token FROM sessions WHERE user_id = 2002", {}, "none"));
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "");

    // A link for another pupil: nothing changes until the signed-in pupil agrees.
    app.GetStartUris().SetStartUri(
        "vqstudent://lobby?action=login&_loginName_=pupil07&_authCode_=demo-code-pupil07",
        vqUriSource::Outside);
    harness.steps(3);
    ASSERT_EQ(switchQuestions(), 1);
    EXPECT_STREQ(app.GetLoginName(), "pupil02");
    EXPECT_EQ(codeUsed("demo-code-pupil07"), "0");

    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(signedInAs("pupil07"));
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 2007);
    EXPECT_EQ(codeUsed("demo-code-pupil07"), "1");
    EXPECT_EQ(switchQuestions(), 1);
}

}  // namespace
