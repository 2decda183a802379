#include "features/login/vqRegisterInputPhoneNoScene.h"
#include "features/login/vqRegisterSPScene.h"
#include "features/login/vqRegisterSelectIdentityScene.h"
#include "features/login/vqRegisterSuccessScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kHeadTeacherPhone = "13900001001";
constexpr const char* kParentPhone = "13800002222";
constexpr const char* kPassword = "fresh-pass1";

// A parent registers a pupil and a parent account through the head teacher's phone, from the identity
// screen to the success screen, and both accounts then sign in.
class DemoRegistration : public vqtest::DemoPlatformSession {
protected:
    DemoRegistration() {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoRegistration() override { cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot); }
    void SetUp() override {
        installTextTables(R"({"RscStrings":{"reg_joinclass_success":"In the class",)"
                          R"("reg_contact_headmaster3":"Waiting for the teacher"}})");
        DemoPlatformSession::SetUp();
    }

    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    void tap(cocos2d::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const cocos2d::CCSize& size = widget->getContentSize();
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void tap(const char* name) { ASSERT_NO_FATAL_FAILURE(tap(running()->GetWidget(nullptr, name))); }
    void type(const char* name, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tap(name));
        harness.typeText(text);
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(running()->GetWidget(nullptr, name));
        ASSERT_EQ(std::string(field->getStringValue()), text);
    }
    template <typename Screen>
    Screen* waitFor() {
        harness.stepUntil([&] { return dynamic_cast<Screen*>(running()) != nullptr; });
        return dynamic_cast<Screen*>(running());
    }

    std::string resourceRoot;
};

TEST_F(DemoRegistration, AParentRegistersAPupilThroughTheHeadTeachersPhoneAndBothSignIn) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().pushScene(vqRegisterSelectIdentityScene::scene());
    harness.step();
    ASSERT_NE(waitFor<vqRegisterSelectIdentityScene>(), nullptr);

    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_29"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_42"));
    ASSERT_NE(waitFor<vqRegisterInputPhoneNoScene>(), nullptr) << "the ticked consent leads on";

    ASSERT_NO_FATAL_FAILURE(type("TextField_35", kHeadTeacherPhone));
    ASSERT_NO_FATAL_FAILURE(tap("Button_25"));
    auto* form = waitFor<vqRegisterSPScene>();
    ASSERT_NE(form, nullptr) << "the teacher heads one class: its form opens at once";
    EXPECT_EQ(form->GetClassName(), "Primary 3, Class 1");
    EXPECT_EQ(form->GetMode(), 2);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));

    ASSERT_NO_FATAL_FAILURE(type("TextField_31", "Zoe"));
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_84"));
    ASSERT_NO_FATAL_FAILURE(type("TextField_32", kParentPhone));
    ASSERT_NO_FATAL_FAILURE(type("TextField_33", kPassword));
    ASSERT_NO_FATAL_FAILURE(type("TextField_34", kPassword));
    ASSERT_NO_FATAL_FAILURE(tap("Button_67"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
    ASSERT_NO_FATAL_FAILURE(type("TextField_30", "2468"));
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_132"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_68"));

    auto* success = waitFor<vqRegisterSuccessScene>();
    ASSERT_NE(success, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
    const vqRegisterSuccessScene::Outcome outcome = success->GetOutcome();
    EXPECT_EQ(outcome.kind, 1);
    EXPECT_TRUE(outcome.admitted) << "the seeded class admits at once";
    EXPECT_EQ(outcome.parentLoginName, kParentPhone);
    auto label = [&](std::initializer_list<const char*> path) {
        auto* shown = dynamic_cast<cocos2d::ui::Label*>(success->Find(path));
        return shown ? std::string(shown->getStringValue()) : std::string("(missing)");
    };
    EXPECT_EQ(label({"ScrollView_34", "Panel_122", "Panel_34", "UserNickphone"}), outcome.pupilLoginName);
    EXPECT_EQ(label({"ScrollView_34", "Panel_40", "Label_41"}), "In the class");
    EXPECT_EQ(label({"ScrollView_34", "Panel_1", "banz_0", "UserNickName"}), "Wang Fang")
        << "the head teacher's card is asked for as the new pupil";

    EXPECT_EQ(dbValue("SELECT class_id FROM users WHERE login_name = ?", {outcome.pupilLoginName}), "601");
    EXPECT_EQ(dbValue("SELECT gender FROM users WHERE login_name = ?", {outcome.pupilLoginName}), "2");
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM parents p JOIN users c ON c.id = p.child_id JOIN users a "
                      "ON a.id = p.parent_id WHERE c.login_name = ? AND a.login_name = ?",
                      {outcome.pupilLoginName, std::string(kParentPhone)}),
              "1");

    ASSERT_NO_FATAL_FAILURE(tap(success->Find({"ScrollView_34", "Panel_20", "Button_76"})));
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), 1) << "the road ends where it began";

    EXPECT_TRUE(signIn(outcome.pupilLoginName, kPassword));
    EXPECT_TRUE(signIn(kParentPhone, kPassword));
}

}  // namespace
