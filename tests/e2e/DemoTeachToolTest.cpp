#include "engine/core/CCScene.h"
#include "features/teachtool/launcher/CTeachTool.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedSourceResources.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A teacher at the classroom PC opens the teaching tools and, from their menu, the class's web page of
// the lesson, which the platform lets in with a fresh authorisation code.
class DemoTeachTool : public vqtest::DemoPlatformSession {
protected:
    void TearDown() override {
        CTeachTool::CloseMenu();
        RemoveGlobalParam("special_item_uri");
    }
    CTeachToolMenu* openMenu() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("special_item_uri", const_cast<char*>(""));
        EXPECT_TRUE(CTeachTool::Launch());
        return CTeachToolMenu::GetCurrent();
    }
    // The class page asked for, and its answer taken in.
    void openClassPage(CTeachToolMenu* menu) {
        ASSERT_TRUE(menu->DoCommand(CTeachToolMenu::kClassWebPage));
        ASSERT_TRUE(menu->IsClassPageRequested());
        ASSERT_TRUE(harness.stepUntil([&] { return !menu->IsClassPageRequested(); }));
    }

    vqtest::ScopedSourceResources resources;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

TEST_F(DemoTeachTool, ATeacherOpensTheClassPageWithAFreshCode) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CTeachToolMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    openClassPage(menu);
    ASSERT_EQ(shell.uris.size(), 1u);
    const std::string prefix = platform.baseUrl() + "/web/classsituation/#/jp?auth_code=";
    ASSERT_EQ(shell.uris[0].rfind(prefix, 0), 0u) << shell.uris[0];
    const std::string code = shell.uris[0].substr(prefix.size());
    EXPECT_EQ(
        dbValue("SELECT u.login_name FROM auth_codes a JOIN users u ON u.id = a.user_id WHERE a.code = ?",
                {code}),
        "teacher.wang");
}

TEST_F(DemoTeachTool, APupilIsNotLetIntoTheClassPage) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    CTeachToolMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    openClassPage(menu);
    EXPECT_TRUE(shell.uris.empty());
}

}  // namespace
