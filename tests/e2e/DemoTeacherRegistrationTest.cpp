#include "features/login/CRegisterTeacherLoginScene.h"
#include "features/login/CRegisterTeacherScene.h"
#include "features/login/CSelectionClassScene.h"
#include "features/login/CTeacherRegisterSuccessScene.h"

#include "app/zones/vqSessionDataStores.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/TextField.h"
#include "runtime/CURI.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kPhone = "13800005555";
constexpr const char* kPassword = "fresh-pass1";

// A teacher invited to the demo school registers, signs in and joins a class of the school.
class DemoTeacherRegistration : public vqtest::DemoPlatformSession {
protected:
    DemoTeacherRegistration() {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoTeacherRegistration() override { cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot); }

    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    template <typename Screen>
    Screen* waitFor() {
        harness.stepUntil([&] { return dynamic_cast<Screen*>(running()) != nullptr; });
        return dynamic_cast<Screen*>(running());
    }
    void tap(cocos2d::CCNode* widget) {
        ASSERT_NE(widget, nullptr);
        const cocos2d::CCSize& size = widget->getContentSize();
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void tap(const char* name) { ASSERT_NO_FATAL_FAILURE(tap(running()->GetWidget(nullptr, name))) << name; }
    void type(const char* name, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tap(name));
        harness.typeText(text);
        harness.step();
    }
    void settle() {
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.step();
        ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
    }

    std::string resourceRoot;
    vqSessionDataStores sessionData;
    vqtest::ScopedService<vqSessionDataServices> sessionDataRegistered{sessionData};
};

TEST_F(DemoTeacherRegistration, AnInvitedTeacherRegistersSignsInAndJoinsAClassOfTheSchool) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    CURI link("vqshell://TeacherRegister?invitecode=80001&national=0&province=440000&city=440100&county=440106"
              "&school=501");
    harness.director().pushScene(CRegisterTeacherScene::sceneForLink(&link));
    ASSERT_NE(waitFor<CRegisterTeacherScene>(), nullptr);

    ASSERT_NO_FATAL_FAILURE(type("phone", kPhone));
    ASSERT_NO_FATAL_FAILURE(tap("Button_captcha"));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_NO_FATAL_FAILURE(type("obtain", "2468"));
    ASSERT_NO_FATAL_FAILURE(type("name", "Chen"));
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_check_2"));
    ASSERT_NO_FATAL_FAILURE(type("password6-15", kPassword));
    ASSERT_NO_FATAL_FAILURE(type("password", kPassword));
    ASSERT_NO_FATAL_FAILURE(tap("Button_next"));
    ASSERT_NE(waitFor<CTeacherRegisterSuccessScene>(), nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    EXPECT_EQ(dbValue("SELECT role || ',' || gender || ',' || name FROM users WHERE login_name = ?", {kPhone}),
              "3,2,Chen");

    ASSERT_NO_FATAL_FAILURE(tap("Button_perfect_information"));
    ASSERT_NE(waitFor<CRegisterTeacherLoginScene>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(type("phone", kPhone));
    ASSERT_NO_FATAL_FAILURE(type("obtain", kPassword));
    ASSERT_NO_FATAL_FAILURE(tap("Button_next"));
    auto* classes = waitFor<CSelectionClassScene>();
    ASSERT_NE(classes, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(classes->GetGrades().size(), 3u);
    EXPECT_TRUE(classes->GetClasses().empty()) << "the first grade has no class yet";

    ASSERT_NO_FATAL_FAILURE(tap(classes->GetGradeButtons()[1]));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(classes->GetClasses().size(), 1u);
    EXPECT_EQ(classes->GetClasses()[0].name, "Primary 3, Class 1");
    ASSERT_NO_FATAL_FAILURE(tap(classes->GetClassButtons()[0]));
    ASSERT_NO_FATAL_FAILURE(tap("Button_complete"));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == 1; }));
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM teaching t JOIN users u ON u.id = t.teacher_id"
                      " WHERE u.login_name = ? AND t.class_id = 601",
                      {kPhone}),
              "1");
    EXPECT_EQ(dbValue("SELECT school_id FROM users WHERE login_name = ?", {kPhone}), "501");
}

}  // namespace
