// A pupil's login-password change against the test's API server and login server: the rule text, the local
// checks, the platform's rule check, the change and the sign-out that follows it.
#include "features/mysetup/password/vqMdfPswScene.h"

#include "app/accounts/vqSavedAccounts.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Page = vqMySetupHomeScene::vqMdfPswScene;

constexpr const char* kRule = "/ssp/kv/pget.ashx";
constexpr const char* kCheck = "/platform/auth/CheckPwdRule";
constexpr const char* kChange = "/api/password.ashx";
constexpr const char* kMe = "pip.lee";

constexpr const char* kPasswordTexts =
    R"({"RscStrings":{"mysetup_is_erro_password":"123456"},)"
    R"("MsgStrings":{"msg_invalidpassword":"simple rule","msg_invalidpasswordex":"strict rule"}})";

std::string md5(const std::string& text) {
    char digest[33] = {};
    vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
    return digest;
}

class PasswordChange : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, api, R"({"setting":{"LoginServer":")" + login.baseUrl() + R"("}})"));
        vqtest::SessionUser user = vqtest::SessionUser::pupil(42, "Pip");
        user.loginName = kMe;
        signIn(app, user);
        installTextTables(kPasswordTexts);
        runScene();
        api.on("GET", kRule, vqtest::jsonReply(R"({"result":0,"value":"0"})"));
        api.on("POST", kCheck, vqtest::jsonReply(R"({"result":0})"));
        login.on("POST", kChange, vqtest::jsonReply(R"({"result":0})"));
    }
    void TearDown() override { RemoveGlobalParam("exchange_user"); }
    std::string ruleFile() { return vqApp::GetShareDir() + "/" + Page::kRuleFile; }
    Page* open() {
        Page* page = Page::create();
        EXPECT_NE(page, nullptr);
        if (page)
            push(CEasyScene::SceneHolding(page));
        return page;
    }
    CLCEdit* edit(const char* name) { return dynamic_cast<CLCEdit*>(named(name)); }
    void type(const std::string& old, const std::string& fresh, const std::string& again) {
        edit("TextField_original")->SetPlainText(old);
        edit("TextField_new")->SetPlainText(fresh);
        edit("TextField_again")->SetPlainText(again);
    }
    void enter() { edit("TextField_again")->OnEditorEvent(CRichEdit::kEventEnter, nullptr, nullptr); }

    vqtest::FakeHttpServer login;
};

// Each slip is named before anything is sent.
TEST_F(PasswordChange, SlipsAreNamedWithoutARequest) {
    open();
    struct Case {
        const char* old;
        const char* fresh;
        const char* again;
        const char* shown;
    } cases[] = {
        {"", "abc123", "abc123", "@inputpassword"},
        {"old111", "", "", "@inputpassword"},
        {"old111", "old111", "old111", "@msg_oldnewpasswordsame"},
        {"old111", "123456", "123456", "@msg_mysetup_psw_not_123456"},
        {"old111", "abc123", "abc124", "@msg_twopassworddifferent"},
        {"old111", "abc123", "ABC123", "@msg_twopassworddifferent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        dialogs.boxes.clear();
        type(c.old, c.fresh, c.again);
        tapLater("Button_39_0");
        ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.shown});
    }
    EXPECT_TRUE(api.requestsTo(kCheck).empty());
    EXPECT_TRUE(login.requestsTo(kChange).empty());
}

// A cached strict rule shows at once; the platform's answer replaces the file and the text.
TEST_F(PasswordChange, TheRuleTextFollowsTheCacheThenThePlatform) {
    struct Case {
        const char* cached;
        const char* shownFirst;
    } cases[] = {{R"({"value":"1"})", "strict rule"}, {"{not json", "simple rule"}, {R"({"value":"0"})", "simple rule"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cached);
        std::ofstream(ruleFile()) << c.cached;
        vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0,"value":"0"})");
        held.holdUntilReleased = true;
        api.on("GET", kRule, held);
        const size_t asked = api.requestsTo(kRule).size();
        Page* page = open();
        EXPECT_EQ(c.shownFirst, textOf("Label_8_1"));
        ASSERT_TRUE(api.waitForRequests(asked + 1));
        api.release();
        ASSERT_TRUE(harness.stepUntil([&] {
            vqJson saved;
            return saved.loadFromFile(ruleFile().c_str()) && std::string(saved.getString("value", "")) == "0";
        })) << "the answer replaces the cached file";
        EXPECT_EQ("simple rule", textOf("Label_8_1"));
        EXPECT_FALSE(page->IsStrictRule());
        pop();
    }
    const auto reads = api.requestsTo(kRule);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ("1012", reads.back().queryValue("app_id"));
    EXPECT_EQ("password_verify_ex", reads.back().queryValue("key"));
}

// The rule check carries the new password as its JSON body; once accepted exactly one change follows, with
// both passwords as digests. Closing the success box signs out with the account's saved password gone; an
// account whose login name differs in letter case keeps its own.
TEST_F(PasswordChange, AnAcceptedChangeSignsOutWithTheSavedPasswordForgotten) {
    struct Case {
        const char* saved;
        const char* kept;
    } cases[] = {{kMe, ""}, {"PIP.LEE", "saved-pw"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        vqtest::SessionUser user = vqtest::SessionUser::pupil(42, "Pip");
        user.loginName = kMe;
        signIn(app, user);
        ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount(c.saved, "Pip", "saved-pw", "", 42));
        vqApp::SetPasswordText("old-pw");
        dialogs.boxes.clear();
        const size_t checked = api.requestsTo(kCheck).size();
        const size_t changed = login.requestsTo(kChange).size();
        const size_t loginPages = logins.requests.size();
        open();
        type("old-pw", "new-pw1", "new-pw1");
        enter();
        enter();
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        const auto checks = api.requestsTo(kCheck);
        ASSERT_EQ(checked + 1, checks.size()) << "a second Enter while the check flew sent nothing";
        vqJson body;
        ASSERT_TRUE(body.parse(checks.back().body.c_str()));
        EXPECT_STREQ("new-pw1", body.getString("PwdString", ""));
        const auto changes = login.requestsTo(kChange);
        ASSERT_EQ(changed + 1, changes.size());
        EXPECT_EQ(md5("old-pw"), changes.back().formValue("old_password"));
        EXPECT_EQ(md5("new-pw1"), changes.back().formValue("new_password"));
        EXPECT_FALSE(changes.back().formValue("client_version").empty());
        ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_modifypasswordsuccessed_2_login"});

        dialogs.boxes.back().press(vqAnswers::kOk);
        harness.step();
        EXPECT_EQ("", vqApp::GetPasswordText());
        EXPECT_EQ(c.kept, vqApp::GetSavedPassword(0));
        EXPECT_EQ(reinterpret_cast<void*>(1), GetGlobalParam("exchange_user"));
        EXPECT_EQ(nullptr, vqApp::GetLoginUserInfo());
        EXPECT_EQ(loginPages + 1, logins.requests.size()) << "the login page shows";
        ASSERT_TRUE(app.GetSavedAccounts()->ClearAll());
    }
}

// A refused rule says why and sends no change; after a refused change the next submission checks the rule
// again.
TEST_F(PasswordChange, RefusalsKeepThePageAndStartOverWithTheRule) {
    api.on("POST", kCheck, vqtest::jsonReply(R"({"result":1,"msg":"too weak"})"));
    open();
    type("old-pw", "new-pw1", "new-pw1");
    tapLater("Button_39_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"too weak"});
    EXPECT_TRUE(login.requestsTo(kChange).empty());

    api.on("POST", kCheck, vqtest::jsonReply(R"({"result":0})"));
    login.on("POST", kChange, vqtest::jsonReply(R"({"result":10002,"msg":"old password wrong"})"));
    dialogs.boxes.clear();
    tapLater("Button_39_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(2u, api.requestsTo(kCheck).size());
    EXPECT_EQ(1u, login.requestsTo(kChange).size());
    dialogs.boxes.clear();
    tapLater("Button_39_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(3u, api.requestsTo(kCheck).size()) << "a new rule check first";
    EXPECT_EQ(2u, login.requestsTo(kChange).size());
    EXPECT_NE(nullptr, vqApp::GetLoginUserInfo()) << "still signed in";
}

}  // namespace
