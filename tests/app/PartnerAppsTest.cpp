#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/ShellDispatchFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A partner app started from its tile, with the open platform a loopback fake.
class PartnerApps : public vqtest::ShellDispatchFixture {
protected:
    PartnerApps() {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + open.baseUrl() +
                      R"(","openServer":")" + open.baseUrl() + R"("}})");
    }
    void SetUp() override {
        ShellDispatchFixture::SetUp();
        auto* user = new CUserLoginInfo();
        user->m_nUserID = 42;
        user->m_strLoginToken = "tok-1";
        app.SetLoginUserInfo(user);
        giveRecord(1040, 1, "Partner");
        CAppInfo* record = shell.apps[1040];
        record->m_bAvailable = true;
        record->m_nAppType = 3;
        record->SetURIs("https://partner.test/p?code=%authcode%", nullptr);
        record->m_bInShell = false;
    }
    // Starts the app and waits until the user sees something.
    void start() {
        ASSERT_TRUE(app.OnGridViewEvent(1040, "q=1"));
        ASSERT_TRUE(harness.stepUntil([&] { return !platform.shellOpened.empty() || !dialogs.boxes.empty(); }));
    }

    vqtest::FakeHttpServer open;
};

// The token goes in the form of the one request, and the partner's page opens with the code, encoded.
TEST_F(PartnerApps, OpensThePartnersPageWithTheCode) {
    open.on("POST", "/authorize", vqtest::CannedReply{200, "application/json", R"({"code":0,"data":{"Code":"c&1"}})"});
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(platform.shellOpened, std::vector<std::string>{"https://partner.test/p?code=c%261&q=1"});
    EXPECT_TRUE(dialogs.boxes.empty());
    ASSERT_EQ(open.requests().size(), 1u);
    const auto requests = open.requests();
    const auto& request = requests[0];
    EXPECT_EQ(request.formValue("app_id"), "1040");
    EXPECT_EQ(request.formValue("token"), "tok-1");
    EXPECT_FALSE(request.formValue("device_type").empty());
}

// A refusal shows the platform's message; a reply that is not one shows the client's own, and nothing opens.
TEST_F(PartnerApps, RefusedOrMalformedRepliesOpenNothing) {
    const struct {
        int status;
        const char* body;
        const char* box;
    } cases[] = {
        {200, R"({"code":5,"message":"The partner is closed."})", "The partner is closed."},
        {200, "not json", "@msg_3tp_authorize_failed"},
        {200, R"({"code":0})", "@msg_3tp_authorize_failed"},
        {200, R"({"code":0,"data":{"Code":""}})", "@msg_3tp_authorize_failed"},
        {200, R"({"code":0,"data":[1]})", "@msg_3tp_authorize_failed"},
        {500, "", "@msg_3tp_authorize_failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        dialogs.boxes.clear();
        open.on("POST", "/authorize", vqtest::CannedReply{c.status, "application/json", c.body});
        ASSERT_NO_FATAL_FAILURE(start());
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.box});
        EXPECT_TRUE(platform.shellOpened.empty());
    }
}

// Started from the home page, the partner app that opened counts as entered: it is reported, it is the app
// in front and its unread count is gone. Started otherwise, none of that happens.
TEST_F(PartnerApps, AStartFromTheHomePageCountsAsEnteringTheApp) {
    open.on("POST", "/authorize", vqtest::CannedReply{200, "application/json", R"({"code":0,"data":{"Code":"c1"}})"});
    const struct {
        bool fromHome;
        int front;
        int unread;
    } cases[] = {{false, 11, 3}, {true, 1040, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromHome);
        platform.shellOpened.clear();
        platform.statEvents.clear();
        app.SetCurrentApp(11);
        CAppInfo* record = shell.apps[1040];
        record->SetCount(3);
        ASSERT_TRUE(c.fromHome ? app.OpenThirdPartyAppFromHome(1040) : app.OnGridViewEvent(1040, ""));
        ASSERT_TRUE(harness.stepUntil([&] { return !platform.shellOpened.empty(); }));
        EXPECT_EQ(platform.shellOpened, std::vector<std::string>{"https://partner.test/p?code=c1"});
        EXPECT_EQ(app.GetFrontAppId(), c.front);
        EXPECT_EQ(record->GetCount(), c.unread);
        bool entered = false;
        for (const std::string& event : platform.statEvents)
            entered = entered || event.rfind("enterapp", 0) == 0;
        EXPECT_EQ(entered, c.fromHome);
    }
}

}  // namespace
