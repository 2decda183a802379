/*
 * Drives the login screen through SMS codes, QR codes, an easy password and a data wipe, with a
 * scripted server on the other side. The tests tap widgets, step or advance the harness until a
 * state is reached, and then compare the screen, the dialogs and the recorded requests. The QR
 * tests share one handler that serves new codes and polls on the same path, told apart by the
 * qr_code query value. Server answers have to be set up before the tap that asks for them, and an
 * agreement is given before a sign-in by button or confirmed code.
 */
#include "features/login/signin/CNewLoginScene.h"

#include "base/vqEdition.h"
#include "engine/core/ui/Button.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "features/login/signin/vqQrLoginPanel.h"
#include "features/login/signin/vqWeakPasswordLayer.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "tests/features/login/LoginScreenFixture.h"
#include "ui/widgets/controls/CLCQRImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace logintest;

// Given to the program as VeriCodeSalt and used again by the test to work out the expected md5
// sum.
constexpr const char* kSalt = "salt-123";

class CodeLogin : public LoginScreen {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~CodeLogin() override { server.stop(); }
    cocos2d::ui::Button* getCode() { return static_cast<cocos2d::ui::Button*>(widget("mos02", "dengl02", "yanz01")); }
    vqQrLoginPanel* qr() { return screen->GetQrPanel(); }
    // Counts the requests for a new code, which carry no qr_code; each comparison adds 0 or 1.
    size_t codeRequests() {
        size_t count = 0;
        for (const vqtest::RecordedRequest& r : server.requests())
            count += r.path == vqQrLoginPanel::kCodePath && r.queryValue("qr_code").empty();
        return count;
    }
    // What remains on the path after the requests for new codes: with four requests, one of them
    // without qr_code, there are three polls.
    size_t polls() { return requestsTo(vqQrLoginPanel::kCodePath) - codeRequests(); }
    // The QR code server: "qr-<n>" for the n-th code, then the answers given to each poll in turn; the
    // answer to the poll numbered heldPoll (from 0) waits for the server's release.
    void serveQrCodes(std::vector<int> answers, size_t heldPoll = SIZE_MAX) {
        // The answers are captured by copy because the handler outlives this call, while the
        // counters are reached through this, which is why the fixture stops the server in its
        // destructor.
        auto answer = [this, answers, heldPoll](const vqtest::RecordedRequest& request) {
            if (request.queryValue("qr_code").empty())
                return json(R"({"result":0,"data":{"qr_code":"qr-)" + std::to_string(++codesIssued_) + "\"}}");
            const size_t poll = pollsAnswered_++;
            // After the listed answers the last one repeats, so the list must not be empty. With
            // {10020, 100}, poll 0 gets 10020 and poll 1 and later ones get 100.
            const int result = poll < answers.size() ? answers[poll] : answers.back();
            vqtest::CannedReply reply = json(R"({"result":)" + std::to_string(result) + "}");
            // The default heldPoll, SIZE_MAX, matches no poll number in practice, so nothing is
            // held unless a test asks for it.
            reply.holdUntilReleased = poll == heldPoll;
            return reply;
        };
        server.on("GET", vqQrLoginPanel::kCodePath, vqtest::ReplyHandler(answer));
    }
    // Null as long as no child with the layer's tag exists, which lets the tests wait for the
    // layer to appear.
    vqWeakPasswordLayer* changeLayer() {
        return dynamic_cast<vqWeakPasswordLayer*>(screen->getChildByTag(vqWeakPasswordLayer::kTag));
    }

private:
    // The handler changes both counters while answering. They count through the whole test, so a
    // poll's number runs on when a new code is fetched.
    std::atomic<int> codesIssued_{0};
    std::atomic<size_t> pollsAnswered_{0};
};

TEST_F(CodeLogin, AskingForAnSmsCodeNeedsAMobileNumber) {
    struct Case {
        const char* phone;
        const char* shown;
    };
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    tap(screen->GetTabBox(CNewLoginScene::kModeSms));
    for (const Case& c : {Case{"", "@msg_mysetup_input_num"}, Case{"12345", "@msg_invalidphoneno"}}) {
        static_cast<TextField*>(phone())->setText("");
        type(phone(), c.phone);
        const size_t boxes = dialogs.boxes.size();
        tap(getCode());
        // Checked without a step in between: the refusal must come within the tap itself, and as
        // exactly one box.
        ASSERT_EQ(dialogs.boxes.size(), boxes + 1) << c.phone;
        EXPECT_EQ(dialogs.boxes.back().text, c.shown) << c.phone;
    }
    // A few steps give a request sent by mistake the time to show up before the server is checked.
    harness.steps(5);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CodeLogin, AnSmsCodeIsAskedForWithTheSaltedSumAndTheButtonWaitsAMinute) {
    server.on("POST", "/api/sendvericode1.ashx", json(R"({"result":0})"));
    // The argument is a fragment of JSON with a leading comma, here ,"VeriCodeSalt":"salt-123",
    // added to the fixture's own settings.
    ASSERT_NO_FATAL_FAILURE(launchAndShow(std::string(R"(,"VeriCodeSalt":")") + kSalt + "\""));
    tap(screen->GetTabBox(CNewLoginScene::kModeSms));
    type(phone(), "13900001001");
    tap(getCode());
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(getCode()) > 0; }));

    const vqtest::RecordedRequest sent = server.requests().front();
    EXPECT_EQ(sent.path, "/api/sendvericode1.ashx");
    EXPECT_EQ(sent.formValue("phone"), "13900001001");
    EXPECT_EQ(sent.formValue("op"), "smslogin");
    EXPECT_EQ(sent.formValue("sub_id"), "0");
    EXPECT_EQ(sent.formValue("check_phoneno"), "1");
    EXPECT_EQ(sent.formValue("app_id"), std::to_string(app.GetAppId()));
    EXPECT_FALSE(sent.formValue("vcode").empty());
    // The program picks the code itself and sends it as vcode, so the test reads it from the
    // request: for a vcode of 2468 the sum is md5 of "2468salt-123".
    EXPECT_EQ(sent.formValue("md5"), md5(sent.formValue("vcode") + kSalt));
    EXPECT_FALSE(dialogs.toasts.empty());

    EXPECT_FALSE(getCode()->isTouchEnabled()) << "no second code while the first is on its way";
    harness.advance(30);
    EXPECT_EQ(vqCodeCountdown::SecondsLeft(getCode()), 30);
    // Together with the first 30 seconds this makes 60.5, half a second past the minute, so the
    // end does not hang on rounding.
    harness.advance(30.5f);
    EXPECT_EQ(vqCodeCountdown::SecondsLeft(getCode()), 0);
    EXPECT_TRUE(getCode()->isTouchEnabled());
    EXPECT_EQ(getCode()->getTitleText(), std::string(GetRscString("@reg_send_login_code", "")));
}

TEST_F(CodeLogin, AnSmsLoginSendsThePhoneAndTheCodeOnly) {
    server.on("POST", "/user/sso", signedIn(kSignedInPupil));
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    agree();
    tap(screen->GetTabBox(CNewLoginScene::kModeSms));
    type(phone(), "13900001001");
    type(smsCode(), "2468");
    tap(widget("mos02", nullptr, "landing_2"));
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; }));

    const vqtest::RecordedRequest login = server.requests().front();
    EXPECT_EQ(login.formValue("uid"), "13900001001");
    EXPECT_EQ(login.formValue("sms_code"), "2468");
    for (const char* other : {"pwd", "qr_code", "auth_code"})
        EXPECT_EQ(login.formValue(other), "") << other;
    EXPECT_EQ(app.GetPasswordText(), "") << "an SMS login leaves no current password";
}

TEST_F(CodeLogin, TheQrCodeIsAskedAfterEveryFiveSecondsUntilThePhoneConfirmsIt) {
    // Polls 0 and 1 are answered 100, which keeps the screen waiting, and poll 2 is answered 0,
    // which confirms the code. Holding poll 1 freezes the moment between asking and being
    // answered, so that the checks below can see it.
    serveQrCodes({100, 100, 0}, 1);
    server.on("POST", "/user/sso", signedIn(kSignedInPupil));
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    agree();
    tap(screen->GetTabBox(CNewLoginScene::kModeQr));
    ASSERT_TRUE(harness.stepUntil([&] { return qr()->IsWaitingForPhone(); }));
    ASSERT_NE(qr()->GetImage(), nullptr);
    EXPECT_EQ(qr()->GetImage()->GetText(), "vqshell://qrlogin?qr_code=qr-1");
    EXPECT_NE(qr()->GetImage()->GetSprite(), nullptr) << "the picture is painted";
    EXPECT_FALSE(widget("mos03", "dengl03", "ma")->isVisible());
    ASSERT_EQ(polls(), 1u);

    harness.advance(4.9f);
    // The screen's own state, not the server's count, which a poll sent a moment ago may not have reached.
    EXPECT_TRUE(qr()->IsWaitingForPhone()) << "not asked again before five seconds";
    EXPECT_EQ(polls(), 1u) << "not before five seconds";
    // 4.9 and 0.2 seconds make 5.1, so the two checks stand close on either side of the
    // five-second mark.
    harness.advance(0.2f);
    // False while a poll is under way. The held reply keeps it so; an immediate answer of 100
    // could have turned it back to true.
    EXPECT_FALSE(qr()->IsWaitingForPhone()) << "asked again after five seconds";
    ASSERT_TRUE(harness.stepUntil([&] { return polls() == 2; }));
    // Lets the held answer to poll 1 go, after which the third poll brings the confirmation and
    // the sign-in.
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return app.homePages == 1; }));

    EXPECT_EQ(polls(), 3u);
    EXPECT_EQ(codeRequests(), 1u);
    for (const vqtest::RecordedRequest& login : server.requests()) {
        if (login.path != "/user/sso")
            continue;
        EXPECT_EQ(login.formValue("qr_code"), "qr-1");
        EXPECT_EQ(login.formValue("pwd"), "");
    }
    EXPECT_EQ(requestsTo("/user/sso"), 1u);
    // Longer than one polling interval, so a timer left running would send a fourth poll.
    harness.advance(6);
    EXPECT_EQ(polls(), 3u) << "a signed-in screen asks no more";
}

// A login handed over with an authorisation code on the QR tab sends the confirmed code too only in the
// parent program.
TEST_F(CodeLogin, OnlyTheParentProgramSendsTheQrCodeBesideAnAuthorisationCode) {
    // Each poll is answered 100, so the panel does not sign in by itself and the sign-ins counted
    // below come from SetAutoLoginInfo.
    serveQrCodes({100, 100, 100, 100}, 1);
    // The refused sign-in keeps the login screen up, so the second edition can be tried on the
    // same one.
    server.on("POST", "/user/sso", json(R"({"result":1})"));
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    tap(screen->GetTabBox(CNewLoginScene::kModeQr));
    ASSERT_TRUE(harness.stepUntil([&] { return qr()->IsWaitingForPhone(); }));
    const struct {
        Edition edition;
        const char* qrSent;
        const char* authSent;  // the request carries one code, the QR code first
    } cases[] = {{Edition::Student, "", "c1"}, {Edition::Parent, "qr-1", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // The edition applies for one round of the loop and is put back when this object goes out
        // of scope.
        const vqEdition::ScopedForTest edition(c.edition);
        const size_t before = requestsTo("/user/sso");
        vqJson info;
        ASSERT_TRUE(info.parse(R"({"username":"parent01","authcode":"c1"})"));
        // The screen gets a pointer to a local object, which stays alive until the end of the
        // round, after the sign-in has finished.
        screen->SetAutoLoginInfo(&info);
        ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/user/sso") == before + 1; }));
        // The QR tab's polls go on beside it: the sign-in is the last request to its own path.
        const vqtest::RecordedRequest login = server.requestsTo("/user/sso").back();
        EXPECT_EQ(login.formValue("qr_code"), c.qrSent);
        EXPECT_EQ(login.formValue("auth_code"), c.authSent);
        // The refused sign-in must be over before the next round starts another on this screen.
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); }));
    }
}

TEST_F(CodeLogin, AnExpiredQrCodeOffersARefreshThatFetchesANewCode) {
    // The first code's poll is answered 10020, which expires it; the poll for the refreshed code
    // gets 100 and leaves the screen waiting.
    serveQrCodes({10020, 100});
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    tap(screen->GetTabBox(CNewLoginScene::kModeQr));
    ASSERT_TRUE(harness.stepUntil([&] { return qr()->IsRefreshShown(); }));
    harness.advance(6);
    EXPECT_EQ(polls(), 1u) << "an expired code is not asked after";

    tap(widget("mos03", "dengl03", "ma2"));
    ASSERT_TRUE(harness.stepUntil([&] { return qr()->IsWaitingForPhone(); }));
    EXPECT_EQ(codeRequests(), 2u);
    EXPECT_EQ(qr()->GetCode(), "qr-2");
    EXPECT_FALSE(qr()->IsRefreshShown());
}

TEST_F(CodeLogin, ATooEasyPasswordLaysTheChangeLayerInsteadOfSigningIn) {
    // The result is 0, as in a successful login, and the reply brings a session cookie too;
    // eazy_pwd alone must keep the user from being signed in.
    vqtest::CannedReply weak = json(R"({"result":0,"eazy_pwd":1})");
    weak.headers.emplace_back("Set-Cookie", "sc1=weak-session; Path=/");
    server.on("POST", "/user/sso", weak);
    ASSERT_NO_FATAL_FAILURE(launchAndShow());
    signInAs("pupil01", "easy");
    ASSERT_TRUE(harness.stepUntil([&] { return changeLayer() != nullptr; }));
    EXPECT_FALSE(screen->IsBusy());
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_EQ(text(password()), "");
    EXPECT_FALSE(changeLayer()->IsResetByCode());
    EXPECT_FALSE(dialogs.waitingShown);
    // The home page could still open a few steps late, so its count is read after some more steps.
    harness.steps(10);
    EXPECT_EQ(app.homePages, 0);
}

TEST_F(CodeLogin, AWipeAskedForBeforeTheScreenEmptiesTheDataFolder) {
    // Launching and showing are separate here because the root folder is known only after the
    // launch, while the files and the parameter must be in place before the screen shows.
    ASSERT_NO_FATAL_FAILURE(launch());
    const std::string root = app.GetRootDir();
    std::filesystem::create_directories(root + "/old/nested");
    // The temporary stream closes at the end of the statement, so the file is written and no
    // longer open when the wipe begins. Its nested folder makes the wipe work recursively.
    std::ofstream(root + "/old/nested/file.txt") << "left";
    SetGlobalParam("clear_data_type", GlobalParamInt(1));
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(GetGlobalParam("clear_data_type"), nullptr);
    // The closing message marks the end of the wipe; the folder is looked at only after it.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_mysetup_clearalldata_finish");
    EXPECT_FALSE(std::filesystem::exists(root + "/old"));
    EXPECT_TRUE(std::filesystem::is_directory(root)) << "the folder itself stays";
    EXPECT_FALSE(dialogs.waitingShown);
}

}  // namespace
