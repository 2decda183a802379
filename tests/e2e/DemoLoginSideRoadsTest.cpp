#include "features/login/vqLoginFeature.h"
#include "app/server/vqHttpClients.h"
#include "features/login/signin/vqSupplement3tpScene.h"
#include "features/login/signin/vqWeakPasswordLayer.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/TextField.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Stands for the login screen under the password change layer.
class LoginScreenStandIn : public cocos2d::CCLayer {
public:
    // Generates the static create(), whose result is autoreleased, so the test adds the layer to
    // the running scene at once to keep it alive.
    CREATE_FUNC(LoginScreenStandIn);
    // Reached through passwordchanged_selector; it only keeps the password for the test to
    // compare.
    void OnPasswordChanged(const std::string& password) { changed = password; }
    std::string changed;
};

// Keeps the session cookie a login reply sets.
class CookieCaller : public cocos2d::CCObject {
public:
    // The cookie stays empty unless the status is 200 and the reply carries "sc1". The answered
    // flag is set in every case, so a failed login ends the wait and shows up as an empty cookie
    // instead of a timeout.
    void OnLoginReply(int status, vqHttpResponse* response, void*) {
        const char* cookie = status == 200 && response ? response->cookies.get("sc1") : nullptr;
        sessionCookie = cookie ? cookie : "";
        answered = true;
    }
    std::string sessionCookie;
    bool answered = false;
};

// The roads beside the login: a weak password changed before signing in, and partner accounts completed
// by a phone number or a registration.
class DemoLoginSideRoads : public vqtest::DemoPlatformSession {
protected:
    // The layouts of the layer and the scene come from the source tree's res folder. The old root
    // is kept because the file utilities are shared by the whole process.
    DemoLoginSideRoads() {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoLoginSideRoads() override {
        vqHttpClients::ReleaseHttpClient(client);
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }
    // The base class goes first, since the client is made by the factory of its app.
    void SetUp() override {
        DemoPlatformSession::SetUp();
        client = app.GetHttpClientFactory().CreateLoginHttpClient();
        ASSERT_NE(client, nullptr);
        // Holds a reference over the many frames a test steps through; the destructor hands the
        // client to ReleaseHttpClient.
        client->retain();
        // An empty scene has to be running: the first test adds its layer to it, and partnerLogin
        // reads the running scene's user data on every check.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }

    void tapWidget(cocos2d::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const cocos2d::CCSize& size = widget->getContentSize();
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The tap directs the typed text to this field. There is no step after the text; the next tap
    // or wait brings one.
    void typeInto(cocos2d::ui::Widget* field, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tapWidget(field));
        harness.typeText(text);
    }
    // The partner login the way the login screen sends it; its answer reaches the application object.
    void partnerLogin(const char* loginName) {
        // The answer flag is cleared before the request, so an earlier answer cannot pass for this
        // one.
        caller.loginName = loginName;
        caller.answered = false;
        ASSERT_TRUE(client->Login(loginName, nullptr, nullptr, nullptr, "link123", "partner", nullptr, 201, 274,
                                  &caller, httpresponse_selector(vqtest::LoginCaller::OnLoginReply), 0, 0,
                                  nullptr, nullptr));
        // The platform knows the partner account but wants it completed, so the client opens the
        // supplement scene. If a dialog came up instead, its text is printed with the failure.
        ASSERT_TRUE(harness.stepUntil([&] {
            return dynamic_cast<vqSupplement3tpScene*>(
                       static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData())) !=
                   nullptr;
        })) << (dialogs.boxes.empty() ? std::string() : dialogs.boxes.back().text);
        supplement = static_cast<vqSupplement3tpScene*>(harness.director().getRunningScene()->getUserData());
        EXPECT_FALSE(caller.answered) << "the caller waits for the completed login";
    }
    void completeWithPhone(const char* phone) {
        // Needs supplement to be set, which partnerLogin does.
        ASSERT_NO_FATAL_FAILURE(typeInto(supplement->GetWidgetIn("iphone_ok", nullptr, "iphone"), phone));
        ASSERT_NO_FATAL_FAILURE(tapWidget(supplement->GetWidgetIn("iphone_ok", nullptr, "button_code")));
        // Either sign ends the wait: a running countdown means the code was requested, a dialog
        // means a refusal. The next line then fails at once with the dialog's text, where waiting
        // for the countdown alone would run until it gave up.
        ASSERT_TRUE(harness.stepUntil([&] { return supplement->GetCountdown() > 0 || !dialogs.boxes.empty(); }));
        ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
        ASSERT_NO_FATAL_FAILURE(typeInto(supplement->GetWidgetIn("iphone_ok", nullptr, "code"), "2468"));
        ASSERT_NO_FATAL_FAILURE(tapWidget(supplement->GetWidgetIn("iphone_ok", nullptr, "ok")));
        // This is the point where the caller of the original login finally gets its answer, after
        // the completed sign-in.
        ASSERT_TRUE(harness.stepUntil([&] { return caller.answered || !dialogs.boxes.empty(); }));
        ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
    }

    std::string resourceRoot;
    CVQHttpClient* client = nullptr;
    vqLoginFeature loginFeature;
    // Must follow loginFeature, which it registers by reference and unregisters before that object
    // is destroyed.
    vqtest::ScopedService<vqLoginServices> loginRegistered{loginFeature};
    vqSupplement3tpScene* supplement = nullptr;
};

TEST_F(DemoLoginSideRoads, WeakPasswordChangedWithTheRefusedSessionSignsInWithTheNewOne) {
    CookieCaller refused;
    // The password is right but too weak, so the login is refused while the reply still sets a
    // session cookie.
    ASSERT_TRUE(client->Login("pupil03", nullptr, nullptr, nullptr, "pupil123", nullptr, nullptr, 201, 274,
                              &refused, httpresponse_selector(CookieCaller::OnLoginReply), 0, 0, nullptr,
                              nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return refused.answered; }));
    ASSERT_FALSE(refused.sessionCookie.empty());

    LoginScreenStandIn* screen = LoginScreenStandIn::create();
    harness.director().getRunningScene()->addChild(screen);
    // The layer gets all it needs to change the password without a sign-in: the client, the
    // account, the old password and the refused login's session.
    vqWeakPasswordLayer::Refusal refusal{client, "pupil03", "pupil123", refused.sessionCookie};
    vqWeakPasswordLayer* layer = vqWeakPasswordLayer::Show(
        screen, refusal, screen, passwordchanged_selector(LoginScreenStandIn::OnPasswordChanged));
    ASSERT_NE(layer, nullptr);
    harness.step();
    ASSERT_NO_FATAL_FAILURE(typeInto(layer->GetWidget("TextField_102"), "better-pw7"));
    ASSERT_NO_FATAL_FAILURE(typeInto(layer->GetWidget("TextField_103"), "better-pw7"));
    ASSERT_NO_FATAL_FAILURE(tapWidget(layer->GetWidget("Button_48_0")));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ(dialogs.boxes.back().text, "@msg_resetpasswordsuccessed") << dialogs.boxes.back().title;
    dialogs.press(vqAnswers::kOk);
    // The new password is reported after the success box has been closed, so the press comes
    // before this check.
    EXPECT_EQ(screen->changed, "better-pw7");

    // The change must hold on the platform and not just on the screen: the old password no longer
    // works and the new one does.
    EXPECT_FALSE(signIn("pupil03", "pupil123"));
    EXPECT_TRUE(signIn("pupil03", "better-pw7"));
}

TEST_F(DemoLoginSideRoads, PartnerAccountBoundToAPhoneSignsInAsThatPhonesAccount) {
    ASSERT_NO_FATAL_FAILURE(partnerLogin("linked.parent"));
    // This partner account may only be bound to an existing user, so there is nothing to register.
    // The phone number belongs to parent01, whose user id 3001 ends up in the link.
    EXPECT_TRUE(supplement->IsBindOnly());
    ASSERT_NO_FATAL_FAILURE(completeWithPhone("13900003001"));
    EXPECT_TRUE(caller.accepted);
    EXPECT_EQ(std::string(app.GetLoginName()), "parent01");
    EXPECT_EQ(dbValue("SELECT user_id FROM external_accounts WHERE login_name = ?", {std::string("linked.parent")}),
              "3001");
}

TEST_F(DemoLoginSideRoads, PartnerAccountWithoutOneRegistersAndSignsInWithThePhone) {
    ASSERT_NO_FATAL_FAILURE(partnerLogin("linked.newcomer"));
    EXPECT_FALSE(supplement->IsBindOnly());
    // The gender is chosen before the phone part, because completeWithPhone ends by tapping the
    // button that sends everything.
    ASSERT_NO_FATAL_FAILURE(tapWidget(supplement->GetWidgetIn("gender", nullptr, "woman")));
    ASSERT_NO_FATAL_FAILURE(completeWithPhone("13900007001"));
    EXPECT_TRUE(caller.accepted);
    // The new user has no name of its own yet, so the phone number becomes the login name. The
    // choice of "woman" is stored as 2.
    EXPECT_EQ(std::string(app.GetLoginName()), "13900007001");
    EXPECT_EQ(dbValue("SELECT gender FROM users WHERE login_name = ?", {std::string("13900007001")}), "2");
}

}  // namespace
