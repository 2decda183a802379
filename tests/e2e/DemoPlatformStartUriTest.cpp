#include "app/AppDelegateBase.h"
#include "app/start/vqCommandLine.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/login/vqLoginFeature.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The student client's own scheme; nobody trusted launched it.
class StudentApp : public vqtest::TestAppBase {
public:
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqstudent" : nullptr; }
    bool IsOwnAppURI(const char* text) override { return text && std::strncmp(text, "vqstudent", 9) == 0; }
    pid_t GetLaunchingParentPid() override { return 0; }
    // An empty scene stands for the home page, which replaces the login screen as in the program.
    bool ShowMainScene() override {
        cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
        return AppDelegateBase::ShowMainScene();
    }
};

// A pupil is started with a login URI and signs in through the login screen against the demo platform; a
// later URI for another pupil asks before switching.
class DemoPlatformStartUri : public vqtest::AppTestFixture {
protected:
    // The login screen's layout is the shipped one.
    DemoPlatformStartUri() {
        platform.pointClientAt(harness.home().dataRoot(), vqtest::kTestAppDataFolder);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoPlatformStartUri() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }

    bool signedInAs(const char* loginName) {
        return harness.stepUntil(
            [&] { return app.IsLoggedIn() && std::strcmp(app.GetLoginName(), loginName) == 0; });
    }
    std::string codeUsed(const char* code) {
        return platform.db().selectOne("SELECT used FROM auth_codes WHERE code = ?", {std::string(code)},
                                       "none");
    }
    int switchQuestions() {
        const std::vector<std::string> texts = dialogs.boxTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), "@msg_starturi_switch_user"));
    }

    std::string resourceRoot;
    vqtest::DemoPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqLoginFeature login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
    StudentApp app;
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
    EXPECT_EQ(app.GetPendingURI(), "");

    // A link for another pupil: nothing changes until the signed-in pupil agrees.
    app.SetStartUri("vqstudent://lobby?action=login&_loginName_=pupil07&_authCode_=demo-code-pupil07",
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
