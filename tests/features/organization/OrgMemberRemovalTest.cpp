/*
 * Walks through the removal of a member: the manager asks for a code by phone, types it, and the
 * platform removes the member. Two fake servers take part: login answers the code request and
 * server answers the removal, each from a fixture field that tests replace between steps.
 * openRemoval() starts the session and goes through the member page and its question to the
 * removal screen, so it comes first in each test. askCode() and confirmWith() then act on that
 * screen, and the tests follow the dialogs, the button's countdown and the screens that close.
 */
#include "base/vqDigest.h"
#include "features/organization/members/vqNewOrganizationRemoveUserScene.h"
#include "tests/features/organization/OrgMemberDetailFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kSendCode = "/api/sendvericode1.ashx";
constexpr const char* kRemove = "/platform/school/removeteacherfromschool";
constexpr const char* kSalt = "salt-8ch";
constexpr const char* kManager = "13900001002";

std::string md5(const std::string& text) {
    // 32 hex digits and the terminating null.
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// The removal of member 1003 by the manager 13900001002, with the code asked for at a loopback login server.
class OrgMemberRemoval : public OrgMemberDetail {
protected:
    void SetUp() override {
        OrgMemberDetail::SetUp();
        // The handlers return a copy of the field as it is when the request arrives, so a later
        // change touches only later answers.
        login.on("POST", kSendCode, [this](const RecordedRequest&) { return codeAnswer; });
        server.on("POST", kRemove, [this](const RecordedRequest&) { return removeAnswer; });
    }
    void startAsManager() {
        // The login server's address is known only at run time, so it goes into the settings here.
        // The salt goes in with it, which lets the test work out the same signature.
        start(FixedRights::kFullManagement, R"({"setting":{"LoginServer":")" + login.baseUrl() +
                                                R"(","VeriCodeSalt":")" + kSalt + R"("}})");
    }
    // Opens the member page and, from its remove button and question, the removal screen.
    vqNewOrganizationRemoveUserScene* openRemoval() {
        startAsManager();
        page = open();
        EXPECT_NE(nullptr, page);
        // EXPECT_NE does not leave the function, so this return keeps the lines below from using a
        // null page; the caller's own ASSERT then ends the test.
        if (!page)
            return nullptr;
        click(static_cast<CLCBase*>(page->GetRow("Panel_79")->FindByName("Button_84")));
        EXPECT_EQ(dialogs.boxTexts().back(), "Remove?");
        dialogs.press(vqAnswers::kOk);
        harness.steps(2);
        return running<vqNewOrganizationRemoveUserScene>();
    }
    void askCode(vqNewOrganizationRemoveUserScene* screen) {
        // Waiting for one more request than before, and not for a fixed number, lets a test call
        // this repeatedly. A failed ASSERT_TRUE leaves only this helper, not the test that called
        // it.
        const size_t before = login.requestsTo(kSendCode).size();
        click(screen->GetCodeButton());
        ASSERT_TRUE(harness.stepUntil([&] { return login.requestsTo(kSendCode).size() > before; }));
        settle();
    }
    void confirmWith(vqNewOrganizationRemoveUserScene* screen, const char* code) {
        CLCBase* row = screen->GetRow("Panel_52");
        // The text is set just as given, so an empty code or one with spaces reaches the screen's
        // own checks.
        dynamic_cast<CLCEdit*>(row->FindByName("TextField_14_0"))->SetText(code);
        click(static_cast<CLCBase*>(named("Button_53")));
        harness.step();
        settle();
    }

    FakeHttpServer login;
    CannedReply codeAnswer = jsonReply(R"({"result":0})");
    CannedReply removeAnswer = jsonReply(R"({"result":0})");
    vqNewOrganizationUserInfoScene* page = nullptr;
};

TEST_F(OrgMemberRemoval, TheSignedCodeGoesToTheManagersPhoneAndTheButtonCountsDown) {
    vqNewOrganizationRemoveUserScene* screen = openRemoval();
    ASSERT_NE(nullptr, screen);
    CLCBase* codeRow = screen->GetRow("Panel_52");
    ASSERT_NE(nullptr, codeRow);
    EXPECT_EQ(textOf(codeRow, "Label_14"), kManager);
    EXPECT_FALSE(codeRow->FindByName("Label_16")->isVisible());
    EXPECT_EQ(screen->GetRow("Panel_10_0")->FindByName("Image_74"), nullptr);

    askCode(screen);
    // A copy is kept, because its vcode is compared with that of the second request at the end.
    const RecordedRequest sent = login.requestsTo(kSendCode).back();
    EXPECT_EQ(sent.formValue("phone"), kManager);
    EXPECT_EQ(sent.formValue("op"), "reganization");
    EXPECT_EQ(sent.formValue("sub_id"), "0");
    EXPECT_EQ(sent.formValue("check_phoneno"), "1");
    EXPECT_FALSE(sent.formValue("app_id").empty());
    ASSERT_FALSE(sent.formValue("vcode").empty());
    // The signature is the MD5 of the request's vcode followed directly by the salt.
    EXPECT_EQ(sent.formValue("md5"), md5(sent.formValue("vcode") + kSalt));

    CLCButton* button = screen->GetCodeButton();
    EXPECT_EQ(button->title, "60s");
    EXPECT_TRUE(button->IsDisabled());
    // The 60 seconds pass in three parts: 1 s shows 59s, 58 more show 1s, and the last one brings
    // back the title and enables the button.
    harness.advance(1.0f);
    EXPECT_EQ(button->title, "59s");
    click(button);
    harness.steps(3);
    EXPECT_EQ(login.requestsTo(kSendCode).size(), 1u) << "no taps while it counts";
    harness.advance(58.0f);
    EXPECT_EQ(button->title, "1s");
    harness.advance(1.0f);
    EXPECT_EQ(button->title, "Send code");
    EXPECT_FALSE(button->IsDisabled());
    askCode(screen);
    EXPECT_NE(login.requestsTo(kSendCode).back().formValue("vcode"), sent.formValue("vcode"))
        << "every request has its own id";
}

TEST_F(OrgMemberRemoval, AFailedCodeRequestShowsWhyAndKeepsTheButtonUsable) {
    // A refusal by the server, a body that is not JSON, a good body under HTTP status 502, and a
    // refusal with a message of 1048576 characters.
    const CannedReply failures[] = {jsonReply(R"({"result":10001,"msg":"No account"})"), jsonReply("not json"),
                                    jsonReply(R"({"result":0})", 502),
                                    jsonReply(R"({"result":7,"msg":")" + std::string(1 << 20, 'm') + "\"}")};
    vqNewOrganizationRemoveUserScene* screen = openRemoval();
    ASSERT_NE(nullptr, screen);
    for (const CannedReply& failure : failures) {
        codeAnswer = failure;
        // Boxes and toasts are counted together, so either way of telling the user passes.
        const size_t shown = dialogs.boxTexts().size() + dialogs.toastTexts().size();
        askCode(screen);
        EXPECT_GT(dialogs.boxTexts().size() + dialogs.toastTexts().size(), shown) << failure.body.substr(0, 40);
        // The countdown starts only after a good answer, so the user can ask again at once.
        EXPECT_FALSE(screen->GetCodeButton()->IsDisabled());
        EXPECT_EQ(screen->GetCodeButton()->title, "Send code");
    }
}

TEST_F(OrgMemberRemoval, ASecondCodeRequestDropsTheFirstReply) {
    vqNewOrganizationRemoveUserScene* screen = openRemoval();
    ASSERT_NE(nullptr, screen);
    codeAnswer.holdUntilReleased = true;
    click(screen->GetCodeButton());
    // The first request has to reach the server before codeAnswer changes; otherwise it would get
    // the second answer too.
    ASSERT_TRUE(harness.stepUntil([&] { return login.requestsTo(kSendCode).size() == 1; }));
    codeAnswer = jsonReply(R"({"result":5,"msg":"The second one"})");
    askCode(screen);
    // The held answer has result 0. Were it still accepted, it would start the countdown and
    // disable the button, which the last check rules out.
    login.release();
    harness.steps(20);
    settle();
    EXPECT_EQ(dialogs.boxes.back().title, "The second one") << "the common check names the refusal";
    EXPECT_FALSE(screen->GetCodeButton()->IsDisabled()) << "the first, good reply was dropped";
}

TEST_F(OrgMemberRemoval, TheTypedCodeRemovesTheMemberAndClosesItsPage) {
    vqNewOrganizationRemoveUserScene* screen = openRemoval();
    ASSERT_NE(nullptr, screen);
    confirmWith(screen, "");
    // An empty code is stopped on the screen, so no removal request goes out.
    EXPECT_EQ(dialogs.boxTexts().back(), "Type the code");
    EXPECT_TRUE(server.requestsTo(kRemove).empty());

    removeAnswer = jsonReply(R"({"result":10004,"msg":"Wrong code"})");
    confirmWith(screen, " 24 ");
    ASSERT_EQ(server.requestsTo(kRemove).size(), 1u);
    EXPECT_EQ(formValue(kRemove, "code"), " 24 ") << "the code goes as typed";
    EXPECT_EQ(formValue(kRemove, "user_id"), "1003");
    EXPECT_EQ(formValue(kRemove, "zone_id"), "501");
    EXPECT_EQ(dialogs.boxes.back().title, "Wrong code");
    // A refused code leaves the same screen open, and the next code can be typed there.
    EXPECT_EQ(running<vqNewOrganizationRemoveUserScene>(), screen);

    removeAnswer = jsonReply(R"({"result":0})");
    confirmWith(screen, "2468");
    ASSERT_EQ(dialogs.boxTexts().back(), "Removed");
    EXPECT_EQ(dialogs.boxes.back().flags, kMsgBoxOk | kMsgBoxSuccessIcon);
    // The platform has already answered the removal with success, but the caller's flag waits
    // until the box is answered.
    EXPECT_FALSE(*caller) << "nothing changes before the OK";
    dialogs.press(vqAnswers::kOk);
    harness.steps(3);
    // Both screens may be gone by now, so the old pointers are only compared and never followed.
    EXPECT_NE(running<vqNewOrganizationRemoveUserScene>(), screen);
    EXPECT_NE(running<vqNewOrganizationUserInfoScene>(), page) << "the member's page closed after it";
    EXPECT_TRUE(*caller) << "the list below reloads";
}

}  // namespace
