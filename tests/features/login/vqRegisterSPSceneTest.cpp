/*
 * Follows the registration of a pupil and parent in a class, from the checks on the form to the
 * success screen, with the detours for a name that the class already has. RegistrationForm
 * provides replies under which a complete form registers both accounts, signs the pupil in and
 * applies to the class; a test replaces the one reply its case is about. SameNameRoad adds two
 * pupils named Ann, which sends the form to a list where an existing pupil is bound or another
 * name is chosen. Each sign-in reply sets its own session cookie, so the tests can tell from a
 * request which account made it.
 */
#include "features/login/registration/vqRegisterSPScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/CUserLoginInfo.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "features/login/registration/vqRegisterBindChildInClassScene.h"
#include "features/login/registration/vqRegisterChangeNameScene.h"
#include "features/login/registration/vqRegisterSameNameScene.h"
#include "features/login/registration/vqRegisterSuccessScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "runtime/CVQHttpClient.h"
#include "testing/ScopedService.h"
#include "tests/features/login/LoginScreenFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace {

using logintest::json;
using logintest::md5;

// The same number is the login name of the signed-in parent, of the newly registered one and of
// the one who binds a pupil, so cookies and form fields can be compared with it.
constexpr const char* kParentPhone = "13800001111";
constexpr const char* kPassword = "good-pass1";
constexpr int kClassId = 601;
constexpr int kTeacherId = 7;

// The registration form of one class on a started application whose login and API servers are one fake.
class RegistrationForm : public logintest::LoginScreen {
protected:
    void SetUp() override {
        // The raw strings need a delimiter of their own: the text " (mother)" ends in a bracket
        // followed by a quote, which would close a plain raw string.
        installTextTables(
            R"json({"RscStrings":{"reg_contact_headmaster3":"Ask the teacher",)json"
            R"json("reg_joinclass_success":"In the class","labeltxt_common_mother":" (mother)",)json"
            R"json("reg_btntext_send_code":"Get a code"},)json"
            R"json("MsgStrings":{"msg_reg_have_same_name_in_class":)json"
            R"json("The class already has a pupil named %s. Please give another name."}})json");
        server.on("GET", "/ssp/kv/pget.ashx", json(R"({"result":0,"value":"0"})"));
        server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":0})"));
        server.on("POST", "/api/sendvericode1.ashx", json(R"({"result":0})"));
        // Result 0 says that the phone has no account yet; tests about an existing parent replace
        // it with 110.
        server.on("POST", "/platform/register/checkphoneexist", json(R"({"result":0})"));
        server.on("POST", "/platform/search/searchuserfromclass",
                  json(R"({"result":0,"data":{"users":[]}})"));
        server.on("POST", "/platform/register/registerstudentandparent",
                  json(R"({"result":0,"data":{"child_info":{"login_name":"pupil77"},)"
                       R"("parent_info":{"login_name":"13800001111"}}})"));
        // The cookie is what makes this reply a session: requests sent as the pupil carry sc1 with
        // this value.
        vqtest::CannedReply pupil = json(R"({"result":0,"uid":2077,"login_name":"pupil77"})");
        pupil.headers.emplace_back("Set-Cookie", "sc1=pupil-token; Path=/");
        server.on("POST", "/user/sso", pupil);
        server.on("POST", "/platform/class/applyjoinclass", json(R"({"result":0,"data":{"auto_admit":0}})"));
        server.on("POST", "/platform/userinfo/getuserinfo",
                  json(R"({"result":0,"data":{"user_info":{"login_name":"t.wang","name":"Wang"}}})"));
        ASSERT_NO_FATAL_FAILURE(launch());
    }
    // Runs a root scene and puts the form above it, so popToRootScene can take the form away
    // again. The form sends requests while it opens, and the wait keeps them from mixing with
    // those of the test.
    void showForm(int mode) {
        runScene();
        harness.director().pushScene(vqRegisterSPScene::scene(501, kClassId, kTeacherId, mode, "Class 1"));
        harness.step();
        form = dynamic_cast<vqRegisterSPScene*>(running());
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    }
    // The user data of the cocos scene is read as a CEasyScene without a check; dynamic_cast in
    // the callers then tells which screen it is.
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    // Looks the name up on the form, whichever screen is on top, so it is of use only while the
    // form itself is showing.
    void tapWidget(const char* name) {
        ASSERT_NO_FATAL_FAILURE(tapNode(form->GetWidget(nullptr, name))) << name;
    }
    // A tap on the middle of the node, a widget or a control.
    void tapNode(cocos2d::CCNode* target) {
        ASSERT_NE(target, nullptr);
        const cocos2d::CCSize& size = target->getContentSize();
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void type(const char* name, const std::string& text) { typeInto(form->GetWidget(nullptr, name), text); }
    // The tap comes first because typed text goes to the field that has the focus. An empty text
    // leaves the field cleared, which is how a test takes away a value the form had filled in.
    void typeInto(cocos2d::ui::Widget* target, const std::string& text) {
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(target);
        ASSERT_NE(field, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapNode(field));
        harness.typeText("\x7f");
        while (*field->getStringValue())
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
        // The phone is left out because it depends on the mode: with mode 1 it is filled in and
        // locked, with mode 2 the test types it before calling this.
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

    // Not owned: the director's stack keeps the form alive, and each showForm points this at the
    // newest one.
    vqRegisterSPScene* form = nullptr;
};

// Each row spoils one input and leaves the rest good, so its box names the check that stopped the
// submission. The row without a password also has two different passwords, which shows that the
// empty check comes before the comparison. The bad phone has ten digits where the good one has
// eleven.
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
    // A new form for each row, since a choice or text left over from the row before could satisfy
    // a check that is meant to fail.
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(showForm(2)) << c.what;
        // Cleared after the form has opened, so the count of one below covers the submission
        // alone.
        dialogs.boxes.clear();
        type("TextField_31", c.name);
        type("TextField_32", c.phone);
        // An empty string means that no box is tapped and the choice stays open.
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
        // In the rows past the password the rule request may already have gone out, so the phone
        // check is counted: it is sent only once the whole form is accepted.
        EXPECT_EQ(count("/platform/register/checkphoneexist"), 0u) << c.what;
        harness.director().popToRootScene();
        harness.step();
    }
}

// The password rule is asked of the platform, so a submission pauses for the reply and has to go
// on by itself once the rule has passed.
TEST_F(RegistrationForm, APassingRuleCheckGoesOnWithoutASecondTapAndTheNextSubmissionChecksAgain) {
    ASSERT_NO_FATAL_FAILURE(showForm(2));
    type("TextField_31", "Ann");
    type("TextField_32", kParentPhone);
    tapWidget("CheckBox_84");
    tapWidget("CheckBox_84");  // a second tap leaves the choice as it is
    type("TextField_33", kPassword);
    type("TextField_34", kPassword);
    // A code that is too short stops the submission right after the password check, so its box
    // shows how far the form got.
    type("TextField_30", "123");
    tapWidget("Button_68");
    settle();
    EXPECT_EQ(count("/platform/auth/CheckPwdRule"), 1u);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_invalidconfirmcode"})
        << "the passed check went on to the code without another tap";
    // The pass is used up by the submission it belonged to; the check is due again although the
    // password has not changed.
    EXPECT_TRUE(form->IsPasswordRuleDue());
    tapWidget("Button_68");
    settle();
    EXPECT_EQ(count("/platform/auth/CheckPwdRule"), 2u) << "every later submission checks again";
}

// The code button waits a minute once the platform sent the code, not after a refused request, and then
// takes taps again under its own title. The password rule the form fetched is kept for the other screens.
TEST_F(RegistrationForm, TheCodeButtonWaitsAMinuteOnlyAfterTheCodeWasSent) {
    // Counts the code requests inside the server's handler while the test reads it between frames,
    // hence atomic.
    std::atomic<int> sends{0};
    server.on("POST", "/api/sendvericode1.ashx", [&](const vqtest::RecordedRequest&) {
        // The first request is refused and later ones succeed, so one form shows the button in
        // both cases.
        return json(++sends == 1 ? R"({"result":3,"msg":"Try later"})" : R"({"result":0})");
    });
    ASSERT_NO_FATAL_FAILURE(showForm(2));
    // The file is there once the form has opened, before anything is typed or tapped.
    EXPECT_TRUE(std::filesystem::exists(app.GetShareDir() + "/password_config.json"));
    auto* button = dynamic_cast<cocos2d::ui::Button*>(form->GetWidget(nullptr, "Button_67"));
    ASSERT_NE(button, nullptr);
    const std::string ready = button->getTitleText();
    EXPECT_EQ(ready, "Get a code");
    // The code needs nothing but the phone, so the rest of the form stays empty.
    type("TextField_32", kParentPhone);
    tapWidget("Button_67");
    // Both conditions are needed: the waiting box may not be up yet just after the tap, and the
    // count alone does not mean that the reply has been handled.
    ASSERT_TRUE(harness.stepUntil([&] { return sends == 1 && !dialogs.waitingShown; }));
    harness.step();
    EXPECT_EQ(vqCodeCountdown::SecondsLeft(button), 0) << "a refused request leaves the button";
    EXPECT_EQ(button->getTitleText(), ready);
    EXPECT_FALSE(dialogs.boxes.empty()) << "the refusal is shown";

    tapWidget("Button_67");
    // The countdown starts at 60 with the successful reply, so the wait catches the full minute
    // before any second is taken off.
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(button) == 60; }));
    EXPECT_NE(button->getTitleText(), ready);
    // Sixty frames of one second each take the countdown from 60 to 0, which gives the button its
    // first title back.
    for (int second = 0; second < 60; ++second)
        harness.step(1.0f);
    EXPECT_EQ(vqCodeCountdown::SecondsLeft(button), 0);
    EXPECT_EQ(button->getTitleText(), ready);
}

// The accounts exist once the class refuses the application: after its reason the success screen shows
// them without a class.
TEST_F(RegistrationForm, AClassThatRefusesTheApplicationStillEndsOnTheSuccessScreenWithoutAClass) {
    // Registering and signing in still succeed, so the refusal comes when both accounts already
    // exist and the road cannot simply stop at the form.
    server.on("POST", "/platform/class/applyjoinclass", json(R"({"result":7,"msg":"The class is full"})"));
    ASSERT_NO_FATAL_FAILURE(showForm(2));
    type("TextField_32", kParentPhone);
    submitGoodForm();
    ASSERT_TRUE(harness.stepUntil([&] { return count("/platform/class/applyjoinclass") == 1; }));
    settle();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // A copy, because pressing it lets the form go on, and a further box would change the list
    // that a reference points into.
    const vqtest::RecordingDialogs::Box refusal = dialogs.boxes.back();
    EXPECT_EQ(refusal.text, "The class is full");
    EXPECT_EQ(running(), form) << "the reason is read first";
    // Closing the box is what opens the success screen; until then the form stays on top.
    refusal.press(vqEvents::kClicked);
    ASSERT_TRUE(harness.stepUntil([&] { return dynamic_cast<vqRegisterSuccessScene*>(running()) != nullptr; }));
    auto* success = static_cast<vqRegisterSuccessScene*>(running());
    harness.step();
    // Kind 0 is the result without a class. The road that reaches the class ends with 1, and
    // binding an existing pupil ends with 2.
    EXPECT_EQ(success->GetOutcome().kind, 0);
    EXPECT_EQ(success->Find({"ScrollView_34", "Panel_1"}), nullptr) << "no class to show";
    EXPECT_EQ(success->Find({"ScrollView_34", "Panel_40"}), nullptr);
    auto* pupil = dynamic_cast<cocos2d::ui::Label*>(
        success->Find({"ScrollView_34", "Panel_122", "Panel_34", "UserNickphone"}));
    ASSERT_NE(pupil, nullptr);
    // The login name comes from the child_info of the registration reply, the only place where the
    // parent can learn it.
    EXPECT_STREQ(pupil->getStringValue(), "pupil77");
}

// Here two sessions exist at once: the parent stays signed in on the shared client, while the new
// pupil applies to the class through a client of its own.
TEST_F(RegistrationForm, FromTheSettingsTheNewPupilActsOnAClientOfItsOwnAndTheParentsSessionStays) {
    signIn(app, {.id = 3001, .loginName = kParentPhone, .token = "parent-token"});
    CVQHttpClient* shared = app.GetApiSvr()->GetApiSocket();
    // Gives the shared client a known cookie, so each recorded request shows which of the two
    // clients sent it.
    shared->SetSessionCookie("parent-token");
    // Mode 1 takes the phone from the signed-in account and locks the field, so submitGoodForm has
    // nothing to type there.
    ASSERT_NO_FATAL_FAILURE(showForm(1));
    auto* phone = dynamic_cast<cocos2d::ui::TextField*>(form->GetWidget(nullptr, "TextField_32"));
    EXPECT_STREQ(phone->getStringValue(), kParentPhone) << "the parent is the signed-in account";
    EXPECT_FALSE(phone->isTouchEnabled());

    submitGoodForm();
    ASSERT_TRUE(harness.stepUntil([&] {
        return dynamic_cast<vqRegisterSuccessScene*>(running()) != nullptr;
    })) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    auto* success = static_cast<vqRegisterSuccessScene*>(running());
    // The head teacher is asked for after the success screen has opened, so the log would lack
    // that request if it were read at once.
    ASSERT_TRUE(harness.stepUntil([&] { return count("/platform/userinfo/getuserinfo") == 1; }));
    settle();

    for (const vqtest::RecordedRequest& request : server.requests()) {
        // Applying to the class and reading the head teacher belong to the new pupil; the other
        // requests belong to the parent, apart from the sign-in, which is left out of the cookie
        // check.
        const bool asPupil = request.path == "/platform/class/applyjoinclass" ||
                             request.path == "/platform/userinfo/getuserinfo";
        // The sign-in itself carries no session; everything else before it acts as the parent.
        if (asPupil || request.path != "/user/sso") {
            EXPECT_EQ(request.cookie("sc1"), asPupil ? "pupil-token" : "parent-token") << request.path;
        }
        if (request.path == "/platform/register/registerstudentandparent") {
            std::vector<std::string> names;
            for (const auto& field : request.form)
                names.push_back(field.first);
            // Compares names and order together, so an added, dropped or moved field fails the
            // test.
            EXPECT_EQ(names,
                      (std::vector<std::string>{"name", "gender", "phone", "relation", "passmd5", "code"}));
            // The password goes out as its MD5, never as the typed text in this field.
            EXPECT_EQ(request.formValue("passmd5"), md5(kPassword));
            // Relation "2" is what tapping CheckBox_132, the mother, in submitGoodForm turns into.
            EXPECT_EQ(request.formValue("relation"), "2");
        }
        if (request.path == "/platform/class/applyjoinclass") {
            EXPECT_EQ(request.formValue("zone_id"), std::to_string(kClassId));
        }
    }
    EXPECT_EQ(shared->GetSessionCookie(), "parent-token") << "the shared client keeps acting as the parent";
    // Kind 1 is the result with a class. With auto_admit 0 the pupil is not admitted yet, and the
    // label tells the parent to ask the teacher.
    EXPECT_EQ(success->GetOutcome().kind, 1);
    EXPECT_FALSE(success->GetOutcome().admitted);
    auto* admission =
        dynamic_cast<cocos2d::ui::Label*>(success->Find({"ScrollView_34", "Panel_40", "Label_41"}));
    ASSERT_NE(admission, nullptr);
    EXPECT_STREQ(admission->getStringValue(), "Ask the teacher");
    auto* teacher = dynamic_cast<cocos2d::ui::Label*>(
        success->Find({"ScrollView_34", "Panel_1", "banz_0", "UserNickName"}));
    ASSERT_NE(teacher, nullptr);
    EXPECT_STREQ(teacher->getStringValue(), "Wang");
}

// The phone has an account and one of the pupils with this name is already its child, so the form
// shows the pair instead of registering a second one.
TEST_F(RegistrationForm, APhoneAlreadyParentOfASameNamePupilShowsThatPupilAndParentAndRegistersNothing) {
    server.on("POST", "/platform/register/checkphoneexist", json(R"({"result":110,"msg":"registered"})"));
    // The bare 5 is no pupil and is passed over, so two parent lists are asked for, one for 2001
    // and one for 2002.
    server.on("POST", "/platform/search/searchuserfromclass",
              json(R"({"result":0,"data":{"users":[5,{"id":2001,"login_name":"pupil01","name":"Ann"},)"
                   R"({"id":2002,"login_name":"pupil02","name":"Ann"}]}})"));
    // Only the second pupil has the phone as a parent, whichever reply comes first.
    server.on("POST", "/platform/relation/getparentlist", [](const vqtest::RecordedRequest& request) {
        // The reply depends on the pupil asked about and not on the order of the requests, so the
        // match is always 2002.
        return json(
            request.formValue("user_id") == "2002"
                ? R"({"result":0,"data":{"parents":[{"id":3001,"login_name":"13800001111","name":"Ann's mother"}]}})"
                : R"({"result":0,"data":{"parents":[{"id":3002,"login_name":"13900009999","name":"Other"}]}})");
    });
    ASSERT_NO_FATAL_FAILURE(showForm(2));
    type("TextField_32", kParentPhone);
    submitGoodForm();
    ASSERT_TRUE(harness.stepUntil([&] { return count("/platform/relation/getparentlist") == 2; }));
    settle();
    // The answer is a panel laid over the form and not a screen of its own, so it is awaited as a
    // widget of the form.
    ASSERT_TRUE(harness.stepUntil([&] { return form->GetWidget(nullptr, "Panel1") != nullptr; }));
    cocos2d::ui::Widget* overlay = form->GetWidget(nullptr, "Panel1");
    // Both cards use the same label names, so a label has to be reached through its panel: Panel_2
    // holds the pupil and Panel_3 the parent.
    auto text = [&](const char* panel, const char* name) {
        auto* label = dynamic_cast<cocos2d::ui::Label*>(
            overlay->getChildByName("Image_t")->getChildByName(panel)->getChildByName(name));
        return label ? std::string(label->getStringValue()) : std::string("(missing)");
    };
    EXPECT_EQ(text("Panel_2", "_UserNickphone"), "pupil02");
    EXPECT_EQ(text("Panel_3", "_UserNickphone"), kParentPhone);
    EXPECT_EQ(text("Panel_3", "_UserNickName"), "Ann's mother");
    EXPECT_EQ(count("/platform/register/registerstudentandparent"), 0u);
    EXPECT_FALSE(dialogs.waitingShown);
}

// Two pupils named Ann in the class: the first has six parents bound already, the second one parent who is
// not the phone. Every sign-in answers with a session of the account it signed in.
class SameNameRoad : public RegistrationForm {
protected:
    // The list screen is made of the widget library's controls.
    static constexpr const char* kPupilPassword = "pupil-pass";

    // The name searched for decides the reply: "Ann" is held by two pupils, "Bella" by one, and
    // any other name, such as "Anna" or "Dora", is free because the whole name is compared.
    static vqtest::CannedReply searchReply(const std::string& name) {
        if (name == "Ann")
            return json(R"({"result":0,"data":{"users":[{"id":2001,"gender":1,"login_name":"ann.li.2001",)"
                        R"("name":"Ann"},{"id":2002,"gender":2,"login_name":"ann.li.2002","name":"Ann"}]}})");
        return json(name == "Bella" ? R"({"result":0,"data":{"users":[{"id":2003,"name":"Bella"}]}})"
                                    : R"({"result":0,"data":{"users":[]}})");
    }

    void SetUp() override {
        // The base starts the application and sets the default replies; those set below have to
        // come afterwards, or the defaults would replace them.
        RegistrationForm::SetUp();
        server.on("POST", "/platform/search/searchuserfromclass",
                  [](const vqtest::RecordedRequest& request) { return searchReply(request.formValue("name")); });
        server.on("POST", "/platform/relation/getparentlist", [](const vqtest::RecordedRequest& request) {
            std::string parents;
            // Pupil 2001 gets parents 3100 to 3105 with phones 13900000000 to 13900000005, pupil
            // 2002 only the first. None of them is the phone on the form, so neither pupil counts
            // as its child.
            const int count = request.formValue("user_id") == "2001" ? 6 : 1;
            for (int i = 0; i < count; ++i)
                parents += std::string(i ? "," : "") + R"({"id":)" + std::to_string(3100 + i) +
                           R"(,"login_name":"1390000000)" + std::to_string(i) + R"(","name":"Parent )" +
                           std::to_string(i) + "\"}";
            return json(R"({"result":0,"data":{"parents":[)" + parents + "]}}");
        });
        server.on("POST", "/user/sso", [](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply = json(R"({"result":0,"uid":2077})");
            // Puts the login name into the cookie, so a later request tells which account it acted
            // for.
            reply.headers.emplace_back("Set-Cookie", "sc1=token-of-" + request.formValue("uid") + "; Path=/");
            return reply;
        });
        server.on("POST", "/platform/register/registerparent", json(R"({"result":0})"));
        server.on("POST", "/platform/relation/bindchild", json(R"({"result":0})"));
    }
    // The form submitted for Ann with the phone; the same-name screen once every parent list is in.
    vqRegisterSameNameScene* openSameName() {
        // A failed assertion in showForm does not stop this function, so callers test the returned
        // pointer and the wait covers a screen that never opens.
        showForm(2);
        type("TextField_32", kParentPhone);
        submitGoodForm();
        harness.stepUntil([&] { return dynamic_cast<vqRegisterSameNameScene*>(running()) != nullptr; });
        auto* screen = dynamic_cast<vqRegisterSameNameScene*>(running());
        // The screen loads the parent lists itself once it is open. Whether a pupil can still be
        // taken depends on them, so a tap before both are in could get another answer.
        if (!screen || !harness.stepUntil([&] {
                return screen->GetParentCount(2001) == 6 && screen->GetParentCount(2002) == 1;
            }))
            return nullptr;
        settle();
        return screen;
    }
    // Gives null when the screen has no such list, and rowText turns that into "(missing)" instead
    // of failing on a null row.
    CLCBase* row(CEasyScene* screen, int index) {
        auto* list = dynamic_cast<CLCListView*>(screen->FindControl("ListView_19"));
        return list ? CLCBase::AsControl(list->GetItemAt(index)) : nullptr;
    }
    std::string rowText(CEasyScene* screen, int index, const char* name) {
        CLCBase* found = row(screen, index);
        auto* label = dynamic_cast<CLCText*>(found ? found->FindByName(name) : nullptr);
        return label ? label->text : "(missing)";
    }
    // Panel_1 asks for the pupil's password, Panel_2 for the parent's own. The field has the same
    // name in both, so the panel has to be given.
    cocos2d::ui::Widget* bindField(CEasyScene* screen, const char* panel) {
        return screen->GetWidgetIn("ScrollView_19", panel, "TextField_16");
    }
    // The pointers lead into recorded, so it has to be filled first and left alone while they are
    // in use.
    std::vector<const vqtest::RecordedRequest*> requestsTo(const char* path) {
        std::vector<const vqtest::RecordedRequest*> found;
        for (const vqtest::RecordedRequest& request : recorded)
            if (request.path == path)
                found.push_back(&request);
        return found;
    }
    // A copy of the server's log, taken once the road has ended; requestsTo reads this and not the
    // live list.
    std::vector<vqtest::RecordedRequest> recorded;
};

// Without a parent account: the list shows each pupil with its masked login name and its parents, a pupil
// with six parents cannot be taken, the other's password is proven by signing in as it, and the form then
// registers the parent alone, signs in as the parent and binds the pupil.
TEST_F(SameNameRoad, ANewParentProvesThePupilsPasswordThenTheFormRegistersTheParentAndBindsIt) {
    vqRegisterSameNameScene* same = openSameName();
    ASSERT_NE(same, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    ASSERT_EQ(same->GetRowCount(), 2u);
    // The mask keeps the first three and the last four characters: "ann.li.2001" loses the four in
    // the middle, ".li.", and becomes "annxxxx2001". The endings still tell the two pupils apart.
    EXPECT_EQ(rowText(same, 0, "name"), "Ann  annxxxx2001");
    EXPECT_EQ(rowText(same, 1, "name"), "Ann  annxxxx2002");
    EXPECT_EQ(count("/platform/register/registerstudentandparent"), 0u);

    dialogs.boxes.clear();
    // Row 0 is pupil 2001 with its six parents, so the tap ends in a box and opens nothing.
    ASSERT_NO_FATAL_FAILURE(tapNode(row(same, 0)->FindByName("Button_82")));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_reg_max_bind_parents"});
    EXPECT_EQ(running(), same) << "a pupil with six parents cannot be taken";

    ASSERT_NO_FATAL_FAILURE(tapNode(row(same, 1)->FindByName("Button_82")));
    auto* bind = dynamic_cast<vqRegisterBindChildInClassScene*>(running());
    ASSERT_NE(bind, nullptr);
    // The parent's password was already chosen on the form, so only the pupil's is asked for.
    EXPECT_EQ(bindField(bind, "Panel_2"), nullptr) << "no own password without a parent account";
    typeInto(bindField(bind, "Panel_1"), kPupilPassword);
    ASSERT_NO_FATAL_FAILURE(tapNode(bind->GetWidget(nullptr, "Button_27")));
    ASSERT_TRUE(harness.stepUntil([&] {
        return dynamic_cast<vqRegisterSuccessScene*>(running()) != nullptr;
    })) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    settle();
    recorded = server.requests();

    // The order matters: if the pupil's password were wrong, no parent account should have been
    // registered yet.
    const auto signIns = requestsTo("/user/sso");
    ASSERT_EQ(signIns.size(), 2u);
    EXPECT_EQ(signIns[0]->formValue("uid"), "ann.li.2002") << "the pupil's password is proven first";
    EXPECT_EQ(signIns[1]->formValue("uid"), kParentPhone);
    const auto parents = requestsTo("/platform/register/registerparent");
    ASSERT_EQ(parents.size(), 1u);
    // The parent gave no name, so it is made of the pupil's name and the text for the relation:
    // "Ann" and " (mother)".
    EXPECT_EQ(parents[0]->formValue("name"), "Ann (mother)");
    // The gender follows from the relation as well: the mother is registered with 2, although the
    // box tapped on the form was the pupil's "boy".
    EXPECT_EQ(parents[0]->formValue("gender"), "2");
    EXPECT_EQ(parents[0]->formValue("passmd5"), md5(kPassword));
    const auto binds = requestsTo("/platform/relation/bindchild");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0]->formValue("child_loginname"), "ann.li.2002");
    // The pupil's password from the bind screen and the parent's from the form are different on
    // purpose, so a mix-up of the two fields would show here.
    EXPECT_EQ(binds[0]->formValue("child_passmd5"), md5(kPupilPassword));
    EXPECT_EQ(binds[0]->formValue("relation"), "2");
    EXPECT_EQ(binds[0]->cookie("sc1"), std::string("token-of-") + kParentPhone) << "the parent binds";
    EXPECT_EQ(count("/platform/register/registerstudentandparent"), 0u);
    auto* success = static_cast<vqRegisterSuccessScene*>(running());
    EXPECT_EQ(success->GetOutcome().kind, 2);
    EXPECT_EQ(success->GetOutcome().pupilLoginName, "ann.li.2002");
    EXPECT_EQ(success->GetOutcome().parentLoginName, kParentPhone);
}

// With a parent account the bind screen asks for both passwords, the parent signs in and binds at once, and
// the result takes the same-name screen's place above the form.
TEST_F(SameNameRoad, AnExistingParentSignsInAndBindsAndTheResultTakesTheListsPlace) {
    // Result 110 says that the phone has an account, so this time no parent is registered and its
    // password has to be proven instead.
    server.on("POST", "/platform/register/checkphoneexist", json(R"({"result":110})"));
    vqRegisterSameNameScene* same = openSameName();
    ASSERT_NE(same, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapNode(row(same, 1)->FindByName("Button_82")));
    auto* bind = dynamic_cast<vqRegisterBindChildInClassScene*>(running());
    ASSERT_NE(bind, nullptr);
    auto* phone =
        dynamic_cast<cocos2d::ui::Label*>(bind->GetWidgetIn("ScrollView_19", "Panel_2", "Label_16"));
    ASSERT_NE(phone, nullptr);
    EXPECT_STREQ(phone->getStringValue(), kParentPhone);

    dialogs.boxes.clear();
    // The parent's own password is checked twice before any sign-in: left empty it asks for one,
    // and "short" is refused for its form. The pupil's password stays in its field throughout.
    typeInto(bindField(bind, "Panel_1"), kPupilPassword);
    ASSERT_NO_FATAL_FAILURE(tapNode(bind->GetWidget(nullptr, "Button_27")));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@inputpassword"});
    typeInto(bindField(bind, "Panel_2"), "short");
    ASSERT_NO_FATAL_FAILURE(tapNode(bind->GetWidget(nullptr, "Button_27")));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_invalidpassword_ignorenumber");
    // Neither refused attempt reached the platform.
    EXPECT_EQ(count("/user/sso"), 0u);

    typeInto(bindField(bind, "Panel_2"), kPassword);
    ASSERT_NO_FATAL_FAILURE(tapNode(bind->GetWidget(nullptr, "Button_27")));
    ASSERT_TRUE(
        harness.stepUntil([&] { return dynamic_cast<vqRegisterSuccessScene*>(running()) != nullptr; }));
    settle();
    recorded = server.requests();
    const auto binds = requestsTo("/platform/relation/bindchild");
    ASSERT_EQ(binds.size(), 1u);
    // The pupil is bound under the parent's session, although the pupil's password is sent along.
    EXPECT_EQ(binds[0]->cookie("sc1"), std::string("token-of-") + kParentPhone);
    EXPECT_EQ(binds[0]->formValue("child_passmd5"), md5(kPupilPassword));
    EXPECT_EQ(requestsTo("/platform/register/registerparent").size(), 0u);
    auto* success = static_cast<vqRegisterSuccessScene*>(running());
    EXPECT_EQ(success->GetOutcome().kind, 2);
    // The form was opened with mode 2; the result gets 3, because it was reached by way of the
    // list and has more screens below it to leave.
    EXPECT_EQ(success->GetOutcome().mode, 3) << "its way out leads past the form and the road below it";
    const int depth = harness.director().getSceneStackCount();
    ASSERT_GE(depth, 2);
    // Levels count from 0, so depth - 2 is the screen just below the top: with a depth of 3 the
    // result is at level 2 and the form at level 1.
    cocos2d::CCScene* below = harness.director().getSceneStackLevelScene(depth - 2);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->getUserData(), form) << "the list screen is gone, the form is below the result";
}

// A new name must differ from the taken one and be free in the class; a free one goes back to the form,
// which registers both accounts under it.
TEST_F(SameNameRoad, AnotherNameIsCheckedInTheClassAndTheFormRegistersUnderIt) {
    vqRegisterSameNameScene* same = openSameName();
    ASSERT_NE(same, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapNode(same->FindControl("Label_84_0")));
    auto* rename = dynamic_cast<vqRegisterChangeNameScene*>(running());
    ASSERT_NE(rename, nullptr);
    auto* note = dynamic_cast<cocos2d::ui::Label*>(rename->GetWidget(nullptr, "Label_31"));
    ASSERT_NE(note, nullptr);
    // The note is made from a text with a placeholder, so it has to hold the taken name and no
    // leftover "%s".
    EXPECT_EQ(std::string(note->getStringValue()).find("%s"), std::string::npos) << note->getStringValue();
    EXPECT_NE(std::string(note->getStringValue()).find("Ann"), std::string::npos);

    // An empty name and the old name have boxes of their own. "Bella" differs from the old name
    // but is taken in the class, so its box is the table text with the name filled in.
    struct Case {
        const char* name;
        const char* box;
    } const refused[] = {
        {"", "@msg_mysetup_input_name"},
        {"Ann", "@msg_reg_no_same_name"},
        {"Bella", "The class already has a pupil named Bella. Please give another name."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        typeInto(rename->GetWidget(nullptr, "TextField_3"), c.name);
        ASSERT_NO_FATAL_FAILURE(tapNode(rename->GetWidget(nullptr, "Button_34")));
        settle();
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(dialogs.boxes.back().text, c.box);
        // A refusal leaves the rename screen on top with its field, ready for the next name.
        EXPECT_EQ(running(), rename);
    }
    // The search for "Anna" finds nobody, so the name goes back to the form, which carries on to
    // the success screen without another tap there.
    typeInto(rename->GetWidget(nullptr, "TextField_3"), "Anna");
    ASSERT_NO_FATAL_FAILURE(tapNode(rename->GetWidget(nullptr, "Button_34")));
    ASSERT_TRUE(harness.stepUntil([&] {
        return dynamic_cast<vqRegisterSuccessScene*>(running()) != nullptr;
    })) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    settle();
    recorded = server.requests();
    const auto registered = requestsTo("/platform/register/registerstudentandparent");
    // One registration in the whole test: the first submission as "Ann" stopped at the list and
    // sent none.
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0]->formValue("name"), "Anna");
}

// An answer for a name typed before the last one says nothing about the last: it is dropped, so a free
// earlier name never lets a taken later name through.
TEST_F(SameNameRoad, AnAnswerForAnEarlierNameIsNotTakenForTheLastOne) {
    server.on("POST", "/platform/search/searchuserfromclass", [](const vqtest::RecordedRequest& request) {
        const std::string name = request.formValue("name");
        vqtest::CannedReply reply = searchReply(name);
        // Only the answer for "Dora" is held back, and it would say that the name is free. The
        // other searches are answered at once.
        reply.holdUntilReleased = name == "Dora";
        return reply;
    });
    vqRegisterSameNameScene* same = openSameName();
    ASSERT_NE(same, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapNode(same->FindControl("Label_84_0")));
    auto* rename = dynamic_cast<vqRegisterChangeNameScene*>(running());
    ASSERT_NE(rename, nullptr);
    typeInto(rename->GetWidget(nullptr, "TextField_3"), "Dora");
    ASSERT_NO_FATAL_FAILURE(tapNode(rename->GetWidget(nullptr, "Button_34")));
    // The second name is typed and sent while the first search is still open, so the answers
    // arrive in the opposite order.
    typeInto(rename->GetWidget(nullptr, "TextField_3"), "Bella");
    ASSERT_NO_FATAL_FAILURE(tapNode(rename->GetWidget(nullptr, "Button_34")));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "The class already has a pupil named Bella. Please give another name.");
    // The held answer completes before a third search is even sent, so it is handled before that one.
    server.release();
    ASSERT_EQ(running(), rename);
    // Asks for "Bella" a second time. Its box serves as a marker: once it is there, the late
    // answer for "Dora" has been handled as well.
    ASSERT_NO_FATAL_FAILURE(tapNode(rename->GetWidget(nullptr, "Button_34")));
    // Also ends when the screen changes, so an accepted late answer fails at the check below
    // instead of running out the wait.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() >= 2 || running() != rename; }));
    EXPECT_EQ(running(), rename) << "the free earlier name did not take the list and the form's place";
    EXPECT_EQ(count("/platform/register/registerstudentandparent"), 0u);
}

// Two hundred same-name pupils, with entries that are no object, one without an id and ids given twice,
// and a parent list that does not parse: the lists of all are asked for, and the same-name screen opens
// once, after the last counted reply, showing every pupil the reply named.
TEST_F(SameNameRoad, AnOddLongListOfSameNamePupilsOpensTheSameNameScreenOnceAfterTheLastReply) {
    constexpr int kPupils = 200;
    // The first three entries are no objects and drop out. The fourth is an object without an id
    // and still counts as a pupil, which makes 201 with the 200 added below.
    std::string users = R"(5,"pupil",[],{"login_name":"no.id","name":"Ann"})";
    // Ids repeat after 150: i = 0 and i = 150 both give 4000, so 50 ids occur twice while each
    // login name is different.
    for (int i = 0; i < kPupils; ++i)
        users += R"(,{"id":)" + std::to_string(4000 + i % 150) + R"(,"login_name":"ann)" + std::to_string(i) +
                 R"(","name":"Ann"})";
    server.on("POST", "/platform/search/searchuserfromclass",
              json(R"({"result":0,"data":{"users":[)" + users + "]}}"));
    // The id of i = 10 and i = 160, so the list that does not parse is asked for twice in each
    // round.
    constexpr const char* kBroken = "4010";
    // 199 % 150 is 49, so the last pupil has id 4049, which it shares with i = 49.
    const std::string last = std::to_string(4000 + (kPupils - 1) % 150);
    std::atomic<bool> lastHeld{false};
    server.on("POST", "/platform/relation/getparentlist", [&](const vqtest::RecordedRequest& request) {
        const std::string id = request.formValue("user_id");
        vqtest::CannedReply reply = json(id == kBroken ? "{ not json" : R"({"result":0,"data":{"parents":[]}})");
        // The exchange gives false only once, so a single request for 4049 is held and the later
        // ones pass. It is reached only for that id, because && stops before it otherwise.
        reply.holdUntilReleased = id == last && !lastHeld.exchange(true);
        return reply;
    });
    ASSERT_NO_FATAL_FAILURE(showForm(2));
    // Taken with the form on top, so one screen more at the end means that the list was pushed
    // exactly once.
    const int depth = harness.director().getSceneStackCount();
    type("TextField_32", kParentPhone);
    submitGoodForm();
    // The broken list has been read before the held one is let go, so the held one is the last.
    ASSERT_TRUE(harness.stepUntil([&] {
        // 201 requests show that repeated ids and the pupil without one are asked for as well. The
        // box comes from the list that does not parse.
        return count("/platform/relation/getparentlist") == size_t(kPupils + 1) && !dialogs.boxes.empty();
    }));
    // One reply is still held, so the form must not have moved on yet, even though the broken list
    // has been counted.
    EXPECT_EQ(running(), form);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return dynamic_cast<vqRegisterSameNameScene*>(running()) != nullptr; }));
    // The list screen asks for the parents of each pupil again, so the total doubles from 201 to
    // 402. Waiting for that leaves time for a second screen to appear if one were pushed.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return count("/platform/relation/getparentlist") == size_t(2 * (kPupils + 1)); }));
    settle();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth + 1) << "the same-name screen opened once";
    // The pupils with a repeated id are kept, not merged; only the three entries that are no
    // objects are gone.
    EXPECT_EQ(form->GetSameNamePupils().size(), size_t(kPupils + 1));
    EXPECT_EQ(count("/platform/register/registerstudentandparent"), 0u);
}

}  // namespace
