#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/mall/partner/vq3tpAuthorizeScene.h"
#include "features/mall/partner/vq3tpLoginScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/vqTextEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kTexts = R"({"RscStrings":{"3tp_authorize_title":"Sign in to %s"},
  "MsgStrings":{"msg_3tpauthorize_no_data":"No such app","inputusername":"Account?","inputpassword":"Password?",
  "error_connectfail":"No connection","loginfail":"Wrong account"}})";

vqtest::CannedReply SignedInAs(int uid, const std::string& session) {
    vqtest::CannedReply reply = vqtest::jsonReply(R"({"result":0,"uid":)" + std::to_string(uid) + "}");
    if (!session.empty())
        reply.headers.emplace_back("Set-Cookie", "sc1=" + session + "; Path=/");
    return reply;
}

// The partner sign-in against a loopback platform: the API, the login and the open platform's server are
// the one fake.
class PartnerSignInTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server,
                                       R"({"setting":{"LoginServer":")" + server.baseUrl() + R"(","openServer":")" +
                                           server.baseUrl() + R"("}})"));
        installTextTables(kTexts);
        server.on("POST", "/rest/userapp/appinfo.ashx",
                  vqtest::jsonReply(R"({"result":0,"app":{"app_name":"Reading Club"}})"));
        server.on("POST", "/authorize", vqtest::jsonReply(R"({"code":0,"data":{"Code":"one-time"},"message":"ok"})"));
    }
    void signInAnn() {
        vqtest::SessionUser ann = vqtest::SessionUser::pupil(42, "Ann");
        ann.token = "ann-token";
        signIn(app, ann);
    }
    // The screen of app 7's sign-in, pushed over a plain scene and entered.
    template <class Screen>
    Screen* open() {
        runScene();
        cocos2d::CCScene* scene = vq3tpAuthorizeScene::scene(7);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.steps(2);
        return keep(dynamic_cast<Screen*>(static_cast<cocos2d::CCNode*>(scene->getUserData())));
    }
    // Held past its closing, so the test may look at it.
    template <class Screen>
    Screen* keep(Screen* screen) {
        if (screen)
            kept.emplace_back(screen);
        return screen;
    }
    cocos2d::CCNode* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<cocos2d::CCNode*>(scene->getUserData()) : nullptr;
    }
    bool authorized(size_t count) {
        return harness.stepUntil([&] { return server.requestsTo("/authorize").size() >= count; });
    }
    void type(vq3tpLoginScene* login, const std::string& name, const std::string& secret) {
        login->GetAccountEntry()->SetText(name);
        login->GetPasswordEntry()->SetText(secret);
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    std::vector<cocos2d::CCRetained<cocos2d::CCNode>> kept;
};

TEST_F(PartnerSignInTest, AppZeroOpensNothingAndNobodySignedInSignsInFirst) {
    EXPECT_EQ(vq3tpAuthorizeScene::scene(0), nullptr);
    vq3tpLoginScene* login = open<vq3tpLoginScene>();
    ASSERT_NE(login, nullptr) << "nobody is signed in";
    ASSERT_TRUE(harness.stepUntil([&] { return !login->GetTitle().empty(); }));
    EXPECT_EQ(login->GetTitle(), "Sign in to Reading Club");
    EXPECT_EQ(server.requestsTo("/rest/userapp/appinfo.ashx").front().formValue("app_id"), "7");
}

// Allow: the account's token goes to the open platform in the form; the screen goes once it parsed.
TEST_F(PartnerSignInTest, AuthorisingSendsTheAccountsTokenAndCloses) {
    signInAnn();
    vq3tpAuthorizeScene* screen = open<vq3tpAuthorizeScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPartnerAppName() == "Reading Club"; }));
    EXPECT_EQ(screen->GetAccountUserId(), 42);
    ASSERT_TRUE(screen->Authorize());
    ASSERT_TRUE(authorized(1));
    const vqtest::RecordedRequest request = server.requestsTo("/authorize").front();
    EXPECT_EQ(request.formValue("app_id"), "7");
    EXPECT_EQ(request.formValue("token"), "ann-token");
    EXPECT_TRUE(request.query.empty()) << "the token never goes in the address";
    ASSERT_TRUE(harness.stepUntil([&] { return screen->HandedBack(); }));
    EXPECT_NE(running(), screen);
    EXPECT_FALSE(screen->Authorize()) << "handed back once";
}

// A reply that does not parse leaves the screen for another try; one without "data" still ends it.
TEST_F(PartnerSignInTest, AnUnreadableAuthorisationKeepsTheScreen) {
    signInAnn();
    server.on("POST", "/authorize", vqtest::jsonReply("not json"));
    vq3tpAuthorizeScene* screen = open<vq3tpAuthorizeScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Authorize());
    ASSERT_TRUE(authorized(1));
    harness.steps(20);
    EXPECT_FALSE(screen->HandedBack());
    EXPECT_EQ(running(), screen);
    server.on("POST", "/authorize", vqtest::jsonReply(R"({"code":3,"message":"refused"})"));
    ASSERT_TRUE(screen->Authorize());
    ASSERT_TRUE(harness.stepUntil([&] { return screen->HandedBack(); }));
}

// An app the platform does not know: its message's OK cancels and closes the screen.
TEST_F(PartnerSignInTest, AnUnknownAppIsCancelled) {
    signInAnn();
    server.on("POST", "/rest/userapp/appinfo.ashx", vqtest::jsonReply(R"({"result":0})"));
    vq3tpAuthorizeScene* screen = open<vq3tpAuthorizeScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"No such app"});
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_TRUE(screen->HandedBack());
    EXPECT_NE(running(), screen);
}

struct SignInCase {
    const char* what;
    const char* account;
    const char* password;
    int uid;               // the login reply's, with
    const char* session;   // this sc1 cookie (empty: none); uid < 0: no reply at all
    const char* message;   // null: signed in
};

// Switching account signs the other account in on the screen's own client and brings its account back to
// the authorisation, which then authorises with its token; the client's own user stays signed in.
TEST_F(PartnerSignInTest, SwitchingAccountSignsInApartAndAuthorisesWithTheNewToken) {
    const std::vector<SignInCase> cases = {
        {"no account", "", "pw", 0, "", "Account?"},
        {"no password", "bob", "", 0, "", "Password?"},
        {"refused", "bob", "pw", 0, "", "Wrong account"},
        {"no session", "bob", "pw", 51, "", "Wrong account"},
        {"signed in", "bob", "pw", 51, "bob-token", nullptr},
    };
    signInAnn();
    vq3tpAuthorizeScene* screen = open<vq3tpAuthorizeScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPartnerAppName() == "Reading Club"; }));
    screen->onSwitchAccount(2001, nullptr, nullptr, nullptr);
    harness.steps(2);
    auto* login = keep(dynamic_cast<vq3tpLoginScene*>(running()));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetTitle(), "Sign in to Reading Club") << "the name it already had";
    for (const SignInCase& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.boxes.clear();
        server.on("POST", "/user/sso", c.uid == 0 && !*c.session ? vqtest::jsonReply(R"({"result":5})")
                                                                 : SignedInAs(c.uid, c.session));
        type(login, c.account, c.password);
        const size_t sent = server.requestsTo("/user/sso").size();
        const bool went = login->SignIn();
        if (went) {
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() || running() == screen; }));
        }
        if (c.message) {
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(running(), login);
            continue;
        }
        EXPECT_EQ(server.requestsTo("/user/sso").size(), sent + 1);
        EXPECT_EQ(running(), screen) << "back on the authorisation";
    }
    EXPECT_EQ(screen->GetAccountUserId(), 51);
    EXPECT_EQ(vqApp::GetLoginUserInfo()->m_nUserID, 42) << "the client's own user is still signed in";
    EXPECT_EQ(vqApp::GetLoginUserInfo()->m_strLoginToken, "ann-token");
    ASSERT_TRUE(screen->Authorize());
    ASSERT_TRUE(authorized(1));
    EXPECT_EQ(server.requestsTo("/authorize").back().formValue("token"), "bob-token");
}

// With nobody signed in a sign-in leads to the authorisation for the same app, with the new account.
TEST_F(PartnerSignInTest, ASignInWithNobodySignedInLeadsToTheAuthorisation) {
    server.on("POST", "/user/sso", SignedInAs(51, "bob-token"));
    vq3tpLoginScene* login = open<vq3tpLoginScene>();
    ASSERT_NE(login, nullptr);
    type(login, "bob", "pw");
    ASSERT_TRUE(login->SignIn());
    ASSERT_TRUE(harness.stepUntil([&] { return dynamic_cast<vq3tpAuthorizeScene*>(running()) != nullptr; }));
    auto* screen = keep(dynamic_cast<vq3tpAuthorizeScene*>(running()));
    harness.steps(2);
    EXPECT_EQ(screen->GetAccountUserId(), 51);
    ASSERT_TRUE(screen->Authorize());
    ASSERT_TRUE(authorized(1));
    EXPECT_EQ(server.requestsTo("/authorize").back().formValue("token"), "bob-token");
    EXPECT_EQ(vqApp::GetLoginUserInfo(), nullptr) << "the partner's sign-in signs nobody into the client";
}

}  // namespace

namespace {

// A sign-in that gets no answer says so, and the waiting box goes.
TEST_F(PartnerSignInTest, ASignInWithoutAnAnswerSaysSo) {
    vq3tpLoginScene* login = open<vq3tpLoginScene>();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !login->GetTitle().empty(); }));
    server.stop();
    type(login, "bob", "pw");
    ASSERT_TRUE(login->SignIn());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"No connection"});
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(running(), login);
}

}  // namespace

namespace {

struct OddReply {
    const char* what;
    std::string body;
    bool handedBack;  // the screen ends and hands a result back
};

// Replies of other shapes: whatever parses ends the screen once with what it could read (a 1 MB message
// included); what does not parse says so and leaves the screen for another try.
TEST_F(PartnerSignInTest, OddAuthorisationRepliesEndTheScreenOnlyWhenTheyParse) {
    const std::vector<OddReply> cases = {
        {"code as text", R"({"code":"0","data":{"Code":"c1"}})", true},
        {"data as a list", R"({"code":0,"data":["c1"]})", true},
        {"Code as a number", R"({"code":0,"data":{"Code":17}})", true},
        {"a long message", R"({"code":9,"message":")" + std::string(1 << 20, 'm') + R"("})", true},
        {"a list", "[1,2]", true},
        {"half an object", R"({"code":0,"data":{)", false},
    };
    signInAnn();
    for (const OddReply& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("POST", "/authorize", vqtest::jsonReply(c.body));
        vq3tpAuthorizeScene* screen = open<vq3tpAuthorizeScene>();
        ASSERT_NE(screen, nullptr);
        const size_t sent = server.requestsTo("/authorize").size();
        ASSERT_TRUE(screen->Authorize());
        ASSERT_TRUE(authorized(sent + 1));
        dialogs.boxes.clear();
        if (c.handedBack) {
            EXPECT_TRUE(harness.stepUntil([&] { return screen->HandedBack(); }));
        } else {
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << "the reply was read";
            EXPECT_FALSE(screen->HandedBack());
            screen->Cancel();
        }
        harness.steps(2);
    }
}

}  // namespace
