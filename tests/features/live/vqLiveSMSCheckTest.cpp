#include "features/live/vqLiveSMSCheck.h"

#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include "runtime/vqTextTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveSMSCheck;

namespace {

constexpr const char* kSalt = "slt-8chr";
constexpr const char* kTexts = R"({"RscStrings":{"livevideo_sendsms_delay":"Again in %d s"},
  "MsgStrings":{"msg_livevideo_phoneinvalid":"not a mobile","msg_mysetup_input_verify":"type the code"}})";

// What a message box shows for the text it was given: a key looked up in the messages table.
std::string shown(const std::string& text) {
    return GetMsgString(text.c_str(), "");
}

// Hears the panel's outcomes.
class OutcomeCatcher : public cocos2d::CCObject {
public:
    std::vector<int> outcomes;
    bool OnOutcome(int id, void*, void*, void*) {
        outcomes.push_back(id);
        return true;
    }
};

// The phone check of a teacher whose login name the test gives, over a plain scene, against a loopback
// lesson server (answering "checknum" from the test) and login server.
class LiveSMSCheck : public vqtest::SignedInScreenFixture {
protected:
    void start(const std::string& loginName) {
        api.on("POST", vqLiveVideoV2::vqLiveData::kPath, [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.body = checkReply;
            return reply;
        });
        login.on("POST", "/api/sendvericode1.ashx", vqtest::jsonReply(R"({"result":0})"));
        ASSERT_NO_FATAL_FAILURE(launch(
            app, api,
            R"({"setting":{"LoginServer":")" + login.baseUrl() + R"(","VeriCodeSalt":")" + kSalt + R"("}})"));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(5001, "Teacher Li");
        user.loginName = loginName;
        signIn(app, user);
        installTextTables(kTexts);
        scene = runScene();
        check = vqLiveSMSCheck::create();
        ASSERT_NE(nullptr, check);
        check->retain();  // kept to look at after the panel left
        check->event.SetHandler(&catcher, event_selector(OutcomeCatcher::OnOutcome), nullptr);
        scene->addChild(check, 10);
        harness.step();
    }
    void TearDown() override {
        if (check) {
            check->removeFromParent();
            check->release();
        }
        SignedInScreenFixture::TearDown();
    }
    CLCButton* sendButton() { return dynamic_cast<CLCButton*>(named("Button_22", check)); }
    CLCButton* checkButton() { return dynamic_cast<CLCButton*>(named("Button_26", check)); }
    void typeCode(const char* code) { dynamic_cast<CLCEdit*>(named("TextField_25", check))->SetText(code); }
    // The "v" of each remote call the lesson server took.
    std::vector<std::string> lessonCalls() {
        std::vector<std::string> calls;
        for (const vqtest::RecordedRequest& request : api.requestsTo(vqLiveVideoV2::vqLiveData::kPath)) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            std::string v;
            if (vqJson* params = call.getObject("v", false))
                params->toString(&v);
            calls.push_back(std::string(call.getString("m", "")) + " " + v);
        }
        return calls;
    }

    std::string checkReply = R"({"c":200,"v":{"v1":1}})";
    OutcomeCatcher catcher;
    vqtest::FakeHttpServer api;
    vqtest::FakeHttpServer login;
    vqtest::TestAppBase app;
    cocos2d::CCScene* scene = nullptr;
    vqLiveSMSCheck* check = nullptr;
};

// The code goes to the 11 digits of the account's number, signed with the salt of the settings; the
// button then counts down from 60 and refuses to send another until it is empty again.
TEST_F(LiveSMSCheck, SendsASignedCodeRequestThenCountsDownAMinute) {
    ASSERT_NO_FATAL_FAILURE(start("+8613800001234"));
    tap("Button_22", check);
    ASSERT_TRUE(harness.stepUntil([&] { return sendButton()->title == "Again in 60 s"; }));
    const std::vector<vqtest::RecordedRequest> sent = login.requestsTo("/api/sendvericode1.ashx");
    ASSERT_EQ(1u, sent.size());
    const vqtest::RecordedRequest& form = sent[0];
    EXPECT_EQ("1068", form.formValue("app_id"));
    EXPECT_EQ("1", form.formValue("sub_id"));
    EXPECT_EQ("13800001234", form.formValue("phone"));
    EXPECT_EQ("1", form.formValue("check_phoneno"));
    EXPECT_EQ("publive", form.formValue("op"));
    const std::string salted = form.formValue("vcode") + kSalt;
    char md5[33];
    vq_md5_hex(salted.data(), static_cast<int>(salted.size()), md5);
    EXPECT_FALSE(form.formValue("vcode").empty());
    EXPECT_EQ(md5, form.formValue("md5"));

    harness.advance(1.0f, 0.25f);
    EXPECT_EQ("Again in 59 s", sendButton()->title);
    click(sendButton());
    harness.advance(58.0f, 0.25f);
    EXPECT_EQ("Again in 1 s", sendButton()->title);
    harness.advance(1.5f, 0.25f);
    EXPECT_EQ("", sendButton()->title);
    EXPECT_EQ(1u, login.requestsTo("/api/sendvericode1.ashx").size()) << "a tap while counting sent a code";
}

// An account name that is no mobile number sends nothing: the send box has OK, the check box none.
TEST_F(LiveSMSCheck, AnAccountWithoutAMobileNumberIsToldSoAndNothingIsSent) {
    ASSERT_NO_FATAL_FAILURE(start("1380000123"));
    typeCode("2468");
    const struct {
        const char* button;
        size_t buttons;
    } cases[] = {{"Button_22", 1}, {"Button_26", 0}};
    for (const auto& c : cases) {
        const size_t before = dialogs.boxes.size();
        tap(c.button, check);
        ASSERT_EQ(before + 1, dialogs.boxes.size()) << c.button;
        EXPECT_EQ("not a mobile", shown(dialogs.boxes.back().text)) << c.button;
        EXPECT_EQ(c.buttons, dialogs.boxes.back().buttons.size()) << c.button;
    }
    harness.steps(5);
    EXPECT_TRUE(login.requests().empty());
    EXPECT_TRUE(lessonCalls().empty());
}

// The check sends the number as shown and the typed code; only an accepted code ends the panel, once.
TEST_F(LiveSMSCheck, OnlyAnAcceptedCodeEndsThePanel) {
    ASSERT_NO_FATAL_FAILURE(start("+8613800001234"));
    tap("Button_26", check);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("type the code", shown(dialogs.boxes.back().text));
    EXPECT_TRUE(lessonCalls().empty());

    checkReply = R"({"c":200,"v":{"v1":0}})";
    typeCode("2468");
    // A button takes no second tap at once: the click itself, as the button reports it.
    click(checkButton());
    ASSERT_TRUE(harness.stepUntil([&] { return !lessonCalls().empty() && !dialogs.waitingShown; }));
    EXPECT_EQ(R"(checknum {"v1":"+8613800001234","v2":"2468"})", lessonCalls()[0]);
    harness.steps(3);
    EXPECT_TRUE(catcher.outcomes.empty());
    EXPECT_NE(nullptr, check->getParent());

    checkReply = R"({"c":200,"v":{"v1":1}})";
    click(checkButton());
    ASSERT_TRUE(harness.stepUntil([&] { return !catcher.outcomes.empty(); }));
    harness.steps(3);
    EXPECT_EQ(std::vector<int>{vqLiveSMSCheck::kAccepted}, catcher.outcomes);
    EXPECT_EQ(nullptr, check->getParent());
}

TEST_F(LiveSMSCheck, CancelEndsThePanel) {
    ASSERT_NO_FATAL_FAILURE(start("+8613800001234"));
    tap("Button_26_0", check);
    EXPECT_EQ(std::vector<int>{vqLiveSMSCheck::kCancelled}, catcher.outcomes);
    EXPECT_EQ(nullptr, check->getParent());
}

}  // namespace
