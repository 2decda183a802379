// Replies the login screen cannot use leave it usable with a message, never half signed in.

#include "features/login/signin/CNewLoginScene.h"

#include "features/login/signin/vqQrLoginPanel.h"
#include "tests/features/login/LoginScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace logintest;

// One unusable reply: the body and content type to serve, and a name that is streamed into each
// expectation, so a failure inside the loops tells which reply caused it.
struct BadReply {
    const char* name;
    std::string body;
    const char* contentType;
};

// The replies fail at different depths: some are no JSON at all, the array is valid JSON but no
// object, and others are objects whose members are missing or mistyped. The huge message ends in
// %s%n%d, so it does harm if it is ever used as a format string.
std::vector<BadReply> BadReplies() {
    return {
        {"an error page", "<html><body>502 Bad Gateway</body></html>", "text/html"},
        {"an empty body", "", "application/json"},
        {"an array", "[1,2,3]", "application/json"},
        {"members of the wrong type", R"({"result":"0","uid":"x","login_name":12,"eazy_pwd":"1","data":7})",
         "application/json"},
        {"no members", "{}", "application/json"},
        {"a huge message with format signs",
         R"({"result":-5,"msg":")" + std::string(1 << 20, 'x') + R"(%s%n%d"})", "application/json"},
        {"a cut-off object", R"({"result":0,"uid":20)", "application/json"},
    };
}

vqtest::CannedReply replyOf(const BadReply& bad) {
    vqtest::CannedReply reply;
    reply.contentType = bad.contentType;
    reply.body = bad.body;
    return reply;
}

class LoginReplies : public LoginScreen {};

TEST_F(LoginReplies, AnUnusableLoginReplyLeavesTheScreenUsableAndNobodySignedIn) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    // The server's request count keeps growing through the whole test, so each round compares it
    // with this running total.
    size_t sent = 0;
    // Each reply is answered on the same screen, which signs in again for the next.
    for (const BadReply& bad : BadReplies()) {
        server.on("POST", "/user/sso", replyOf(bad));
        const size_t boxes = dialogs.boxes.size();
        static_cast<TextField*>(account())->setText("");
        static_cast<TextField*>(password())->setText("");
        signInAs("pupil01", "pupil123");
        ++sent;
        // Both halves are needed: the screen is also not busy before the request leaves, and the
        // request reaches the server before its reply has been handled.
        ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/user/sso") == sent && !screen->IsBusy(); }))
            << bad.name;
        harness.steps(5);
        EXPECT_FALSE(app.IsLoggedIn()) << bad.name;
        EXPECT_EQ(app.GetLoginUserInfo(), nullptr) << bad.name;
        EXPECT_EQ(app.homePages, 0) << bad.name;
        EXPECT_GT(dialogs.boxes.size(), boxes) << bad.name << ": the user hears why";
        EXPECT_FALSE(dialogs.waitingShown) << bad.name;
    }
}

TEST_F(LoginReplies, AnUnusableQrReplyShowsTheFailureOrTheRefreshAndNothingMore) {
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    for (const BadReply& bad : BadReplies()) {
        server.on("GET", vqQrLoginPanel::kCodePath, replyOf(bad));
        const size_t boxes = dialogs.boxes.size();
        screen->GetQrPanel()->RequestCode();
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; })) << bad.name;
        EXPECT_FALSE(screen->GetQrPanel()->HasCode()) << bad.name;
        EXPECT_FALSE(screen->IsBusy()) << bad.name;
    }
    // A code, then polls the platform answers with nothing usable: the code is offered for a refresh.
    for (const BadReply& bad : BadReplies()) {
        const std::string code = R"({"result":0,"data":{"qr_code":"qr-1"}})";
        server.on("GET", vqQrLoginPanel::kCodePath,
                  vqtest::ReplyHandler([code, bad](const vqtest::RecordedRequest& request) {
                      // A request without qr_code asks for a new code and gets a good one; a
                      // request with it is a poll and gets the bad reply. Both values are captured
                      // by copy because the handler runs later.
                      return request.queryValue("qr_code").empty() ? json(code) : replyOf(bad);
                  }));
        screen->GetQrPanel()->RequestCode();
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetQrPanel()->IsRefreshShown(); })) << bad.name;
        EXPECT_FALSE(app.IsLoggedIn()) << bad.name;
        // Stopping ends this round's polling before the next round installs another handler.
        screen->GetQrPanel()->Stop();
    }
}

}  // namespace
