#include "app/home/vqHomePageScene.h"
#include "app/home/vqQRLoginScene.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/CAppInfo.h"
#include "app/shell/vqAppEntry.h"
#include "app/shell/vqAppList.h"
#include "app/shell/vqShellObject.h"
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/scene/vqWidgetControlServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string TextOf(CLCBase* parent, const char* name) {
    auto* text = dynamic_cast<CLCText*>(parent ? parent->FindByName(name) : nullptr);
    return text ? text->GetDisplayText() : "(none)";
}

// The shell against the demo platform with the widget library and the program's resources.
class DemoHomePage : public vqtest::DemoPlatformShell {
protected:
    DemoHomePage() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }

    vqHomePageScene* homePage() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<vqHomePageScene*>(static_cast<cocos2d::CCNode*>(scene->getUserData()))
                     : nullptr;
    }

    // The names on the grid's tiles, in their order.
    static std::vector<std::string> tileNames(vqHomePageScene* page) {
        std::vector<std::string> names;
        cocos2d::CCArray* tiles = page->GetGridContainer()->getChildren();
        for (unsigned i = 0; tiles && i < tiles->count(); ++i)
            names.push_back(TextOf(CLCBase::AsControl(static_cast<cocos2d::CCNode*>(tiles->objectAtIndex(i))),
                                   "Label_name"));
        return names;
    }

    // Taps the middle of the app's tile where it is on the screen.
    bool tapTile(vqHomePageScene* page, int appId) {
        cocos2d::CCArray* tiles = page->GetGridContainer()->getChildren();
        for (unsigned i = 0; tiles && i < tiles->count(); ++i) {
            auto* tile = static_cast<cocos2d::CCNode*>(tiles->objectAtIndex(i));
            if (reinterpret_cast<intptr_t>(tile->getUserData()) != appId)
                continue;
            const cocos2d::CCSize size = tile->getContentSize();
            harness.tap(tile->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
            harness.steps(3);
            return true;
        }
        return false;
    }

    vqWidgetControlServices controls;
    vqtest::ScopedService<vqControlServices> controlsRegistered{controls};
    vqAppEntryRegistration qrLoginEntry{vqQRLoginScene::kAppId,
                                        [](const vqAppEntry& entry) { return vqQRLoginScene::scene(entry.params); }};
};

// A pupil signs in and lands on the home page: the card with the pupil's name and level, the grid of the
// pupil's apps ending in the all-apps tile, and the school's news, ten articles to a page until the column
// runs out. A tile of an app the platform keeps closed shows the platform's note; another opens its app.
TEST_F(DemoHomePage, APupilLandsOnTheHomePageWithCardGridAndNews) {
    installTextTables(R"({"RscStrings":{"home_allapps":"All apps"},
                          "MsgStrings":{"app_temp_notsupported":"%s is not available here."}})");
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    vqHomePageScene* page = homePage();
    ASSERT_NE(page, nullptr);

    CListView* list = page->GetListView()->listView;
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetNewsPage() == 1; }));
    // The card, the pupil's panel, the grid and its gap, then the first ten articles.
    EXPECT_EQ(list->GetCellCount(), 4 + 10);
    EXPECT_EQ(TextOf(CLCBase::AsControl(list->GetNodeAt(1)), "_UserNickName"),
              platform.db().selectOne("SELECT name FROM users WHERE login_name = 'pupil01'", {}));
    EXPECT_EQ(TextOf(CLCBase::AsControl(list->GetNodeAt(1)), "sign_number"), "-");

    std::vector<std::string> expected;
    for (CAppInfo* info : shell.GetAppList().GetApps())
        expected.push_back(info->m_strName);
    expected.push_back("All apps");
    EXPECT_EQ(tileNames(page), expected);

    page->LoadNextNewsPage();
    ASSERT_TRUE(harness.stepUntil([&] { return !page->IsNewsLoading(); }));
    EXPECT_EQ(page->GetNewsPage(), 2);
    EXPECT_EQ(list->GetCellCount(), 4 + 12);
    page->LoadNextNewsPage();
    ASSERT_TRUE(harness.stepUntil([&] { return !page->IsNewsLoading(); }));
    EXPECT_EQ(page->GetNewsPage(), 2) << "the column has no third page";
    EXPECT_EQ(list->GetCellCount(), 4 + 12 + 1) << "the end spacer follows the last article";

    // A tap on a tile asks the platform first: the closed app shows the platform's note with its name.
    ASSERT_TRUE(tapTile(page, 1093));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Blogs are closed during the exam week."});
    EXPECT_EQ(platformServices.statEvents.back(), R"(userclick {"appid":"Blogs"} 0)");

    const int depth = harness.director().getSceneStackCount();
    ASSERT_TRUE(tapTile(page, 1005));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == depth + 1; }));
    EXPECT_EQ(platformServices.statEvents.back(), R"(enterapp {"appid":"Notices"} 0)");
}

// Another device shows a login QR code; the pupil scans it with the client and confirms on the
// confirmation scene: the platform signs that device in, and the scene closes after the message.
TEST_F(DemoHomePage, APupilConfirmsAnotherDevicesLoginCode) {
    vqJson issued;
    ASSERT_TRUE(issued.parse(
        platform.router().handle({"GET", "/platform/login/reqqrcode", {}, {}, {}, ""}).body.c_str()));
    const std::string code = issued.getChildString("data", "qr_code", "");
    ASSERT_FALSE(code.empty());
    auto deviceAsks = [&] {
        vqJson state;
        state.parse(platform.router()
                        .handle({"GET", "/platform/login/reqqrcode", {{"qr_code", code}}, {}, {}, ""})
                        .body.c_str());
        return state.getInt("result", -1);
    };
    EXPECT_NE(deviceAsks(), 0);

    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    const int depth = harness.director().getSceneStackCount();
    ASSERT_TRUE(app->RunURIFrom(("vqstudent://qrlogin?qr_code=" + code).c_str(), vqUriOrigin::Scanner));
    ASSERT_EQ(harness.director().getSceneStackCount(), depth + 1);
    harness.step();
    auto* confirm = dynamic_cast<vqQRLoginScene*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(TextOf(CLCBase::AsControl(confirm->rootControl), "name"),
              platform.db().selectOne("SELECT name FROM users WHERE login_name = 'pupil01'", {}));

    CLCBase* button = CLCBase::AsControl(confirm->FindControl("bu1"));
    ASSERT_NE(button, nullptr);
    const cocos2d::CCSize size = button->getContentSize();
    harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_qrcode_login_ok"});
    EXPECT_EQ(deviceAsks(), 0) << "the device's code is confirmed";
    dialogs.press(kButtonIdOk);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
}

}  // namespace
