// The login screen's ways to other screens: registration after the consent, the agreement pages, the
// clear-data choice, a login handed over by another screen and the scanner's camera.

#include "features/login/signin/CNewLoginScene.h"

#include "engine/core/CCScene.h"
#include "engine/core/ui/TextField.h"
#include "features/login/signin/vqLoginTiShiScene.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqLoginInfo.h"
#include "testing/RecordingLoginRoads.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingSceneServices.h"
#include "testing/RecordingShell.h"
#include "testing/RecordingWebViews.h"
#include "tests/features/login/LoginScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace logintest;

// Puts recorders in place of the services behind the screen's exits, so a test can see which
// screen, page or camera request was asked for without the real one.
class LoginRoads : public LoginScreen {
protected:
    cocos2d::CCScene* running() { return harness.director().getRunningScene(); }
    // The scene keeps its screen as an untyped pointer, which is first cast to CCObject and then
    // checked for CEasyScene. The result is null without a running scene or when the screen is of
    // another kind.
    CEasyScene* runningScreen() {
        cocos2d::CCScene* scene = running();
        return scene ? dynamic_cast<CEasyScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    // Taps a widget of the consent screen that shows.
    void answerConsent(const char* button) {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        auto* consent = dynamic_cast<vqLoginTiShiScene*>(runningScreen());
        ASSERT_NE(consent, nullptr) << "the consent screen shows";
        tap(consent->GetWidget(nullptr, button));
        harness.steps(2);
    }

    // Each recorder is declared before its registration. Members are destroyed in reverse order,
    // so the registration ends while its recorder still exists.
    vqtest::RecordingRegistration registration;
    vqtest::ScopedService<vqRegistrationServices> registrationRegistered{registration};
    vqtest::RecordingMySetup mySetup;
    vqtest::ScopedService<vqMySetupServices> mySetupRegistered{mySetup};
    vqtest::RecordingSceneServices scenes;
    vqtest::ScopedService<vqSceneServices> scenesRegistered{scenes};
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
};

TEST_F(LoginRoads, RegistrationFollowsOnlyAnAgreedConsent) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    tap(widget(nullptr, nullptr, "quick-Register"));
    ASSERT_NO_FATAL_FAILURE(answerConsent("jujue"));
    EXPECT_EQ(runningScreen(), screen) << "a refusal only closes the consent";
    EXPECT_EQ(registration.identityScreens, 0);

    tap(widget(nullptr, nullptr, "quick-Register"));
    ASSERT_NO_FATAL_FAILURE(answerConsent("tongy"));
    EXPECT_EQ(registration.identityScreens, 1);
    EXPECT_EQ(running(), registration.last) << "the identity screen follows the agreement";
    // The default of -1 tells a stored 0 from a setting that was not written.
    EXPECT_EQ(readSettings()->getInt("Register_Show_LoginTiShi", -1), 0);

    harness.director().popScene();
    harness.steps(2);
    EXPECT_EQ(runningScreen(), screen);
    EXPECT_EQ(registration.identityScreens, 1) << "coming back from registration starts none";
}

TEST_F(LoginRoads, AgreementPagesOpenOnceThePlatformAnsweredTheLoginCheck) {
    // The check is answered with result 1 and no key, and the page opens all the same: having an
    // answer is what counts, not its result.
    server.on("GET", "/ssp/kv/pget.ashx", json(R"({"result":1,"msg":"no such key"})"));
    ASSERT_NO_FATAL_FAILURE(launchAndShow(R"(,"KVSign":"kv-sign-7")"));
    tap(widget(nullptr, nullptr, "help"));
    ASSERT_TRUE(harness.stepUntil([&] { return !scenes.pages.empty(); }));
    EXPECT_EQ(scenes.pages.back().path, "userservice_x.html");
    EXPECT_EQ(scenes.pages.back().title, "用户服务协议");
    ASSERT_EQ(requestsTo("/ssp/kv/pget.ashx"), 1u);
    const vqtest::RecordedRequest check = server.requests().back();
    EXPECT_EQ(check.queryValue("app_id"), "11");
    EXPECT_EQ(check.queryValue("sign"), "kv-sign-7");
    EXPECT_EQ(check.queryValue("key"), "login_check");
    EXPECT_FALSE(dialogs.waitingShown);

    tap(widget(nullptr, nullptr, "help_0"));
    // Asserted right after the tap, without stepping: the check was answered once for this screen,
    // so no second request is sent or waited for.
    ASSERT_EQ(scenes.pages.size(), 2u) << "the second page opens at once";
    EXPECT_EQ(scenes.pages.back().path, "userprivacy_x.html");
    EXPECT_EQ(scenes.pages.back().title, "用户隐私保护政策");
    EXPECT_EQ(requestsTo("/ssp/kv/pget.ashx"), 1u);
}

TEST_F(LoginRoads, AnUnreachablePlatformOpensNoAgreementPage) {
    // These settings name only LoginServer, unlike those of launchAndShow, and the login check
    // then ends in a connection failure.
    ASSERT_NO_FATAL_FAILURE(launch(app, R"({"setting":{"LoginServer":")" + server.baseUrl() + "\"}}"));
    ASSERT_NO_FATAL_FAILURE(show());
    tap(widget(nullptr, nullptr, "help_0"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@error_connectfail";
    }));
    EXPECT_TRUE(scenes.pages.empty());
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(LoginRoads, TheClearDataChoiceComesFirstAndTheScreenReturnsToTheLastAccount) {
    ASSERT_NO_FATAL_FAILURE(launch());
    // The value 2 leads to the clear-data choice, whereas 1 wipes the folder at once. It has to be
    // set between launch and show, because showing the screen takes it.
    SetGlobalParam("clear_data_type", GlobalParamInt(2));
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(GetGlobalParam("clear_data_type"), nullptr);
    EXPECT_EQ(mySetup.clearDataModes, std::vector<int>{1});
    // The choice is asked for during show, but it becomes the running scene only after some steps.
    harness.steps(2);
    EXPECT_EQ(running(), mySetup.last);
    // Set while the other screen is on top, and removed again once the login screen is back.
    EXPECT_EQ(GetGlobalParam("exchange_user"), GlobalParamInt(1));

    harness.director().popScene();
    harness.steps(2);
    EXPECT_EQ(runningScreen(), screen);
    EXPECT_EQ(GetGlobalParam("exchange_user"), nullptr) << "taken when the screen shows again";
}

TEST_F(LoginRoads, AHandedOverLoginFillsTheFieldsAndWaitsForTheTap) {
    server.on("POST", "/user/sso", signedIn(kSignedInTeacher));
    ASSERT_NO_FATAL_FAILURE(launch());
    // The parameter table receives a heap object that the test neither keeps nor deletes; showing
    // the screen takes the entry out.
    SetGlobalParam("Login_Info", new vqLoginInfo{"teacher.li", "chalk-42"});
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(GetGlobalParam("Login_Info"), nullptr);
    EXPECT_EQ(text(account()), "teacher.li");
    EXPECT_EQ(text(password()), "chalk-42");
    EXPECT_TRUE(static_cast<TextField*>(password())->isPasswordEnabled()) << "never shown in clear";
    // Filled fields alone must not sign in, so some steps pass before the request count is
    // checked.
    harness.steps(5);
    EXPECT_EQ(requestsTo("/user/sso"), 0u);

    // The sign-in needs the agreement first, even with an account and password handed over.
    agree();
    tap(widget("mos01", nullptr, "landing"));
    ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/user/sso") == 1; }));
}

TEST_F(LoginRoads, ScanAsksForTheCameraAndOpensTheScannedText) {
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered(&shell);
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered(platform);
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    tap(widget(nullptr, nullptr, "saoma"));
    ASSERT_EQ(webViews.permissionAsks.size(), 1u);
    EXPECT_EQ(webViews.permissionAsks[0].rfind("camera ", 0), 0u);
    // The recorded ask reads "camera " and then the request id. The prefix is seven characters
    // long, so "camera 12" gives 12.
    const int id = std::stoi(webViews.permissionAsks[0].substr(7));
    ASSERT_EQ(screen->GetPendingRequestId(), id);

    const std::string scanned = "vqshell://vqapp?appid=1015&code=abc";
    // Answers a request by its id. Here the third argument is 0 and a text follows, which counts
    // as a scan; below, 1 without data grants the camera, and 0 without data means the scanner was
    // closed.
    app.GetReturnBufs().PostReturnBuf(8, id, 0, 0, static_cast<int>(scanned.size()), scanned.data());
    ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty(); }));
    // Compares only the beginning, so the opened address may carry more after the scanned text.
    EXPECT_EQ(shell.uris[0].rfind(scanned, 0), 0u) << shell.uris[0];
    EXPECT_EQ(screen->GetPendingRequestId(), 0);
    harness.steps(10);
    EXPECT_EQ(shell.uris.size(), 1u) << "one text, opened once";

    tap(widget(nullptr, nullptr, "saoma"));
    ASSERT_EQ(webViews.permissionAsks.size(), 2u);
    const int second = std::stoi(webViews.permissionAsks[1].substr(7));
    app.GetReturnBufs().PostReturnBuf(8, second, 1, 0, 0, nullptr);
    harness.steps(3);
    EXPECT_EQ(platform.scannerIds, std::vector<int>{second}) << "granted, the camera opens the scanner";
    // The scanner runs under the id of the permission request, so the id stays pending after the
    // grant and is cleared only by the scanner's own answer.
    EXPECT_EQ(screen->GetPendingRequestId(), second) << "whose answer the screen waits for";
    app.GetReturnBufs().PostReturnBuf(8, second, 0, 0, 0, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPendingRequestId() == 0; }));
    harness.steps(3);
    EXPECT_EQ(shell.uris.size(), 1u) << "a scanner closed without a text brings nothing to open";
}

}  // namespace
