#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/bars/CTTExitMenu.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/desktop/CWinForDraw.h"
#include "features/teachtool/launcher/CTeachTool.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "os/gtk/GtkSession.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedSourceResources.h"
#include "testing/VirtualDisplay.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A teacher at the classroom PC opens the teaching tools and, from their menu, the class's web page of
// the lesson, which the platform lets in with a fresh authorisation code.
class DemoTeachTool : public vqtest::DemoPlatformSession {
protected:
    // The menu puts its bars on a desktop when there is one: the virtual display of these tests.
    void SetUp() override {
        std::string why;
        vqtest::VirtualDisplay::ensure(&why, "1920x1080x24");
        vqtest::DemoPlatformSession::SetUp();
    }
    void TearDown() override {
        CTeachTool::CloseMenu();
        RemoveGlobalParam("special_item_uri");
    }
    CTeachToolMenu* openMenu() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("special_item_uri", const_cast<char*>(""));
        EXPECT_TRUE(CTeachTool::Launch());
        harness.step();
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

// A teacher starts the teaching tools at the classroom PC: the bars come up on the desktop, the pen of
// the bottom bar writes over it, and the quit confirmation remembers "keep me signed in" for the next
// start.
class DemoTeachToolBars : public DemoTeachTool {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24"))
            GTEST_SKIP() << why;
        if (!os::GtkSession::start())
            GTEST_SKIP() << "an earlier test of this run started without a display, so GTK is not there";
        DemoTeachTool::SetUp();
    }
    void click(CTTMenuBar* bar, int id) {
        CTTMenuItem* item = bar->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        vqBarRect rect = bar->GetRect();
        const int x = rect.left + item->m_nX + item->m_nWidth / 2;
        const int y = rect.top + item->m_nY + item->m_nHeight / 2;
        bar->OnPointer(vqDesktopBar::Pointer::Press, x, y);
        bar->OnPointer(vqDesktopBar::Pointer::Release, x, y);
    }
};

TEST_F(DemoTeachToolBars, ATeacherWritesOnTheDesktopAndQuitsKeepingTheChoice) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CTeachToolMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetSideBar(4), nullptr) << "the bars are on the desktop";
    EXPECT_FALSE(harness.view().isWindowShown()) << "the program's window makes room for the desktop";

    CTTMenuBar* bottom = menu->GetSideBar(4)->GetInner();
    click(bottom, 2001);
    ASSERT_NE(menu->GetDrawWindow(), nullptr);
    EXPECT_TRUE(menu->GetDrawWindow()->IsDrawing());
    EXPECT_EQ(bottom->FindItem(2001)->m_nState, CTTMenuItem::kSelected);

    CTTSideMenuBar* left = menu->GetSideBar(1);
    click(left, CTTSideMenuBar::kOpenItem);
    click(left->GetInner(), 5005);
    CTTMenuItem* keep = menu->FindItem(CTTExitMenu::kAutoLogin);
    ASSERT_NE(keep, nullptr);
    const bool before = menu->GetDrawInfo().m_bAutoLogin;
    CTTMenuBar* exit = menu->BarAt(960, 540);
    ASSERT_NE(exit, nullptr);
    click(exit, CTTExitMenu::kAutoLogin);
    click(exit, CTTExitMenu::kCancel);

    CTeachTool::CloseMenu();
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetDrawInfo().m_bAutoLogin, !before) << "read back from the teacher's settings";
}

}  // namespace
