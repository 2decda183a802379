#include "features/login/vqRegisterInputPhoneNoScene.h"

#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/TextField.h"
#include "features/login/vqRegisterSPScene.h"
#include "features/login/vqRegisterSelectIdentityScene.h"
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
    void tapWidget(const char* name) {
        cocos2d::ui::Widget* target = running()->GetWidget(nullptr, name);
        ASSERT_NE(target, nullptr) << name;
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

TEST_F(RegistrationStart, SeveralClassesAreOfferedOneByOneAndTheConfirmedOneOpensItsForm) {
    server.on("POST", kClassesPath,
              json(R"({"result":0,"data":{"classes":[{"class_info":{"zone_id":601,"name":"Class 1"}},)"
                   R"({"class_info":{"zone_id":602,"name":"Class 2"}}]}})"));
    ASSERT_NO_FATAL_FAILURE(push(vqRegisterInputPhoneNoScene::scene(1)));
    auto* phone = static_cast<vqRegisterInputPhoneNoScene*>(running());
    search("13900001001");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(running(), phone) << "nothing opens before the user chose";
    dialogs.press(1001);  // Cancel
    harness.step();
    ASSERT_EQ(dialogs.boxes.size(), 2u) << "the next class is offered";
    dialogs.press(kButtonIdOk);
    harness.step();
    auto* form = dynamic_cast<vqRegisterSPScene*>(running());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetClassName(), "Class 2");
}

}  // namespace
