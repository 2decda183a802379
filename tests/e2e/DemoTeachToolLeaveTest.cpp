/*
 * Opens the teaching tools from inside the signed-in client and checks what becomes of the
 * client's window and scenes. One test quits through the side bar and the quit question, the other
 * runs a menu command that opens an app. Both wait for the app list before they show the main
 * scene and open apps. The bars are worked by pointer events at computed positions, so they need
 * the virtual display.
 */
#include "app/shell/vqAppList.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "features/home/vqHomePageScene.h"
#include "features/teachtool/bars/CTTExitMenu.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/launcher/CTeachTool.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/vqTeachToolRegistration.h"
#include "os/gtk/GtkSession.h"
#include "runtime/vqEventIds.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingGlobalEvents.h"
#include "testing/ScopedSourceResources.h"
#include "testing/VirtualDisplay.h"
#include "tests/e2e/DemoShellFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A teacher opens the teaching tools from the client's apps and leaves them through their quit button.
class DemoTeachToolLeave : public vqtest::DemoPlatformShell {
protected:
    static constexpr int kLessonPacksApp = 1069;
    static constexpr int kLessonPreparationCommand = 1004;

    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24"))
            GTEST_SKIP() << why;
        if (!os::GtkSession::start())
            GTEST_SKIP() << "an earlier test of this run started without a display, so GTK is not there";
        DemoPlatformShell::SetUp();
    }
    // Also reached when the tools were already quit or SetUp skipped, so there may be no menu left
    // to close.
    void TearDown() override { CTeachTool::CloseMenu(); }
    // Item positions count from the bar's corner, so the bar's own position is added to reach the
    // item's middle: a bar at 900 with an item at 20, 40 wide, is pressed at x = 940. If the item
    // is missing, the ASSERT leaves only this helper and the test goes on.
    void click(CTTMenuBar* bar, int id) {
        CTTMenuItem* item = bar->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        vqBarRect rect = bar->GetRect();
        const int x = rect.left + item->m_nX + item->m_nWidth / 2;
        const int y = rect.top + item->m_nY + item->m_nHeight / 2;
        bar->OnPointer(vqDesktopBar::Pointer::Press, x, y);
        bar->OnPointer(vqDesktopBar::Pointer::Release, x, y);
    }
    vqHomePageScene* runningHome() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // A void pointer can't be cast dynamically, so it goes through CCObject first; user data
        // that is set must therefore point to a CCObject. Empty user data gives null, like a scene
        // of another type.
        return scene ? dynamic_cast<vqHomePageScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the resources outlast the
    // registration and the stores.
    vqtest::ScopedSourceResources resources;
    vqTeachToolRegistration teachTools;
    vqtest::LoginSessionStores stores;
};

// Quitting the tools goes back to the client's home page, the teacher still signed in and the program on.
TEST_F(DemoTeachToolLeave, QuittingTheToolsGoesBackToTheSignedInClient) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_NE(runningHome(), nullptr);
    // Taken before the tools open, to be compared with the window after quitting.
    const cocos2d::CCSize window = harness.view().getFrameSize();
    int handled = -1;
    app->OpenApp(CTeachTool::kAppId, false, nullptr, &handled);
    harness.step();
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    ASSERT_NE(menu, nullptr) << "the tools open inside the client";
    ASSERT_NE(menu->GetSideBar(1), nullptr);
    EXPECT_FALSE(harness.view().isWindowShown());

    // Records from here on, so it has to exist before the quit item is clicked.
    vqtest::RecordingGlobalEvents quitting(vqEvents::kQuitting);
    CTTSideMenuBar* left = menu->GetSideBar(1);
    click(left, CTTSideMenuBar::kOpenItem);
    click(left->GetInner(), 5005);
    // The middle of the 1920 by 1080 display, 1920 / 2 = 960 and 1080 / 2 = 540, is where the quit
    // question is expected.
    CTTMenuBar* exit = menu->BarAt(960, 540);
    ASSERT_NE(exit, nullptr) << "the quit question";
    click(exit, CTTExitMenu::kQuit);
    ASSERT_TRUE(harness.stepUntil([&] { return CTeachToolMenu::GetCurrent() == nullptr && runningHome(); }));
    EXPECT_TRUE(harness.view().isWindowShown());
    EXPECT_TRUE(harness.view().getFrameSize().equals(window)) << "the client's window has its own shape again";
    EXPECT_TRUE(app->IsLoggedIn());
    EXPECT_STREQ(app->GetLoginName(), "teacher.wang");
    EXPECT_FALSE(harness.director().hasEnded());
    EXPECT_TRUE(quitting.values.empty()) << "the program goes on";
}

// The lesson packs of the tools' menu open through the link the menu runs: their screen comes up in the
// client's window, shown for them, and the link is not refused.
TEST_F(DemoTeachToolLeave, TheLessonPacksOpenFromTheToolsMenu) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    stores->ReadZoneList();
    // A zone id of 0 counts as not yet read; the packs are opened only after it has changed.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolZoneId() != 0; }));
    int handled = -1;
    cocos2d::CCScene* packs = app->OpenApp(kLessonPacksApp, true, nullptr, &handled);
    ASSERT_NE(packs, nullptr);
    // The app is opened directly once to learn the type of its screen. The name is kept as a
    // string, so the later comparison doesn't need this scene to be alive.
    const std::string packsScreen = typeid(*packs).name();
    app->OpenApp(CTeachTool::kAppId, false, nullptr, &handled);
    harness.step();
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> log;
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(menu->DoCommand(kLessonPreparationCommand));
    harness.step();
    // The sink refers to the local log, so it must be taken out before the test ends. Only the
    // command and one frame are recorded.
    engine::setLogSink(nullptr);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    // More than one scene means the packs lie over another screen, and it also guards the access
    // to the top scene below.
    ASSERT_GT(harness.director().getSceneStackCount(), 1);
    EXPECT_EQ(typeid(*harness.director().getSceneStackTopScene()).name(), packsScreen);
    EXPECT_TRUE(harness.view().isWindowShown()) << "the screen is where the teacher looks";
}

}  // namespace
