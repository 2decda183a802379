/*
 * Drives the client's real login screen end to end: taps and typed text go in through the harness,
 * requests go to a demo platform, and results are read back from the app object, the recorded
 * dialogs and the platform's database. Each test calls startOnLoginScreen first, then acts through
 * the tap and type helpers, and steps the client with stepUntil until a condition holds, because
 * replies arrive over several frames. The count of home pages in StudentApp is the usual sign that
 * a sign-in went through, so it is waited for before the account is checked. Services a test
 * replaces are registered before the screen starts.
 */
#include "app/AppDelegateBase.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "base/vqDigest.h"
#include "base/vqUrl.h"
#include "engine/core/ui/Button.h"
#include "features/login/signin/CNewLoginScene.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "features/login/vqLoginFeature.h"
#include "features/login/signin/vqQrLoginPanel.h"
#include "features/login/signin/vqSelectAccount.h"
#include "ui/widgets/base/CLCBase.h"
#include "features/login/signin/vqVerifyCodeScene.h"
#include "features/login/signin/vqWeakPasswordLayer.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/CURI.h"
#include "runtime/vqLoginServices.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingSceneServices.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSignInThrottle.h"
#include "ui/scene/vqSceneFrameworkServices.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class StudentApp : public vqtest::TestAppBase {
public:
    // Only app id 11 has a name here; any other id yields null.
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqstudent" : nullptr; }
    // Counts the call and still runs the base version, so the tests watch the real step to the
    // home page instead of replacing it. The count goes up once per sign-in and is not reset
    // within a test, which is why a test with three sign-ins waits for 1, 2 and then 3.
    bool ShowMainScene() override {
        ++homePages;
        return AppDelegateBase::ShowMainScene();
    }
    int homePages = 0;
};

// The client starts on the real login screen against the demo platform and a user signs in by typing.
class DemoLoginScreen : public vqtest::AppTestFixture {
protected:
    // The members, app included, are already built when this body runs, but the app is not started
    // until runToFirstScreen, so the client knows the platform's address before it sends anything.
    DemoLoginScreen() {
        platform.pointClientAt(harness.home().dataRoot(), vqtest::kTestAppDataFolder);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        // Layouts are read from the source tree. With VQ_SOURCE_DIR unset the root becomes
        // "./res/", which works only when the test runs from the top of that tree.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    // The file utilities are one shared object for the whole process, so the old root is put back
    // or later tests would inherit this one.
    ~DemoLoginScreen() override { cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot); }

    // Uses EXPECT and not ASSERT because gtest's fatal checks need a function returning void. The
    // result can therefore be null, and callers assert on it before using it.
    CNewLoginScene* startOnLoginScreen() {
        EXPECT_TRUE(platform.started());
        runToFirstScreen(app);
        EXPECT_TRUE(harness.stepUntil([] { return CNewLoginScene::Current() != nullptr; }));
        return CNewLoginScene::Current();
    }
    // Taps the middle of the widget, computed in its own coordinates and then converted to world
    // ones, and steps once so the tap is handled. A failed ASSERT leaves only this helper; a
    // caller that must stop too wraps the call in ASSERT_NO_FATAL_FAILURE.
    void tap(cocos2d::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const cocos2d::CCSize& size = widget->getContentSize();
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The same tap for controls that are plain nodes, such as the cells and buttons of the account
    // sheet.
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The text goes to the harness and not to the field, so the tap has to come first to make this
    // field the one that receives it.
    void type(cocos2d::ui::Widget* field, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tap(field));
        harness.typeText(text);
        harness.step();
    }
    // The agreement ticked, then the account's name and password typed and sent.
    void signInOn(CNewLoginScene* screen, const char* loginName, const char* password) {
        // The box is ticked before the login button is tapped; the button comes last because it
        // sends whatever the two fields hold by then.
        ASSERT_NO_FATAL_FAILURE(tap(screen->GetWidget(nullptr, "CheckBox_11")));
        ASSERT_NO_FATAL_FAILURE(type(screen->GetWidgetIn("mos01", "dengl01", "User-Name"), loginName));
        ASSERT_NO_FATAL_FAILURE(type(screen->GetWidgetIn("mos01", "dengl01", "Password"), password));
        ASSERT_NO_FATAL_FAILURE(tap(screen->GetWidget("mos01", "landing")));
    }
    // What a phone client signed in as the account sends for a QR code it scanned; the platform's result.
    std::string confirmOnPhone(const std::string& loginName, const std::string& password, const std::string& code) {
        // An MD5 digest is 32 hex digits, and one more byte holds the terminator.
        char sent[33];
        // The sign-in request carries the digest of the password, not the typed text.
        vq_md5_hex(password.data(), static_cast<int>(password.size()), sent);
        demo::DemoReply signedIn =
            platform.router().handle({"POST", "/user/sso", {}, {{"uid", loginName}, {"pwd", sent}}, {}, ""});
        std::string token;
        for (const auto& [name, value] : signedIn.headers) {
            // Takes the value between "sc1=" and the first semicolon: for "sc1=abc; Path=/" the
            // semicolon is at 7, so 3 characters from position 4 give "abc". Without a semicolon
            // the count becomes huge and substr stops at the end of the string.
            if (name == "Set-Cookie" && value.rfind("sc1=", 0) == 0)
                token = value.substr(4, value.find(';') - 4);
        }
        // The phone's part goes straight to the router with the cookie just obtained. If the
        // sign-in gave no cookie, the token is empty and the reply body tells the caller how that
        // ended.
        return platform.router()
            .handle({"POST", "/platform/login/confirmqr", {}, {{"qr_code", code}}, {{"sc1", token}}, ""})
            .body;
    }

    // Members are built from top to bottom and destroyed in reverse. Each registration therefore
    // follows the object it refers to, and app comes last so that it goes away while the platform,
    // dialogs, stores and login service still exist.
    std::string resourceRoot;
    vqtest::DemoPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::LoginSessionStores stores;
    vqLoginFeature login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
    StudentApp app;
};

TEST_F(DemoLoginScreen, ATeacherTypesAccountAndPasswordAndReachesTheHomePageWithZonesAndPolicies) {
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(signInOn(screen, "teacher.li", "teach123"));

    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; })) << dialogs.boxTexts().size();
    ASSERT_TRUE(app.IsLoggedIn());
    EXPECT_STREQ(app.GetLoginName(), "teacher.li");
    // These four files are written to the user's own share folder in the course of the sign-in, so
    // their presence shows that the zones, friends and policies were fetched.
    for (const char* cache : {"zonelist.json", "friendlist.json", "metapolicy.json", "policy.json"})
        EXPECT_TRUE(vq_file_exists((app.GetUserShareDir() + cache).c_str())) << cache;
    // Slot 0 holds the account just used, with its password as typed.
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedUserName(0), "teacher.li");
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedPassword(0), "teach123");
}

// Signing out on the switch sheet is the way to another account; switching back to the first, whose
// password was remembered, fills the password in, and a tap on the login button signs the pupil in again.
TEST_F(DemoLoginScreen, SwitchingBackToARememberedAccountAsksForNoPassword) {
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(signInOn(screen, "pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; }));
    // Pushes the sheet over the current scene and gets the sheet object from the scene's user
    // data. That is a void pointer, so it is cast to CCNode first: dynamic_cast cannot start from
    // void. The result is null if another kind of scene is running.
    auto openSheet = [&] {
        cocos2d::CCDirector::sharedDirector()->pushScene(vqSelectAccount::scene());
        harness.step();
        return dynamic_cast<vqSelectAccount*>(
            static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    };
    // The login screen that runs once the sign-out has replaced the stack.
    auto nextScreen = [&] {
        // Replacing the scenes takes more than one frame, so the screen is fetched after three
        // steps. The pointer to the earlier login screen must not be used after this, which is why
        // screen is assigned again each time.
        harness.steps(3);
        EXPECT_FALSE(app.IsLoggedIn());
        return CNewLoginScene::Current();
    };

    vqSelectAccount* accounts = openSheet();
    ASSERT_NE(accounts, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapNode(accounts->FindControl("Button_4")));
    screen = nextScreen();
    ASSERT_NE(screen, nullptr);
    // The second account skips the typing, since only the way back to the first one is under test.
    screen->LoginAs("teacher.wang", "teach123");
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 2; }));
    ASSERT_STREQ(app.GetLoginName(), "teacher.wang");

    accounts = openSheet();
    ASSERT_NE(accounts, nullptr);
    // Two accounts have signed in by now, yet the sheet lists one: the account in use,
    // teacher.wang, is not offered.
    ASSERT_EQ(accounts->GetEntries().size(), 1u);
    EXPECT_EQ(accounts->GetEntries()[0].loginName, "pupil01");
    ASSERT_NO_FATAL_FAILURE(tapNode(accounts->GetCells()[0]));
    screen = nextScreen();
    ASSERT_NE(screen, nullptr);
    // The new screen needs its agreement ticked again. Nothing is typed into the name or password
    // field before the login button is tapped.
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetWidget(nullptr, "CheckBox_11")));
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetWidget("mos01", "landing")));
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 3; })) << ::testing::PrintToString(dialogs.boxTexts());
    EXPECT_STREQ(app.GetLoginName(), "pupil01");
}

TEST_F(DemoLoginScreen, AWrongPasswordLeavesTheScreenUsableForTheRightOne) {
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(signInOn(screen, "pupil01", "wrong"));
    // The screen stops being busy once the refusal has arrived; checking earlier would pass simply
    // because no answer was in yet.
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); }));
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_EQ(app.homePages, 0);
    // The refusal has to be shown to the user, not just swallowed.
    ASSERT_FALSE(dialogs.boxes.empty());
}

// After a few failures the platform asks for the picture's answer, which only it knows: the answer typed on
// the captcha screen goes with the repeated login and signs the user in.
TEST_F(DemoLoginScreen, AfterAFewFailuresThePicturesAnswerTypedOnTheCaptchaScreenSignsIn) {
    // Writes the failures straight into the platform's table, stamped with the current time, so
    // the first login typed below already meets the limit. The password typed is the right one, so
    // the picture is asked for because of the count alone.
    for (int i = 0; i < demo::DemoSignInThrottle::kCaptchaAfter; ++i)
        ASSERT_TRUE(
            platform.db().run("INSERT INTO sign_in_failures(scope, key, time) VALUES('account', '2001', ?)",
                              {static_cast<int64_t>(std::time(nullptr))}));
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(signInOn(screen, "pupil01", "pupil123"));
    vqVerifyCodeScene* captcha = nullptr;
    // Waits for the captcha scene and also for its key, because the key arrives later than the
    // scene may appear and is needed to look up the answer. There may be no running scene during a
    // change, hence the null check.
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        captcha =
            running
                ? dynamic_cast<vqVerifyCodeScene*>(static_cast<cocos2d::CCObject*>(running->getUserData()))
                : nullptr;
        return captcha && !captcha->GetCaptchaKey().empty();
    })) << dialogs.boxTexts().size();
    EXPECT_FALSE(app.IsLoggedIn());
    const std::string answer =
        platform.db().selectOne("SELECT value FROM captchas WHERE key = ?", {captcha->GetCaptchaKey()});
    // An empty result would mean that no captcha is stored under this key, and typing it would
    // prove nothing.
    ASSERT_EQ(answer.size(), 4u);
    type(captcha->GetWidget("bai", "yanz"), answer.c_str());
    tap(captcha->GetWidget("bai", "qur"));
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; })) << dialogs.boxTexts().size();
    EXPECT_STREQ(app.GetLoginName(), "pupil01");
}

TEST_F(DemoLoginScreen, TheAgreementPagesOpenOnceThePlatformAnsweredTheLoginCheck) {
    // Declared before its registration, so it outlives it; both are in place before the screen can
    // ask for a page.
    vqtest::RecordingSceneServices pages;
    vqtest::ScopedService<vqSceneServices> pagesRegistered(pages);
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    tap(screen->GetWidget(nullptr, "help"));
    // The first page may have to wait for the platform's answer to the login check. The second
    // link is checked right after its tap, because that answer is in by then.
    ASSERT_TRUE(harness.stepUntil([&] { return !pages.pages.empty(); }));
    EXPECT_EQ(pages.pages[0].path, "userservice_x.html");
    tap(screen->GetWidget(nullptr, "help_0"));
    ASSERT_EQ(pages.pages.size(), 2u);
    EXPECT_EQ(pages.pages[1].path, "userprivacy_x.html");
    EXPECT_FALSE(app.IsLoggedIn());
}

// The agreement links open the platform's public site: its frame, titled, around the agreement's page,
// both served by the platform.
TEST_F(DemoLoginScreen, TheAgreementLinksOpenThePlatformsOwnPages) {
    // Here the framework's own scene services run and only the web view below them is recorded, so
    // the address under test is the one the client really builds.
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered(webViews);
    vqSceneFrameworkServices pages;
    vqtest::ScopedService<vqSceneServices> pagesRegistered(pages);
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    httplib::Client site("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    struct Case {
        const char* link;
        const char* page;
        const char* title;
    };
    const Case cases[] = {{"help", "userservice_x.html", "User agreement"},
                          {"help_0", "userprivacy_x.html", "Privacy policy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The count before the tap tells a newly opened page from the one left by the previous
        // case.
        const size_t opened = webViews.pages.size();
        tap(screen->GetWidget(nullptr, c.link));
        ASSERT_TRUE(harness.stepUntil([&] { return webViews.pages.size() > opened; }));
        const CURI frame(webViews.pages.back().url.c_str());
        // A search from the end limited to position 0 finds the text only at the very start, so
        // this is a prefix check.
        EXPECT_EQ(webViews.pages.back().url.rfind(platform.baseUrl() + "/public/web-frame/?", 0), 0u)
            << webViews.pages.back().url;
        // The agreement's address travels percent-encoded as a parameter of the frame's address
        // and has to be decoded before it is compared.
        const std::string framed = vq_url_decode(frame.GetParam("url", ""));
        EXPECT_EQ(framed, platform.baseUrl() + "/vqzo/public/" + c.page);
        auto framePage = site.Get("/public/web-frame/");
        ASSERT_TRUE(framePage);
        EXPECT_EQ(framePage->status, 200);
        // The site client is already bound to host and port and wants only the path, so the base
        // address is cut off.
        auto agreement = site.Get(framed.substr(platform.baseUrl().size()));
        ASSERT_TRUE(agreement);
        EXPECT_EQ(agreement->status, 200);
        EXPECT_NE(agreement->body.find(c.title), std::string::npos);
    }
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxTexts().front();
}

TEST_F(DemoLoginScreen, APhoneConfirmsTheQrCodeAndTheDesktopSignsInAsItsAccount) {
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    tap(screen->GetWidget(nullptr, "CheckBox_11"));
    tap(screen->GetTabBox(CNewLoginScene::kModeQr));
    vqQrLoginPanel* qr = screen->GetQrPanel();
    // The code is read from the panel only once it waits for the phone. Until the phone confirms,
    // the desktop stays on the login screen.
    ASSERT_TRUE(harness.stepUntil([&] { return qr->IsWaitingForPhone(); }));
    EXPECT_EQ(app.homePages, 0);

    EXPECT_NE(confirmOnPhone("teacher.wang", "teach123", qr->GetCode()).find(R"("result":0)"), std::string::npos);
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; })) << dialogs.boxTexts().size();
    EXPECT_STREQ(app.GetLoginName(), "teacher.wang");
    EXPECT_EQ(app.GetPasswordText(), "") << "no password came with the code";
}

TEST_F(DemoLoginScreen, ATeacherSignsInWithTheCodeSentToThePhone) {
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    tap(screen->GetWidget(nullptr, "CheckBox_11"));
    tap(screen->GetTabBox(CNewLoginScene::kModeSms));
    type(screen->GetWidgetIn("mos02", "dengl02", "User-Name"), "13900001003");
    auto* getCode = static_cast<cocos2d::ui::Button*>(screen->GetWidgetIn("mos02", "dengl02", "yanz01"));
    tap(getCode);
    // The countdown on the button starts after the request for a code, so waiting for it keeps the
    // database from being read too early.
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(getCode) > 0; }))
        << dialogs.boxTexts().size();
    const std::string code = platform.db().selectOne("SELECT value FROM meta WHERE key = 'sms_code'", {});
    type(screen->GetWidgetIn("mos02", "dengl02", "Password"), code.c_str());
    tap(screen->GetWidget("mos02", "landing_2"));
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; })) << dialogs.boxTexts().size();
    EXPECT_STREQ(app.GetLoginName(), "teacher.zhao");
}

TEST_F(DemoLoginScreen, ATooEasyPasswordIsChangedOnTheScreenAndTheNewOneSignsIn) {
    CNewLoginScene* screen = startOnLoginScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(signInOn(screen, "easy.pass", "123456"));
    vqWeakPasswordLayer* layer = nullptr;
    // The layer is a child of the login screen, found by its tag, and not a scene of its own.
    // Nobody is signed in while it is up.
    ASSERT_TRUE(harness.stepUntil([&] {
        layer = dynamic_cast<vqWeakPasswordLayer*>(screen->getChildByTag(vqWeakPasswordLayer::kTag));
        return layer != nullptr;
    }));
    EXPECT_FALSE(app.IsLoggedIn());
    // The new password goes into both fields, the second being its repetition.
    type(layer->GetWidget("TextField_102"), "better12");
    type(layer->GetWidget("TextField_103"), "better12");
    tap(layer->GetWidget("Button_48_0"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_resetpasswordsuccessed";
    })) << dialogs.boxTexts().size();
    // Closing the success box is what lets the login go on: it signs in with the new password,
    // without the user typing it a third time.
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; })) << dialogs.boxTexts().size();
    EXPECT_STREQ(app.GetLoginName(), "easy.pass");
    EXPECT_EQ(app.GetPasswordText(), "better12");
}

}  // namespace
