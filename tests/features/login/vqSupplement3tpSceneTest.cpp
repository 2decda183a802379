/*
 * Tests the screen that completes a login made through an external account, either by binding a
 * phone or by registering a new user. The fixture builds the pending login record, with a
 * recording object as its callback target, and hands it to the scene. A bind sends one login
 * request and passes the reply on. A registration sends its own request first and then a login,
 * and only the login's reply reaches the caller. Failed input checks, refusals and going back must
 * leave the caller without a reply.
 */
#include "features/login/signin/vqSupplement3tpScene.h"

#include "base/vqDigest.h"
#include "base/vqHttpResponse.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/TextField.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kTables =
    R"({"RscStrings":{"labeltxt_common_parent":"Parent","reg_seconds2retry":"%d s"},"MsgStrings":{}})";
constexpr const char* kSalt = "salt-8ch";

std::string Md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// Stands for the screen that sent the first login: the bodies of the replies it is given.
class LoginCaller : public cocos2d::CCObject {
public:
    void OnLoginReply(int status, vqHttpResponse* response, void*) {
        // A failed request is recorded as an empty string, so it still counts as a reply but
        // cannot match an expected body.
        replies.push_back(status == 200 && response ? response->getBody() : "");
    }
    std::vector<std::string> replies;
};

class Supplement : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        installTextTables(kTables);
        server.on("POST", "/api/sendvericode1.ashx", json(R"({"result":0})"));
        // The "from" field tells the two successful replies apart, which shows whose body the
        // caller received.
        server.on("POST", "/login.ashx", json(R"({"result":0,"from":"login"})"));
        server.on("POST", "/api/register.ashx", json(R"({"result":0,"from":"register"})"));
        // The external login server is pointed at the test server too, so its requests land in the
        // same list as the others.
        ASSERT_NO_FATAL_FAILURE(launch(std::string(R"(,"VeriCodeSalt":")") + kSalt + R"(","3tpLoginServer":")" +
                                       server.baseUrl() + "\""));
        caller = new LoginCaller();
    }
    ~Supplement() override { caller->release(); }

    // result: the login's answer, 10198 (bind a phone) or 10199 (register).
    void show(int result) {
        auto* record = new CVQHttpClient::vqLoginParam();
        record->target = caller;
        // This reference is for the record's target pointer. The fixture's own is released in the
        // destructor.
        caller->retain();
        record->callback = httpresponse_selector(LoginCaller::OnLoginReply);
        record->loginName = "linked.ann";
        record->password = "linked-pw";
        record->externalId = "partner";
        record->appId = 11;
        record->appVersion = 274;
        record->tag = 3;
        record->realName = "Ann";
        record->userRole = 2;
        // This flag is what differs between the two modes: 10198 gives 1 and the bind form, 10199
        // gives 0 and the registration form with its gender row.
        record->noSchool = result == 10198 ? 1 : 0;
        record->client = app.GetApiSvr()->GetApiSocket();
        ASSERT_NO_FATAL_FAILURE(push(vqSupplement3tpScene::scene(record)));
        screen = static_cast<vqSupplement3tpScene*>(harness.director().getRunningScene()->getUserData());
    }
    cocos2d::ui::Widget* widget(const char* row, const char* name) {
        return screen->GetWidgetIn(row, nullptr, name);
    }
    void type(const char* name, const std::string& text) {
        tap(widget("iphone_ok", name));
        // The delete character goes first to clear what an earlier case typed. Otherwise the third
        // phone of the check test would be added to "12345", and its empty code would still read
        // "2468". An empty text leaves the field cleared.
        harness.typeText("\x7f");
        if (!text.empty())
            harness.typeText(text.c_str());
    }
    void confirm(const std::string& phone, const std::string& code) {
        type("iphone", phone);
        type("code", code);
        tap(widget("iphone_ok", "ok"));
    }

    LoginCaller* caller = nullptr;
    vqSupplement3tpScene* screen = nullptr;
};

TEST_F(Supplement, PhoneAndCodeAreCheckedBeforeAnythingIsSent) {
    struct Case {
        const char* phone;
        const char* code;
        const char* box;
    };
    // Each row breaks one input only, so the expected box names the field that was refused.
    const Case cases[] = {
        {"12345", "2468", "@msg_invalidphoneno"},
        {"", "2468", "@msg_invalidphoneno"},
        {"13900001005", "", "@msg_invalidconfirmcode"},
    };
    ASSERT_NO_FATAL_FAILURE(show(10198));
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        confirm(c.phone, c.code);
        // The extra frames give a wrongly sent request or a second box time to appear before the
        // counts are checked.
        harness.steps(3);
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.phone << "/" << c.code;
        EXPECT_EQ(dialogs.boxes[0].text, c.box);
        EXPECT_NE(dialogs.boxes[0].flags & kMsgBoxFailIcon, 0);
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(isShown());
}

TEST_F(Supplement, BindSendsThePhoneToTheExternalServerAndHandsItsReplyToTheCaller) {
    ASSERT_NO_FATAL_FAILURE(show(10198));
    EXPECT_FALSE(screen->GetWidget(nullptr, "gender")->isVisible())
        << "a bind asks no gender";
    // The country prefix is typed here but must not be sent: "+8613900001005" goes out as
    // "13900001005".
    confirm("+8613900001005", "2468");
    ASSERT_TRUE(harness.stepUntil([&] { return !caller->replies.empty(); }));
    // A single request proves that a bind does not register first.
    ASSERT_EQ(server.requests().size(), 1u);
    const vqtest::RecordedRequest bind = server.requests()[0];
    EXPECT_EQ(bind.path, "/login.ashx");
    EXPECT_EQ(bind.formValue("pno"), "13900001005");
    EXPECT_EQ(bind.formValue("vc"), "2468");
    EXPECT_EQ(bind.formValue("tpid"), "partner");
    EXPECT_EQ(bind.formValue("tpln"), "linked.ann");
    EXPECT_EQ(bind.formValue("tppd"), "linked-pw");
    EXPECT_EQ(bind.formValue("appid"), "11");
    EXPECT_EQ(bind.formValue("Tag"), "3");
    EXPECT_EQ(bind.formValue("gender"), "");
    EXPECT_EQ(caller->replies, std::vector<std::string>{R"({"result":0,"from":"login"})"});
    EXPECT_FALSE(isShown());
}

TEST_F(Supplement, TheReturnKeyInTheCodeConfirmsAsTheButtonDoes) {
    ASSERT_NO_FATAL_FAILURE(show(10198));
    type("iphone", "13900001005");
    // The code is typed last so that its field still has the focus when the return key arrives.
    type("code", "2468");
    harness.typeText("\n");
    ASSERT_TRUE(harness.stepUntil([&] { return !caller->replies.empty(); }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].formValue("vc"), "2468");
}

TEST_F(Supplement, RegistrationIsFollowedByALoginWhoseReplyTheCallerGets) {
    ASSERT_NO_FATAL_FAILURE(show(10199));
    EXPECT_TRUE(screen->GetWidget(nullptr, "gender")->isVisible());
    EXPECT_EQ(screen->GetGender(), 1) << "boy unless chosen";
    // The default is 1 and this choice makes it 2, the value the registration must carry below.
    tap(widget("gender", "woman"));
    EXPECT_EQ(screen->GetGender(), 2);
    confirm("13900001005", "2468");
    ASSERT_TRUE(harness.stepUntil([&] { return !caller->replies.empty(); }));
    ASSERT_EQ(server.requests().size(), 2u);
    const vqtest::RecordedRequest registration = server.requests()[0];
    EXPECT_EQ(registration.path, "/api/register.ashx");
    EXPECT_EQ(registration.formValue("login_name"), "13900001005");
    EXPECT_EQ(registration.formValue("gender"), "2");
    EXPECT_EQ(registration.formValue("user_role"), "2");
    EXPECT_EQ(registration.formValue("uname"), "Ann");
    EXPECT_EQ(registration.formValue("vericode"), "2468");
    // The record's password goes into the registration as its MD5 hex digest.
    EXPECT_EQ(registration.formValue("password"), Md5("linked-pw"));
    const vqtest::RecordedRequest login = server.requests()[1];
    EXPECT_EQ(login.path, "/login.ashx");
    // The login that follows uses the newly registered phone as its name, no longer "linked.ann"
    // from the record.
    EXPECT_EQ(login.formValue("tpln"), "13900001005");
    EXPECT_EQ(caller->replies, std::vector<std::string>{R"({"result":0,"from":"login"})"})
        << "the caller gets the new login's reply, not the registration's";
    EXPECT_FALSE(isShown());
}

TEST_F(Supplement, RefusedRegistrationKeepsTheScreenAndGoingBackAnswersNothing) {
    server.on("POST", "/api/register.ashx", json(R"({"result":5,"msg":"taken"})"));
    ASSERT_NO_FATAL_FAILURE(show(10199));
    confirm("13900001005", "2468");
    // An empty request list also goes with no waiting window, so both conditions are needed to
    // know that the reply has been handled.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requests().empty() && !dialogs.waitingShown; }));
    harness.steps(3);
    EXPECT_TRUE(isShown());
    // Still one request after the extra frames means that no login followed the refused
    // registration.
    EXPECT_EQ(server.requests().size(), 1u);
    tap(widget("tap", "return"));
    EXPECT_FALSE(isShown());
    harness.steps(3);
    EXPECT_TRUE(caller->replies.empty());
}

TEST_F(Supplement, CodeRequestAsksToRegisterThePhoneAndCountsDown) {
    ASSERT_NO_FATAL_FAILURE(show(10199));
    type("iphone", "13900001005");
    auto* send = dynamic_cast<cocos2d::ui::Button*>(widget("iphone_ok", "button_code"));
    // The idle title is saved before the tap, because the countdown overwrites it and must put it
    // back at the end.
    const std::string title = send->getTitleText();
    tap(send);
    ASSERT_TRUE(waitForRequests(1));
    // The countdown is awaited separately, since the request reaching the server does not yet mean
    // that it has started.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCountdown() > 0; }));
    const vqtest::RecordedRequest code = server.requests()[0];
    EXPECT_EQ(code.path, "/api/sendvericode1.ashx");
    EXPECT_EQ(code.formValue("op"), "register");
    EXPECT_EQ(code.formValue("check_phoneno"), "2");
    EXPECT_EQ(code.formValue("phone"), "13900001005");
    // The digest covers the vcode field of the same request followed by the salt set at launch, so
    // it is recomputed from what was received.
    EXPECT_EQ(code.formValue("md5"), Md5(code.formValue("vcode") + kSalt));
    EXPECT_EQ(send->getTitleText(), std::string("60 s"));
    // One second more than the count of 60 makes sure that the last tick has run.
    harness.advance(61.0f);
    EXPECT_EQ(screen->GetCountdown(), 0);
    EXPECT_EQ(send->getTitleText(), title);
}

}  // namespace
