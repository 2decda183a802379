/*
 * Sends window commands to the shell's application object and checks their effect on the window,
 * the home tab and the question asked before quitting. The view and the application are shared
 * within a test, so each check depends on the state that the commands before it left.
 */
#include "app/shell/AppDelegate.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "testing/ShellDispatchFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The main window's frame commands reach the shell's application object.
class WindowCommands : public vqtest::ShellDispatchFixture {
protected:
    cocos2d::CCEGLView& view() { return *cocos2d::CCDirector::sharedDirector()->getOpenGLView(); }
};

TEST_F(WindowCommands, ShowingTheWindowBringsASignedInUserHome) {
    view().showWindow(false);
    app.OnWindowCommand(0x200, 0);
    EXPECT_FALSE(view().isWindowShown()) << "mouse moves are ignored";
    app.OnWindowCommand(0x111, 1000);
    EXPECT_TRUE(view().isWindowShown());
    EXPECT_EQ(app.GetCurrentHomeTab(), vqHomeTabs::kNoTab) << "nobody is signed in";

    ASSERT_NO_FATAL_FAILURE(logIn());
    // Each round starts from tab 3, so that ending on tab 0 can only come from the command; both
    // pairs have to lead there once a user is signed in.
    for (const auto& [message, parameter] : std::vector<std::pair<int, int>>{{0x111, 1001}, {1226, 0}}) {
        app.SwitchHomeTab(3);
        app.OnWindowCommand(message, parameter);
        EXPECT_EQ(app.GetCurrentHomeTab(), 0) << message << "/" << parameter;
    }
    view().showWindow(false);
    app.OnWindowCommand(0x202, 0);
    EXPECT_TRUE(view().isWindowShown()) << "the tray icon's click shows the window";
}

TEST_F(WindowCommands, TheQuitButtonAsksWithTheModesText) {
    // The recorded question is the title and the content joined by ": ", which gives "Quit: Quit
    // now?".
    installTextTables(R"({"MsgStrings":{"msg_shell_confirm_title":"Quit","msg_shell_confirm_content":"Quit now?"}})");
    platform.allowClose = false;
    app.OnWindowCommand(0x111, 1003);
    EXPECT_EQ(platform.questions, std::vector<std::string>{"Quit: Quit now?"});
}

}  // namespace
