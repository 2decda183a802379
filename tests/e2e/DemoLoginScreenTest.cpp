#include "app/AppDelegateBase.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "features/login/CNewLoginScene.h"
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
#include <string>

namespace {

class StudentApp : public vqtest::TestAppBase {
public:
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqstudent" : nullptr; }
    bool ShowMainScene() override {
        ++homePages;
        return AppDelegateBase::ShowMainScene();
    }
    int homePages = 0;
};

// The client starts on the real login screen against the demo platform and a user signs in by typing.
class DemoLoginScreen : public vqtest::AppTestFixture {
protected:
    DemoLoginScreen() {
        platform.pointClientAt(harness.home().dataRoot(), vqtest::kTestAppDataFolder);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoLoginScreen() override { cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot); }

    CNewLoginScene* startOnLoginScreen() {
        EXPECT_TRUE(platform.started());
        runToFirstScreen(app);
        EXPECT_TRUE(harness.stepUntil([] { return CNewLoginScene::Current() != nullptr; }));
        return CNewLoginScene::Current();
    }
    void tap(cocos2d::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const cocos2d::CCSize& size = widget->getContentSize();
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void type(cocos2d::ui::Widget* field, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tap(field));
        harness.typeText(text);
        harness.step();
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

TEST_F(DemoLoginScreen, ATeacherTypesAccountAndPasswordAndReachesTheHomePageWithZonesAndPolicies) {
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    tap(screen->GetWidget(nullptr, "CheckBox_11"));
    type(screen->GetWidgetIn("mos01", "dengl01", "User-Name"), "teacher.li");
    type(screen->GetWidgetIn("mos01", "dengl01", "Password"), "teach123");
    tap(screen->GetWidget("mos01", "landing"));

    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; })) << dialogs.boxTexts().size();
    ASSERT_TRUE(app.IsLoggedIn());
    EXPECT_STREQ(app.GetLoginName(), "teacher.li");
    for (const char* cache : {"zonelist.json", "friendlist.json", "metapolicy.json", "policy.json"})
        EXPECT_TRUE(vq_file_exists((app.GetUserShareDir() + cache).c_str())) << cache;
    EXPECT_EQ(app.GetSavedUserName(0), "teacher.li");
    EXPECT_EQ(app.GetSavedPassword(0), "teach123");
}

TEST_F(DemoLoginScreen, AWrongPasswordLeavesTheScreenUsableForTheRightOne) {
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    tap(screen->GetWidget(nullptr, "CheckBox_11"));
    type(screen->GetWidgetIn("mos01", "dengl01", "User-Name"), "pupil01");
    type(screen->GetWidgetIn("mos01", "dengl01", "Password"), "wrong");
    tap(screen->GetWidget("mos01", "landing"));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); }));
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_EQ(app.homePages, 0);
    ASSERT_FALSE(dialogs.boxes.empty());
}

}  // namespace
