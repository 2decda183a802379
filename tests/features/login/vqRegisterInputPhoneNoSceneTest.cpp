#include "features/login/registration/vqRegisterInputPhoneNoScene.h"

#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/TextField.h"
#include "features/login/registration/vqRegisterSPScene.h"
#include "features/login/registration/vqRegisterSelectClassScene2.h"
#include "features/login/registration/vqRegisterSelectIdentityScene.h"
#include "runtime/vqEventIds.h"
#include "testing/ScopedService.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "tests/features/login/LoginScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using logintest::json;

constexpr const char* kClassesPath = "/platform/class/getteacherclasslistv2";

// The first two screens of the registration road on a started application whose servers are one fake.
class RegistrationStart : public logintest::LoginScreen {
protected:
    void SetUp() override {
        server.on("GET", "/ssp/kv/pget.ashx", json(R"({"result":0,"value":"0"})"));
        ASSERT_NO_FATAL_FAILURE(launch());
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    void push(cocos2d::CCScene* scene) {
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
    }
    void tapWidget(const char* name) { ASSERT_NO_FATAL_FAILURE(tapNode(running()->GetWidget(nullptr, name))) << name; }
    void tapNode(cocos2d::CCNode* target) {
        ASSERT_NE(target, nullptr);
        const cocos2d::CCSize& size = target->getContentSize();
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void search(const std::string& phone) {
        tapWidget("TextField_35");
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(running()->GetWidget(nullptr, "TextField_35"));
        while (field && *field->getStringValue())
            harness.typeText("\x7f");
        if (!phone.empty())
            harness.typeText(phone.c_str());
        tapWidget("Button_25");
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.step();
    }
    // The class list is made of the widget library's controls.

    size_t classRequests() {
        size_t n = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            n += request.path == kClassesPath;
        return n;
    }
};

TEST_F(RegistrationStart, NextNeedsTheConsentTickWhichASecondTapTakesBack) {
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterSelectIdentityScene::scene()));
    auto* identity = dynamic_cast<vqRegisterSelectIdentityScene*>(running());
    ASSERT_NE(identity, nullptr);
    tapWidget("Button_42");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@login_createuser_tips"});
    EXPECT_EQ(running(), identity);
    tapWidget("CheckBox_29");
    tapWidget("CheckBox_29");
    EXPECT_FALSE(identity->IsConsentTicked());
    tapWidget("CheckBox_29");
    tapWidget("Button_42");
    ASSERT_NE(dynamic_cast<vqRegisterInputPhoneNoScene*>(running()), nullptr);
    harness.director().popScene();
    harness.step();
    EXPECT_TRUE(identity->IsConsentTicked()) << "back from the phone screen keeps the tick";
}

TEST_F(RegistrationStart, ThePhoneIsCheckedThenSentAsTypedAndTheClassesDecideTheNextScreen) {
    struct Case {
        const char* phone;
        const char* box;  // "" when the search is sent
    };
    const Case cases[] = {
        {"", "@msg_mysetup_input_num"},          {"139 0000 1001", "@msg_reg_wrong_phoneno"},
        {"139-0000-1001", "@msg_reg_wrong_phoneno"}, {"23900001001", "@msg_reg_wrong_phoneno"},
        {"+8613900001001", ""},                  {"008613900001001", ""},
    };
    server.on("POST", kClassesPath, json(R"({"result":0,"data":{"classes":[]}})"));
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterInputPhoneNoScene::scene(1)));
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        const size_t before = classRequests();
        search(c.phone);
        if (*c.box) {
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.box}) << c.phone;
            EXPECT_EQ(classRequests(), before) << c.phone;
            continue;
        }
        ASSERT_EQ(classRequests(), before + 1) << c.phone;
        EXPECT_EQ(server.requests().back().formValue("phone"), c.phone) << "sent as typed, prefix included";
    }
}

TEST_F(RegistrationStart, NoClassesTellTheUserAndOneClassListedTwiceOpensItsForm) {
    server.on("POST", kClassesPath, json(R"({"result":0,"data":{"classes":[]}})"));
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterInputPhoneNoScene::scene(1)));
    search("13900001001");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_reg_not_headmaster"});

    server.on("POST", kClassesPath,
              json(R"({"result":0,"data":{"classes":[7,{"class_info":{"zone_id":601,"school_zone_id":501,)"
                   R"("name":"Class 1"},"teacher_info":{"id":1001}},{"class_info":{"zone_id":601,)"
                   R"("name":"again"}}]}})"));
    auto* phone = static_cast<vqRegisterInputPhoneNoScene*>(running());
    search("13900001001");
    auto* form = dynamic_cast<vqRegisterSPScene*>(running());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(phone->GetClassList().size(), 1u);
    EXPECT_EQ(form->GetClassName(), "Class 1");
    EXPECT_EQ(form->GetMode(), 2);
}

// Several classes go to the class list with the teacher's phone under them; a tap on a class asks, a
// cancelled question or leaving the list opens nothing, and a confirmed class opens its form from the
// phone screen.
TEST_F(RegistrationStart, SeveralClassesAreListedAndTheConfirmedOneOpensItsForm) {
    installTextTables(R"({"RscStrings":{"reg_contact_headmaster2":"Ask %s."}})");
    server.on("POST", kClassesPath,
              json(R"({"result":0,"data":{"classes":[{"class_info":{"zone_id":601,"name":"Class 1"}},)"
                   R"({"class_info":{"zone_id":602,"name":"Class 2"}}]}})"));
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterInputPhoneNoScene::scene(1)));
    auto* phone = static_cast<vqRegisterInputPhoneNoScene*>(running());
    search("13900001001");
    auto* list = dynamic_cast<vqRegisterSelectClassScene2*>(running());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 2u);
    auto text = [](CLCBase* owner, const char* name) {
        auto* label = dynamic_cast<CLCText*>(owner ? owner->FindByName(name) : nullptr);
        return label ? label->text : std::string("(missing)");
    };
    EXPECT_EQ(text(list->GetRow(1), "Label_13"), "Class 2");
    auto* view = dynamic_cast<CLCListView*>(list->FindControl("ListView_14"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(text(CLCBase::AsControl(view->GetItemAt(2)), "Label1"), "Ask 13900001001.");
    EXPECT_TRUE(dialogs.boxes.empty()) << "nothing is asked before a tap";

    ASSERT_NO_FATAL_FAILURE(tapNode(list->GetRow(1)));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    dialogs.press(vqAnswers::kCancel);  // Cancel
    harness.step();
    EXPECT_EQ(running(), list);
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(running(), phone) << "leaving the list opens no form";

    search("13900001001");
    list = dynamic_cast<vqRegisterSelectClassScene2*>(running());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapNode(list->GetRow(1)));
    dialogs.press(vqAnswers::kOk);
    harness.step();
    harness.step();
    auto* form = dynamic_cast<vqRegisterSPScene*>(running());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetClassName(), "Class 2");
    EXPECT_EQ(form->GetMode(), 2);
}

}  // namespace
