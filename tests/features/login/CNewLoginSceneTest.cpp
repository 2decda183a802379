#include "features/login/signin/CNewLoginScene.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/TextField.h"
#include "features/login/signin/vqVerifyCodeScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "ui/scene/CCommonScene.h"
#include "tests/features/login/LoginScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace logintest;

TEST_F(LoginScreen, AMissingInputIsNamedAndNothingIsSent) {
    struct Case {
        const char* name;
        int mode;
        const char* account;  // the account, or the phone in SMS mode
        const char* secret;   // the password, or the SMS code
        bool agreed;
        const char* shown;
    };
    const Case cases[] = {
        {"no account", CNewLoginScene::kModeAccount, "", "secret", true, "@inputusername"},
        {"no password", CNewLoginScene::kModeAccount, "pupil01", "", true, "@inputpassword"},
        {"no phone", CNewLoginScene::kModeSms, "", "246810", true, "@msg_mysetup_input_num"},
        {"no code", CNewLoginScene::kModeSms, "13800000001", "", true, "@msg_mysetup_input_verify"},
        {"agreement unticked", CNewLoginScene::kModeAccount, "pupil01", "secret", false, "@msg_login_tip_tip"},
    };
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    for (const Case& c : cases) {
        screen->SelectMode(c.mode);
        const bool sms = c.mode == CNewLoginScene::kModeSms;
        for (Widget* field : {sms ? phone() : account(), sms ? smsCode() : password()})
            static_cast<TextField*>(field)->setText("");
        type(sms ? phone() : account(), c.account);
        type(sms ? smsCode() : password(), c.secret);
        if (agreement()->getSelectedState() != c.agreed)
            tap(agreement());
        const size_t boxes = dialogs.boxes.size();
        tap(widget(sms ? "mos02" : "mos01", nullptr, sms ? "landing_2" : "landing"));
        ASSERT_EQ(dialogs.boxes.size(), boxes + 1) << c.name;
        EXPECT_EQ(dialogs.boxes.back().text, c.shown) << c.name;
        EXPECT_FALSE(screen->IsBusy()) << c.name;
    }
    harness.steps(5);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoginScreen, TypingStopsAtTheFirstCharacterOutsidePrintableAscii) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    type(account(), "ab cd");
    EXPECT_EQ(text(account()), "ab");
    type(password(), "p\xC3\xA9q");
    EXPECT_EQ(text(password()), "p");
}

TEST_F(LoginScreen, TabsShowOneModeAndCarryTheAccountToThePhone) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    type(account(), "13800000001");
    tap(screen->GetTabBox(CNewLoginScene::kModeSms));
    EXPECT_EQ(screen->GetMode(), CNewLoginScene::kModeSms);
    EXPECT_EQ(text(phone()), "13800000001");
    EXPECT_FALSE(widget(nullptr, nullptr, "mos01")->isVisible());
    EXPECT_TRUE(widget(nullptr, nullptr, "mos02")->isVisible());
    // A tap on the tab already chosen changes nothing.
    tap(screen->GetTabBox(CNewLoginScene::kModeSms));
    EXPECT_TRUE(screen->GetTabBox(CNewLoginScene::kModeSms)->getSelectedState());
    EXPECT_EQ(screen->GetMode(), CNewLoginScene::kModeSms);
}

// Pupils and parents load two steps before their home page, the zones and the friends; only staff wait
// for the policies too.
struct FamilyAccount {
    const char* loginName;
    const char* password;
    const char* reply;
    const char* zonePath;
};

class FamilySignIn : public LoginScreen, public ::testing::WithParamInterface<FamilyAccount> {};

TEST_P(FamilySignIn, APasswordLoginLoadsZonesAndFriendsBeforeTheHomePage) {
    const FamilyAccount& account = GetParam();
    server.on("POST", "/user/sso", signedIn(account.reply));
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    signInAs(account.loginName, account.password);
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; }));

    const auto all = server.requests();
    ASSERT_FALSE(all.empty());
    const vqtest::RecordedRequest& login = all.front();
    EXPECT_EQ(login.formValue("uid"), account.loginName);
    EXPECT_EQ(login.formValue("pwd"), md5(account.password));
    for (const char* other : {"sms_code", "qr_code", "auth_code", "user_token"})
        EXPECT_EQ(login.formValue(other), "") << other;
    EXPECT_EQ(requestsTo(account.zonePath), 1u);
    EXPECT_EQ(requestsTo("/rest/userinfo/closefriend2.ashx"), 1u);
    EXPECT_EQ(requestsTo("/rest/policy/metapolicy.ashx"), 0u) << "no policies for pupils and parents";
    EXPECT_EQ(requestsTo("/rest/policy/getuserpolicy.ashx"), 0u);
    EXPECT_TRUE(app.IsLoggedIn());
    EXPECT_EQ(app.GetPasswordText(), account.password);
    EXPECT_FALSE(screen->IsBusy());
}

INSTANTIATE_TEST_SUITE_P(
    PupilAndParent, FamilySignIn,
    ::testing::Values(FamilyAccount{"pupil01", "pupil123", kSignedInPupil, "/rest/user/2001/zone/all"},
                      FamilyAccount{"parent01", "parent123", kSignedInParent, "/rest/user/4001/zone/all"}));

TEST_F(LoginScreen, AStaffUsersHomePageWaitsForThePolicies) {
    vqtest::CannedReply held = json(R"({"result":0,"area":{"version":1}})");
    held.holdUntilReleased = true;
    server.on("GET", "/rest/policy/getuserpolicy.ashx", held);
    server.on("POST", "/user/sso", signedIn(kSignedInTeacher));
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    signInAs("teacher.li", "teach123");
    ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/rest/userinfo/closefriend2.ashx") == 1; }));
    harness.steps(20);
    EXPECT_EQ(app.homePages, 0);
    EXPECT_TRUE(screen->IsBusy());
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; }));
    EXPECT_EQ(requestsTo("/rest/policy/metapolicy.ashx"), 1u);
}

TEST_F(LoginScreen, AFailedLoadingStepEndsTheSignInAndLeavesTheScreenUsable) {
    server.on("POST", "/user/sso", signedIn(kSignedInPupil));
    server.on("GET", "/rest/userinfo/closefriend2.ashx", json(R"({"result":-1,"msg":"busy"})"));
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    signInAs("pupil01", "pupil123");
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy() && !app.IsLoggedIn(); }));
    harness.steps(10);
    EXPECT_EQ(app.homePages, 0);
    EXPECT_FALSE(app.IsLoggedIn());
    app.SaveShareSettings();
    auto settings = readSettings();
    EXPECT_EQ(settings->getObject("LoginUserInfo", false), nullptr) << "nothing brings the user back";
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(LoginScreen, ACaptchaDemandBringsUpTheCaptchaScreen) {
    server.on("POST", "/user/sso", json(R"({"result":10011,"msg":"captcha"})"));
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    signInAs("pupil01", "pupil123");
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        return running && dynamic_cast<vqVerifyCodeScene*>(static_cast<cocos2d::CCObject*>(running->getUserData()));
    }));
    EXPECT_TRUE(screen->IsBusy()) << "busy until the answer's login is answered";
    EXPECT_FALSE(app.IsLoggedIn());
}

TEST_F(LoginScreen, AnUnreachableLoginServerIsReportedAsAHostTimeOut) {
    ASSERT_NO_FATAL_FAILURE(launch(app, server, R"({"setting":{"LoginServer":"http://127.0.0.1:1"}})"));
    ASSERT_NO_FATAL_FAILURE(show());
    signInAs("pupil01", "pupil123");
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); }));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.boxes.back().flags & kMsgBoxNetwork) << "the host time-out box offers the network";
}

TEST_F(LoginScreen, RememberPasswordDecidesWhetherTheSlotKeepsThePassword) {
    server.on("POST", "/user/sso", signedIn(kSignedInPupil));
    struct Case {
        bool remember;
        const char* kept;
    };
    ASSERT_NO_FATAL_FAILURE(launch());
    for (const Case& c : {Case{true, "pupil123"}, Case{false, ""}}) {
        ASSERT_NO_FATAL_FAILURE(show());
        if (remember()->getSelectedState() != c.remember)
            tap(widget("mos01", nullptr, "Panel_password"));
        signInAs("pupil01", "pupil123");
        ASSERT_TRUE(harness.stepUntil([&] { return app.homePages > 0; }));
        EXPECT_EQ(app.GetSavedAccounts()->GetSavedUserName(0), "pupil01");
        EXPECT_EQ(app.GetSavedAccounts()->GetSavedPassword(0), c.kept) << c.remember;
        EXPECT_EQ(app.GetSavedAccounts()->GetSavePwd(0), c.remember);
        app.homePages = 0;
        app.EndLoginSession();
        leave();
    }
}

// The parent program takes a saved account's agreement as given while its exact name is typed.
TEST_F(LoginScreen, TypingASavedNameTicksTheAgreementOnlyInTheParentProgram) {
    ASSERT_NO_FATAL_FAILURE(launch());
    for (const char* name : {"pupil01", "pupil02", "pupil03"})
        ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount(name, name, "pw", "", 2001));
    ASSERT_EQ(app.GetSavedAccounts()->GetSavedUserName(2), "pupil01");
    const struct {
        Edition edition;
        bool ticked;
    } cases[] = {{Edition::Student, false}, {Edition::Parent, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        const vqEdition::ScopedForTest edition(c.edition);
        ASSERT_NO_FATAL_FAILURE(show());
        static_cast<TextField*>(account())->setText("");
        type(account(), "pupil0");
        EXPECT_FALSE(agreement()->getSelectedState());
        type(account(), "1");
        EXPECT_EQ(agreement()->getSelectedState(), c.ticked);
        type(account(), "x");
        EXPECT_FALSE(agreement()->getSelectedState()) << "one more character is another name";
        leave();
    }
}

// The parent program signs the last account in on entry with its remembered password, 0.1 s later and
// once per page; the student program and an unticked box wait for a tap.
TEST_F(LoginScreen, TheParentProgramSignsARememberedAccountInOnEntryOnce) {
    server.on("POST", "/user/sso", json(R"({"result":1,"msg":"refused"})"));
    ASSERT_NO_FATAL_FAILURE(launch());
    const struct {
        const char* name;
        Edition edition;
        bool remembered;
        bool flag;
        bool signsIn;
    } cases[] = {{"parent", Edition::Parent, true, true, true},
                 {"box unticked", Edition::Parent, false, true, false},
                 {"no auto-login flag", Edition::Parent, true, false, false},
                 {"student", Edition::Student, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vqEdition::ScopedForTest edition(c.edition);
        ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("parent01", "Parent One", "parent123", "", 4001));
        app.GetSavedAccounts()->SetSavePwd(0, c.remembered);
        const size_t before = requestsTo("/user/sso");
        ASSERT_NO_FATAL_FAILURE(show(nullptr, c.flag));
        EXPECT_EQ(screen->IsBusy(), c.signsIn) << "busy from the schedule on";
        harness.steps(12);  // past the 0.1 s
        if (!c.signsIn) {
            EXPECT_EQ(requestsTo("/user/sso"), before);
            EXPECT_FALSE(screen->IsBusy());
            leave();
            continue;
        }
        ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/user/sso") == before + 1; }));
        const vqtest::RecordedRequest login = server.requests().back();
        EXPECT_EQ(login.formValue("uid"), "parent01");
        EXPECT_EQ(login.formValue("pwd"), md5("parent123"));
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); })) << "the refusal ends the login";
        // Back from a screen pushed over it, the page signs nobody in again.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        harness.director().popScene();
        harness.steps(5);
        EXPECT_EQ(requestsTo("/user/sso"), before + 1);
        EXPECT_EQ(text(account()), "parent01");
        EXPECT_FALSE(app.IsLoggedIn());
        leave();
    }
}

TEST_F(LoginScreen, ASavedAccountFillsTheFieldsOnlyWhenAsked) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("pupil03", "Pupil Three", "pw3", "", 2003));
    ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("pupil01", "Pupil One", "pw1", "", 2001));
    // The per-user store outlives a test: the choice is the test's own.
    app.GetSavedAccounts()->SetSavePwd(0, true);
    app.GetSavedAccounts()->SetSavePwd(1, true);
    struct Case {
        int exchange;  // 0: not given
        const char* account;
        const char* password;
    };
    const Case cases[] = {{2, "pupil03", "pw3"}, {1, "pupil01", "pw1"}, {0, "", ""}};
    for (const Case& c : cases) {
        if (c.exchange)
            SetGlobalParam("exchange_user", GlobalParamInt(c.exchange));
        ASSERT_NO_FATAL_FAILURE(show());
        EXPECT_EQ(text(account()), c.account) << c.exchange;
        EXPECT_EQ(text(password()), c.password) << c.exchange;
        EXPECT_TRUE(static_cast<TextField*>(password())->isPasswordEnabled()) << "a filled password stays masked";
        leave();
    }
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedPassword(0), "")
        << "entering without a choice forgets the last password";
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedPassword(1), "pw3");
}

TEST_F(LoginScreen, ShowingAFilledPasswordEmptiesItInstead) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    screen->LoginAs("pupil01", "pw1");
    harness.steps(2);
    auto* show = static_cast<CheckBox*>(widget("mos01", nullptr, "CheckBox_17"));
    tap(show);
    EXPECT_EQ(text(password()), "");
    EXPECT_FALSE(static_cast<TextField*>(password())->isPasswordEnabled());
    type(password(), "typed");
    EXPECT_EQ(text(password()), "typed");
}

TEST_F(LoginScreen, AutomaticLoginSkipsTheChecksAndSendsItsCredential) {
    server.on("POST", "/user/sso", signedIn(kSignedInPupil));
    ASSERT_NO_FATAL_FAILURE(launch());
    vqJson info;
    info.setString("username", "pupil01");
    info.setString("authcode", "code-1");
    ASSERT_NO_FATAL_FAILURE(show(&info));
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; }));
    const vqtest::RecordedRequest login = server.requests().front();
    EXPECT_EQ(login.formValue("auth_code"), "code-1");
    EXPECT_EQ(login.formValue("pwd"), "");
    EXPECT_EQ(app.GetPasswordText(), "") << "no password login, no current password";
}

TEST_F(LoginScreen, FiveQuickLogoTapsShowTheDiagnosticPanels) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    Widget* logo = widget(nullptr, nullptr, "head");
    for (int i = 0; i < 5; ++i) {
        tap(logo);
        harness.advance(2);  // the fifth tap comes eight seconds after the first
    }
    EXPECT_FALSE(widget(nullptr, nullptr, "Panel_42")->isVisible());
    for (int i = 0; i < 5; ++i)
        tap(logo);
    EXPECT_TRUE(widget(nullptr, nullptr, "Panel_42")->isVisible());
    EXPECT_TRUE(widget(nullptr, nullptr, "Panel_41")->isVisible());
}

TEST_F(LoginScreen, OnlyAnIdleScreenTakesAHandedLogin) {
    vqtest::CannedReply held = signedIn(kSignedInPupil);
    held.holdUntilReleased = true;
    server.on("POST", "/user/sso", held);
    EXPECT_FALSE(CNewLoginScene::IsLoginIdle()) << "no screen yet";
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    EXPECT_TRUE(CNewLoginScene::IsLoginIdle());
    EXPECT_FALSE(CNewLoginScene::ApplyAutoLoginInfo(nullptr));
    vqJson info;
    info.setString("username", "pupil01");
    info.setString("authcode", "code-1");
    ASSERT_TRUE(CNewLoginScene::ApplyAutoLoginInfo(&info));
    ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/user/sso") == 1; }));
    EXPECT_FALSE(CNewLoginScene::IsLoginIdle());
    info.setString("authcode", "code-2");
    EXPECT_FALSE(CNewLoginScene::ApplyAutoLoginInfo(&info)) << "a busy screen takes no second login";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; }));
    EXPECT_EQ(requestsTo("/user/sso"), 1u);
}

TEST_F(LoginScreen, TheBackKeyEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    harness.backKey();
    harness.step();
    EXPECT_EQ(app.quits, 1);
    EXPECT_EQ(CNewLoginScene::Current(), screen) << "the login screen is never popped by the back key";
}

TEST_F(LoginScreen, ASecondLoginScreenIsRefused) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    EXPECT_EQ(CNewLoginScene::scene(nullptr, false), nullptr);
    EXPECT_EQ(CNewLoginScene::Current(), screen);
}

// The layout is usable in both window shapes: every control inside the window.
class LoginLayout : public LoginScreen, public ::testing::WithParamInterface<cocos2d::CCSize> {
protected:
    LoginLayout() { harness.resize(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)); }
};

TEST_P(LoginLayout, ControlsLieInsideTheWindow) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    const cocos2d::CCRect window(0, 0, GetParam().width, GetParam().height);
    for (Widget* control : {account(), password(), widget("mos01", nullptr, "landing"),
                            static_cast<Widget*>(agreement()), widget(nullptr, nullptr, "head"),
                            static_cast<Widget*>(screen->GetTabBox(CNewLoginScene::kModeAccount))}) {
        const cocos2d::CCSize& size = control->getContentSize();
        const cocos2d::CCRect rect = cocos2d::CCRectApplyAffineTransform(
            cocos2d::CCRect(0, 0, size.width, size.height), control->nodeToWorldTransform());
        EXPECT_TRUE(window.containsPoint(rect.origin) &&
                    window.containsPoint(cocos2d::CCPoint(rect.getMaxX(), rect.getMaxY())))
            << control->getName() << " " << rect.origin.x << "," << rect.origin.y << " " << rect.size.width << "x"
            << rect.size.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LoginLayout,
                         ::testing::Values(cocos2d::CCSize(1080, 1920), cocos2d::CCSize(1920, 1080),
                                           cocos2d::CCSize(1024, 768)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// Resizes the headless window as the platform layer resizes the real one.
class WindowPlatform : public CPlatformInterface {
public:
    explicit WindowPlatform(vqtest::EngineHarness& harness) : harness_(harness) {}
    cocos2d::CCSize GetWorkAreaSize() override { return cocos2d::CCSize(1920, 1040); }
    void ResizeGLView(bool, int width, int height) override {
        sizes.emplace_back(width, height);
        harness_.resize(width, height);
    }
    std::vector<std::pair<int, int>> sizes;

private:
    vqtest::EngineHarness& harness_;
};

// A screen that spreads the window over the work area, as the home page may.
class WorkAreaScreen : public CCommonScene {
public:
    static WorkAreaScreen* create() {
        auto* screen = new WorkAreaScreen();
        screen->windowPolicy = kWorkArea;
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
};

TEST_F(LoginScreen, AWindowSpreadOverTheWorkAreaReturnsToItsNormalSize) {
    WindowPlatform platform(harness);
    vqtest::ScopedService<CPlatformInterface> platformRegistered(platform);
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NE(WorkAreaScreen::create(), nullptr);
    ASSERT_EQ(platform.sizes, (std::vector<std::pair<int, int>>{{1920, 1040}}));
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(platform.sizes.back(), std::make_pair(1080, 1920));
    EXPECT_TRUE(harness.view().getFrameSize().equals(cocos2d::CCSize(1080, 1920)));
}

}  // namespace
