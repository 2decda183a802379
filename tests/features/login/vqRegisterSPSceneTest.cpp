#include "features/login/vqRegisterSPScene.h"

#include "app/server/vqApiSvr.h"
#include "app/session/CUserLoginInfo.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "features/login/vqRegisterSuccessScene.h"
#include "runtime/CVQHttpClient.h"
#include "tests/features/login/LoginScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using logintest::json;
using logintest::md5;

constexpr const char* kParentPhone = "13800001111";
constexpr const char* kPassword = "good-pass1";
constexpr int kClassId = 601;
constexpr int kTeacherId = 7;

// The registration form of one class on a started application whose login and API servers are one fake.
class RegistrationForm : public logintest::LoginScreen {
protected:
    void SetUp() override {
        installTextTables(R"({"RscStrings":{"reg_contact_headmaster3":"Ask the teacher",)"
                          R"("reg_joinclass_success":"In the class"}})");
        server.on("GET", "/ssp/kv/pget.ashx", json(R"({"result":0,"value":"0"})"));
        server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":0})"));
        server.on("POST", "/api/sendvericode1.ashx", json(R"({"result":0})"));
        server.on("POST", "/platform/register/checkphoneexist", json(R"({"result":0})"));
        server.on("POST", "/platform/search/searchuserfromclass", json(R"({"result":0,"data":{"users":[]}})"));
        server.on("POST", "/platform/register/registerstudentandparent",
                  json(R"({"result":0,"data":{"child_info":{"login_name":"pupil77"},)"
                       R"("parent_info":{"login_name":"13800001111"}}})"));
        vqtest::CannedReply pupil = json(R"({"result":0,"uid":2077,"login_name":"pupil77"})");
        pupil.headers.emplace_back("Set-Cookie", "sc1=pupil-token; Path=/");
        server.on("POST", "/user/sso", pupil);
        server.on("POST", "/platform/class/applyjoinclass", json(R"({"result":0,"data":{"auto_admit":0}})"));
        server.on("POST", "/platform/userinfo/getuserinfo",
                  json(R"({"result":0,"data":{"user_info":{"login_name":"t.wang","name":"Wang"}}})"));
        ASSERT_NO_FATAL_FAILURE(launch());
    }
    void showForm(int mode) {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        harness.director().pushScene(vqRegisterSPScene::scene(501, kClassId, kTeacherId, mode, "Class 1"));
        harness.step();
        form = dynamic_cast<vqRegisterSPScene*>(running());
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    }
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    void tapWidget(const char* name) {
        cocos2d::ui::Widget* target = form->GetWidget(nullptr, name);
        ASSERT_NE(target, nullptr) << name;
        const cocos2d::CCSize& size = target->getContentSize();
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void type(const char* name, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(tapWidget(name));
        harness.typeText("\x7f");
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(form->GetWidget(nullptr, name));
        while (field && *field->getStringValue())
            harness.typeText("\x7f");
        if (!text.empty())
            harness.typeText(text.c_str());
    }
    size_t count(const char* path) {
        size_t n = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            n += request.path == path;
        return n;
    }
    // A pupil "Ann", a boy, the good password twice, a four-digit code and "mother"; the phone as it is.
    void submitGoodForm() {
        type("TextField_31", "Ann");
        tapWidget("CheckBox_83");
        type("TextField_33", kPassword);
        type("TextField_34", kPassword);
        type("TextField_30", "1234");
        tapWidget("CheckBox_132");
        tapWidget("Button_68");
    }
    // Waits until the road has nothing in flight: no waiting box and no new request for a few frames.
    void settle() {
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.step();
    }

    vqRegisterSPScene* form = nullptr;
};

TEST_F(RegistrationForm, ChecksTheInputInTheFormsOrderAndRegistersNothingUntilAllIsGiven) {
    struct Case {
        const char* what;
        const char* name;
        const char* phone;
        const char* gender;  // the box tapped, or ""
        const char* password;
        const char* repeat;
        const char* code;
        const char* relation;
        const char* box;
    };
    const Case cases[] = {
        {"no name", "", kParentPhone, "CheckBox_83", kPassword, kPassword, "1234", "CheckBox_131",
         "@msg_mysetup_input_name"},
        {"one letter", "A", kParentPhone, "CheckBox_83", kPassword, kPassword, "1234", "CheckBox_131",
         "@msg_invalidnickname"},
        {"a digit", "Ann1", kParentPhone, "CheckBox_83", kPassword, kPassword, "1234", "CheckBox_131",
         "@msg_invalidnickname"},
        {"no phone", "Ann", "", "CheckBox_83", kPassword, kPassword, "1234", "CheckBox_131",
         "@msg_mysetup_input_num"},
        {"bad phone", "Ann", "1380000111", "CheckBox_83", kPassword, kPassword, "1234", "CheckBox_131",
         "@msg_invalidphoneno"},
        {"no gender", "Ann", kParentPhone, "", kPassword, kPassword, "1234", "CheckBox_131",
         "@msg_reg_select_gender"},
        {"no password", "Ann", kParentPhone, "CheckBox_83", "", kPassword, "1234", "CheckBox_131",
         "@inputpassword"},
        {"two passwords", "Ann", kParentPhone, "CheckBox_83", kPassword, "good-pass2", "1234", "CheckBox_131",
         "@msg_twopassworddifferent"},
        {"a space", "Ann", kParentPhone, "CheckBox_83", "good pass1", "good pass1", "1234", "CheckBox_131",
         "@msg_reg_password_characters"},
        {"no code", "Ann", kParentPhone, "CheckBox_83", kPassword, kPassword, "", "CheckBox_131",
         "@msg_mysetup_input_verify"},
        {"three digits", "Ann", kParentPhone, "CheckBox_83", kPassword, kPassword, "123", "CheckBox_131",
         "@msg_invalidconfirmcode"},
        {"no relation", "Ann", kParentPhone, "CheckBox_83", kPassword, kPassword, "1234", "",
         "@msg_mysetup_chose_relation"},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(showForm(2)) << c.what;
        dialogs.boxes.clear();
        type("TextField_31", c.name);
        type("TextField_32", c.phone);
        if (*c.gender)
            tapWidget(c.gender);
        type("TextField_33", c.password);
        type("TextField_34", c.repeat);
        type("TextField_30", c.code);
        if (*c.relation)
            tapWidget(c.relation);
        tapWidget("Button_68");
        settle();
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.boxes[0].text, c.box) << c.what;
        EXPECT_EQ(count("/platform/register/checkphoneexist"), 0u) << c.what;
        harness.director().popToRootScene();
        harness.step();
    }
}

TEST_F(RegistrationForm, APassingRuleCheckGoesOnWithoutASecondTapAndTheNextSubmissionChecksAgain) {
    ASSERT_NO_FATAL_FAILURE(showForm(2));
    type("TextField_31", "Ann");
    type("TextField_32", kParentPhone);
    tapWidget("CheckBox_84");
    tapWidget("CheckBox_84");  // a second tap leaves the choice as it is
    type("TextField_33", kPassword);
    type("TextField_34", kPassword);
    type("TextField_30", "123");
    tapWidget("Button_68");
    settle();
    EXPECT_EQ(count("/platform/auth/CheckPwdRule"), 1u);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_invalidconfirmcode"})
        << "the passed check went on to the code without another tap";
    EXPECT_TRUE(form->IsPasswordRuleDue());
    tapWidget("Button_68");
    settle();
    EXPECT_EQ(count("/platform/auth/CheckPwdRule"), 2u) << "every later submission checks again";
}

TEST_F(RegistrationForm, FromTheSettingsTheNewPupilActsOnAClientOfItsOwnAndTheParentsSessionStays) {
    auto* parent = new CUserLoginInfo();
    parent->m_nUserID = 3001;
    parent->m_strLoginName = kParentPhone;
    parent->m_strLoginToken = "parent-token";
    app.SetLoginUserInfo(parent);
    CVQHttpClient* shared = app.GetApiSvr()->GetApiSocket();
    shared->SetSessionCookie("parent-token");
    ASSERT_NO_FATAL_FAILURE(showForm(1));
    auto* phone = dynamic_cast<cocos2d::ui::TextField*>(form->GetWidget(nullptr, "TextField_32"));
    EXPECT_STREQ(phone->getStringValue(), kParentPhone) << "the parent is the signed-in account";
    EXPECT_FALSE(phone->isTouchEnabled());

    submitGoodForm();
    ASSERT_TRUE(harness.stepUntil([&] { return dynamic_cast<vqRegisterSuccessScene*>(running()) != nullptr; }))
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    auto* success = static_cast<vqRegisterSuccessScene*>(running());
    ASSERT_TRUE(harness.stepUntil([&] { return count("/platform/userinfo/getuserinfo") == 1; }));
    settle();

    for (const vqtest::RecordedRequest& request : server.requests()) {
        const bool asPupil =
            request.path == "/platform/class/applyjoinclass" || request.path == "/platform/userinfo/getuserinfo";
        // The sign-in itself carries no session; everything else before it acts as the parent.
        if (asPupil || request.path != "/user/sso") {
            EXPECT_EQ(request.cookie("sc1"), asPupil ? "pupil-token" : "parent-token") << request.path;
        }
        if (request.path == "/platform/register/registerstudentandparent") {
            std::vector<std::string> names;
            for (const auto& field : request.form)
                names.push_back(field.first);
            EXPECT_EQ(names, (std::vector<std::string>{"name", "gender", "phone", "relation", "passmd5", "code"}));
            EXPECT_EQ(request.formValue("passmd5"), md5(kPassword));
            EXPECT_EQ(request.formValue("relation"), "2");
        }
        if (request.path == "/platform/class/applyjoinclass") {
            EXPECT_EQ(request.formValue("zone_id"), std::to_string(kClassId));
        }
    }
    EXPECT_EQ(shared->GetSessionCookie(), "parent-token") << "the shared client keeps acting as the parent";
    EXPECT_EQ(success->GetOutcome().kind, 1);
    EXPECT_FALSE(success->GetOutcome().admitted);
    auto* admission = dynamic_cast<cocos2d::ui::Label*>(success->Find({"ScrollView_34", "Panel_40", "Label_41"}));
    ASSERT_NE(admission, nullptr);
    EXPECT_STREQ(admission->getStringValue(), "Ask the teacher");
    auto* teacher =
        dynamic_cast<cocos2d::ui::Label*>(success->Find({"ScrollView_34", "Panel_1", "banz_0", "UserNickName"}));
    ASSERT_NE(teacher, nullptr);
    EXPECT_STREQ(teacher->getStringValue(), "Wang");
}

TEST_F(RegistrationForm, APhoneAlreadyParentOfASameNamePupilShowsThatPupilAndParentAndRegistersNothing) {
    server.on("POST", "/platform/register/checkphoneexist", json(R"({"result":110,"msg":"registered"})"));
    server.on("POST", "/platform/search/searchuserfromclass",
              json(R"({"result":0,"data":{"users":[5,{"id":2001,"login_name":"pupil01","name":"Ann"},)"
                   R"({"id":2002,"login_name":"pupil02","name":"Ann"}]}})"));
    // Only the second pupil has the phone as a parent, whichever reply comes first.
    server.on("POST", "/platform/relation/getparentlist", [](const vqtest::RecordedRequest& request) {
        return json(request.formValue("user_id") == "2002"
                        ? R"({"result":0,"data":{"parents":[{"id":3001,"login_name":"13800001111","name":"Ann's mother"}]}})"
                        : R"({"result":0,"data":{"parents":[{"id":3002,"login_name":"13900009999","name":"Other"}]}})");
    });
    ASSERT_NO_FATAL_FAILURE(showForm(2));
    type("TextField_32", kParentPhone);
    submitGoodForm();
    ASSERT_TRUE(harness.stepUntil([&] { return count("/platform/relation/getparentlist") == 2; }));
    settle();
    ASSERT_TRUE(harness.stepUntil([&] { return form->GetWidget(nullptr, "Panel1") != nullptr; }));
    cocos2d::ui::Widget* overlay = form->GetWidget(nullptr, "Panel1");
    auto text = [&](const char* panel, const char* name) {
        auto* label =
            dynamic_cast<cocos2d::ui::Label*>(overlay->getChildByName("Image_t")->getChildByName(panel)->getChildByName(name));
        return label ? std::string(label->getStringValue()) : std::string("(missing)");
    };
    EXPECT_EQ(text("Panel_2", "_UserNickphone"), "pupil02");
    EXPECT_EQ(text("Panel_3", "_UserNickphone"), kParentPhone);
    EXPECT_EQ(text("Panel_3", "_UserNickName"), "Ann's mother");
    EXPECT_EQ(count("/platform/register/registerstudentandparent"), 0u);
    EXPECT_FALSE(dialogs.waitingShown);
}

}  // namespace
