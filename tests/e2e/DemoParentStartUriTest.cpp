#include "app/AppDelegateBase.h"
#include "app/counters/CShareNotice.h"
#include "app/shell/vqParentVersionInfo.h"
#include "app/start/vqCommandLine.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqEdition.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/login/vqLoginFeature.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqLoginServices.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The parent client's own scheme; nobody trusted launched it.
class ParentApp : public vqtest::TestAppBase {
public:
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqshell" : nullptr; }
    bool IsOwnAppURI(const char* text) override { return text && std::strncmp(text, "vqshell", 7) == 0; }
    pid_t GetLaunchingParentPid() override { return 0; }
    bool ShowMainScene() override {
        cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
        return AppDelegateBase::ShowMainScene();
    }
};

// A parent started with a login URI signs in through the login screen against the demo platform, and
// checks for a newer version of the program in the platform's key-value store.
class DemoParentStartUri : public vqtest::AppTestFixture {
protected:
    DemoParentStartUri() {
        platform.pointClientAt(harness.home().dataRoot(), vqtest::kTestAppDataFolder);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoParentStartUri() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }

    const vqEdition::ScopedForTest parentEdition{Edition::Parent};
    std::string resourceRoot;
    vqtest::DemoPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqLoginFeature login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
    ParentApp app;
};

TEST_F(DemoParentStartUri, AParentSignsInWithTheCodeKeepsTheRestAndSeesANewVersionOnce) {
    ASSERT_TRUE(platform.started());
    vqSetLaunchText(
        "vqshell://lobby?action=login&_loginName_=parent01&_authCode_=demo-code-parent01"
        "&_userToken_=t-kept&page=2");
    runToFirstScreen(app);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return app.IsLoggedIn() && std::strcmp(app.GetLoginName(), "parent01") == 0; }));
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 3001);
    EXPECT_EQ(
        platform.db().selectOne("SELECT used FROM auth_codes WHERE code = 'demo-code-parent01'", {}, "none"),
        "1");
    EXPECT_EQ(app.GetPendingURI(), "vqshell://lobby?action=login&_userToken_=t-kept&page=2")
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
