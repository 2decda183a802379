/*
 * Checks how the whiteboard and homework modes share the director's scene stack with the root
 * screen. A test sends menu commands, steps the harness so that scene changes take effect, and
 * then compares the stack, the menu's mode and the remembered screens. Two recording services take
 * the place of the real shell and class log, so opening an app only leaves its address behind and
 * the homework screens are pushed by the test itself.
 */
#include "app/public/vqClassLogServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/features/teachtool/bars/DesktopBarFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps only the action type of each log entry, in order of arrival, and reports success to the
// caller.
struct ActionTypes : vqClassLogServices {
    bool AddActionLog(int64_t, int, int type, int, const char*) override {
        types.push_back(type);
        return true;
    }
    std::vector<int> types;
};

// The menu's modes with screens of their own, over the root screen, on a virtual display.
class TeachToolScreenModes : public vqtest::DesktopBarFixture {
protected:
    void SetUp() override {
        DesktopBarFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check Init
        // would still run on a fixture that was not prepared.
        if (IsSkipped())
            return;
        ASSERT_TRUE(menu->Init());
        harness.step();
    }
    cocos2d::CCDirector& director() { return harness.director(); }
    cocos2d::CCScene* pushScreen() {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        director().pushScene(scene);
        // pushScene only names the next scene; the director switches to it while running a frame,
        // so the step comes before the scene is used.
        harness.step();
        return scene;
    }
    std::vector<cocos2d::CCScene*> screensAboveRoot() {
        std::vector<cocos2d::CCScene*> screens;
        // Level 0 is the root screen, so counting starts at 1 and an empty list means that only
        // the root is left.
        for (int level = 1; level < director().getSceneStackCount(); ++level)
            screens.push_back(director().getSceneStackLevelScene(level));
        return screens;
    }

    // Members are destroyed in reverse order, so both slots let go of their services before the
    // recorders they refer to disappear.
    vqtest::RecordingShell shell;
    ActionTypes log;
    vqtest::ScopedService<vqShellServices> shellSlot{shell};
    vqtest::ScopedService<vqClassLogServices> logSlot{log};
};

// The whiteboard item twice opens the whiteboard once and logs one action.
TEST_F(TeachToolScreenModes, TheWhiteboardOpensOnce) {
    EXPECT_TRUE(menu->DoCommand(1002));
    harness.step();
    ASSERT_EQ(director().getSceneStackCount(), 2);
    cocos2d::CCScene* board = director().getSceneStackTopScene();
    EXPECT_EQ(menu->GetMenuMode(), 2);
    EXPECT_TRUE(menu->DoCommand(1002));
    harness.step();
    // A repeated command still returns true, but the stack stays at the root plus one board, and
    // the scene is the same object.
    EXPECT_EQ(director().getSceneStackCount(), 2);
    EXPECT_EQ(director().getSceneStackTopScene(), board);
    EXPECT_EQ(log.types, (std::vector<int>{1002}));
}

// Homework opens its app the first time; its screens come back exactly after the whiteboard, and go
// once the teacher is back on the desktop.
TEST_F(TeachToolScreenModes, HomeworkScreensComeBackAfterTheWhiteboard) {
    const std::string homework = "vqshell://vqapp?appid=1166&_reactParam=/?from_teach_tool=1";
    EXPECT_TRUE(menu->DoCommand(1008));
    EXPECT_EQ(shell.uris, (std::vector<std::string>{homework}));
    EXPECT_EQ(menu->GetMenuMode(), 5);
    const std::vector<cocos2d::CCScene*> screens{pushScreen(), pushScreen()};

    EXPECT_TRUE(menu->DoCommand(1002));
    harness.step();
    EXPECT_EQ(menu->GetRememberedStackSize(5), 2);
    ASSERT_EQ(director().getSceneStackCount(), 2) << "the whiteboard alone over the root";

    EXPECT_TRUE(menu->DoCommand(1008));
    harness.step();
    // Scene pointers are compared in order, so newly made screens or a swapped pair would fail
    // even though the count were right.
    EXPECT_EQ(screensAboveRoot(), screens);
    EXPECT_EQ(shell.uris.size(), 1u) << "the app is not opened again";

    EXPECT_TRUE(menu->DoCommand(2009));
    harness.step();
    menu->OnMenuEvent(10000, nullptr, nullptr, nullptr);
    EXPECT_EQ(menu->GetRememberedStackSize(5), 0) << "back on the desktop the homework screens go";
    EXPECT_TRUE(menu->DoCommand(1008));
    // With the remembered screens gone there is nothing to bring back, so homework starts its app
    // again and a second address is recorded.
    EXPECT_EQ(shell.uris.size(), 2u);
}

}  // namespace
