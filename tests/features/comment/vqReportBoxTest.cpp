/*
 * Checks the pop-up in which a user reports another one: choosing a reason, typing one, sending,
 * cancelling and the back key. SetUp opens the pop-up on a layer of the running scene, so tests
 * begin with it shown. They tap controls by name and call submit(), which sends the form and waits
 * until the waiting sign is gone. sentReport() then unpacks the report from the request, while the
 * dialogs and the owner's children show whether the pop-up stayed or closed.
 */
#include "features/comment/vqReportBox.h"

#include "app/public/vqApiSvr.h"
#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

constexpr int kType = 1041;
constexpr int kUserId = 1001;

// The pop-up on a layer of the running scene of a started application whose API server is a fake.
// The screen the pop-up opens on: it counts the back keys that reach it.
class OwnerScreen : public cocos2d::CCLayer {
public:
    CREATE_FUNC(OwnerScreen);
    bool init() override {
        // Back keys come only to layers that ask for them; without this the counter would stay at
        // 0 whatever the pop-up lets through.
        setKeypadEnabled(true);
        return cocos2d::CCLayer::init();
    }
    void keyBackClicked() override { ++backKeys; }
    int backKeys = 0;
};

class ReportPopup : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        // Status and body are read when a request arrives, so a test may change them up to the
        // moment it submits.
        server.on("POST", vqReportBox::kPath, [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.status = replyStatus;
            reply.body = replyBody;
            return reply;
        });
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        // The scene keeps the layer alive through addChild; the fixture's pointer is a plain one
        // and owns nothing.
        owner = OwnerScreen::create();
        scene->addChild(owner);
        runScene(scene);
        ASSERT_TRUE(box->ShowReportPopup(owner, kType, kUserId, 0));
        harness.step();
    }
    // Looks in the pop-up that is open now, so it must not be called once the pop-up has closed
    // and GetPopup() is null.
    cocos2d::CCNode* control(const char* name) { return box->GetPopup()->FindByName(name); }
    CLCEdit* edit() { return dynamic_cast<CLCEdit*>(control("TextField_22")); }
    // Hides the fixture's own tap and searches from the pop-up downwards, so a control is found
    // there and not elsewhere on the screen.
    void tap(const char* name) { SignedInScreenFixture::tap(name, box->GetPopup()); }
    // Taps the confirm button and waits for the reply, if a request went out.
    void submit() {
        ASSERT_NO_FATAL_FAILURE(tap("Button_determine"));
        // If nothing was sent, no waiting sign is up and this returns at once, so submit() also
        // serves the tests that expect no request.
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.step();
    }
    // The report content the service received as "obj_id".
    std::unique_ptr<vqJson> sentReport() {
        EXPECT_EQ(server.requests().size(), 1u);
        // The check above does not stop the function, and back() on an empty list is undefined.
        if (server.requests().empty())
            return nullptr;
        auto report = std::make_unique<vqJson>();
        EXPECT_TRUE(report->parse(server.requests().back().formValue("obj_id").c_str()));
        return report;
    }

    // Read by the server thread only while the client waits for its reply.
    int replyStatus = 200;
    std::string replyBody = R"({"result":0})";
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Declared after the server and the application, and so destroyed before them.
    std::unique_ptr<vqReportBox> box = std::make_unique<vqReportBox>();
    OwnerScreen* owner = nullptr;
};

TEST_F(ReportPopup, AFixedReasonSendsItsNumberWithEmptyTextAndConfirmsAfterTheServiceTookIt) {
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_radio_4"));
    EXPECT_EQ(box->GetReason(), 4);
    // The first reason is checked when a pop-up opens; choosing another must clear it.
    EXPECT_FALSE(dynamic_cast<CLCCheckButton*>(control("CheckBox_radio_1"))->checked);
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(server.requests().size(), 1u);
    const vqtest::RecordedRequest request = server.requests().back();
    std::vector<std::string> names;
    for (const auto& field : request.form)
        names.push_back(field.first);
    // The list compares the order of the fields as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"app_id", "obj_id", "user_id", "type"}));
    EXPECT_EQ(request.formValue("app_id"), "201");
    EXPECT_EQ(request.formValue("user_id"), std::to_string(kUserId));
    EXPECT_EQ(request.formValue("type"), std::to_string(kType));
    std::unique_ptr<vqJson> report = sentReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->getInt("report_content_type", -1), 4);
    // The fallback "?" tells a missing field from an empty one: the text must be there and be
    // empty.
    EXPECT_STREQ(report->getString("report_content", "?"), "");
    EXPECT_EQ(report->getInt("report_userid_type", -1), 1);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_chat_complain"});
    // The pop-up stays beneath the confirmation and closes when that is answered.
    EXPECT_EQ(box->GetPopup()->getParent(), owner);
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(box->GetPopup(), nullptr);
    EXPECT_EQ(owner->getChildrenCount(), 0u);
}

TEST_F(ReportPopup, LeavingTheTypedReasonEmptiesTheEditAndSendsTheNewReasonWithoutText) {
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_radio_6"));
    EXPECT_EQ(box->GetReason(), vqReportBox::kTypedReason);
    ASSERT_NO_FATAL_FAILURE(tap("TextField_22"));
    harness.typeText("spam links");
    harness.step();
    EXPECT_STREQ(edit()->GetText(), "spam links");
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_radio_3_2"));
    EXPECT_EQ(box->GetReason(), 3);
    // The typed words must go with the reason they belonged to; otherwise they would be sent along
    // with reason 3.
    EXPECT_STREQ(edit()->GetText(), "");
    EXPECT_FALSE(dynamic_cast<CLCCheckButton*>(control("CheckBox_radio_6"))->checked);
    ASSERT_NO_FATAL_FAILURE(submit());
    std::unique_ptr<vqJson> report = sentReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->getInt("report_content_type", -1), 3);
    EXPECT_STREQ(report->getString("report_content", "?"), "");
}

TEST_F(ReportPopup, TheTypedReasonWithoutTextAsksForItAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_radio_6"));
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@error_emptyreportcontent"});
    // The pop-up stays open, so the user can still type the missing text.
    EXPECT_EQ(box->GetPopup()->getParent(), owner);
}

TEST_F(ReportPopup, TheTypedReasonSendsWhatWasTyped) {
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_radio_6"));
    // The tap gives the edit the input focus that typeText needs.
    ASSERT_NO_FATAL_FAILURE(tap("TextField_22"));
    harness.typeText("rude words");
    harness.step();
    ASSERT_NO_FATAL_FAILURE(submit());
    std::unique_ptr<vqJson> report = sentReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->getInt("report_content_type", -1), vqReportBox::kTypedReason);
    EXPECT_STREQ(report->getString("report_content", "?"), "rude words");
}

// Three ways to fail: a refusal in the result field, a body that cannot be parsed, and an HTTP
// error. The last one carries a body that would count as success with status 200, so the status
// has to be looked at too.
TEST_F(ReportPopup, ARefusedOrUnsentReportShowsTheErrorAndNeverTheConfirmation) {
    const std::pair<int, const char*> replies[] = {{200, R"({"result":1,"msg":"refused"})"}, {200, "not json"},
                                                   {500, R"({"result":0})"}};
    for (auto [status, body] : replies) {
        // A fresh pop-up for each report, as the owner shows it.
        ASSERT_TRUE(box->ShowReportPopup(owner, kType, kUserId, 0));
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        replyStatus = status;
        replyBody = body;
        ASSERT_NO_FATAL_FAILURE(submit());
        // The standard error, as a box or a toast.
        EXPECT_EQ(dialogs.boxes.size() + dialogs.toasts.size(), 1u) << body;
        for (const std::string& text : dialogs.boxTexts())
            EXPECT_NE(text, "@msg_chat_complain") << body;
        EXPECT_EQ(box->GetPopup()->getParent(), owner) << body;
    }
    EXPECT_FALSE(dialogs.waitingShown);
    // One request per row: a failed report is not sent again by itself.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(ReportPopup, CancelClosesThePopupAndAnotherReportStartsAfresh) {
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_radio_2"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_39"));
    EXPECT_EQ(box->GetPopup(), nullptr);
    EXPECT_EQ(owner->getChildrenCount(), 0u);
    ASSERT_TRUE(box->ShowReportPopup(owner, kType, kUserId, 0));
    // Reason 2 was chosen before the cancel; the new pop-up starts at 1 again.
    EXPECT_EQ(box->GetReason(), 1);
    EXPECT_TRUE(dynamic_cast<CLCCheckButton*>(control("CheckBox_radio_1"))->checked);
    EXPECT_FALSE(dynamic_cast<CLCCheckButton*>(control("CheckBox_radio_2"))->checked);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ReportPopup, TheBackKeyCancelsThePopupAndLeavesTheScreenToTheNextKey) {
    EXPECT_TRUE(harness.backKey());
    harness.step();
    EXPECT_EQ(box->GetPopup(), nullptr);
    // The pop-up used up the first key. The second one, with nothing above the layer any more,
    // raises the count to 1.
    EXPECT_EQ(owner->backKeys, 0);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(harness.backKey());
    EXPECT_EQ(owner->backKeys, 1);
}

}  // namespace
