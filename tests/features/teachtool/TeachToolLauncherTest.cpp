#include "app/public/vqRedFlowerServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "features/teachtool/launcher/CTeachTool.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "os/SingleInstance.h"
#include "os/UserFolders.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqGlobalParams.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

namespace {

class Desktop : public vqtest::RecordingPlatform {
public:
    cocos2d::CCSize GetWorkAreaSize() override { return workArea; }
    void ResizeGLView(bool, int width, int height) override {
        resizes.push_back(std::to_string(width) + "x" + std::to_string(height));
    }
    cocos2d::CCSize workArea{1920, 900};
    std::vector<std::string> resizes;
};

class Flowers : public vqRedFlowerServices {
public:
    cocos2d::CCScene* CreateGiveRedFlowersScene() override { return cocos2d::CCScene::create(); }
};

class TeachToolLauncher : public ::testing::Test {
protected:
    TeachToolLauncher() {
        CTeachTool::SetArguments({});
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    ~TeachToolLauncher() override {
        CTeachTool::CloseMenu();
        RemoveGlobalParam("special_item_uri");
        RemoveGlobalParam("classtool_classid");
    }
    bool launch(const char* link) {
        SetGlobalParam("special_item_uri", const_cast<char*>(link));
        bool opened = CTeachTool::Launch();
        harness.step();
        return opened;
    }

    vqtest::EngineHarness harness;
    vqtest::ScopedSourceResources resources;
    Desktop desktop;
    vqtest::RecordingShell shell;
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<CPlatformInterface> platformSlot{desktop};
    vqtest::ScopedService<vqShellServices> shellSlot{shell};
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
};

TEST_F(TeachToolLauncher, OnlyClosingTheMenuWithNoneOpenChangesNothing) {
    EXPECT_TRUE(launch("vqshell://teachtool?mode=2"));
    EXPECT_EQ(CTeachToolMenu::GetCurrent(), nullptr);
    EXPECT_TRUE(desktop.restarts.empty());
    EXPECT_TRUE(shell.uris.empty());
}

TEST_F(TeachToolLauncher, TheStatisticsToolOpensTheClassesLessonPage) {
    harness.view().setFrameSize(640, 400);
    EXPECT_TRUE(launch("x?tool_id=1&class_id=601"));
    EXPECT_EQ(shell.uris,
              std::vector<std::string>{"vqshell://vqapp?appid=1307&_reactParam=/home/{class_id:601}"});
    EXPECT_EQ(GetGlobalParam("classtool_classid"), GlobalParamInt(601));
    EXPECT_EQ(desktop.resizes, std::vector<std::string>{"770x460"});
    harness.view().setFrameSize(1280, 720);
    EXPECT_TRUE(launch("x?tool_id=1&class_id=601"));
    EXPECT_EQ(desktop.resizes.size(), 1u) << "a larger window is kept";
}

TEST_F(TeachToolLauncher, TheRedFlowersOpenOverTheRootAndAMissingToolOpensNothing) {
    Flowers flowers;
    vqtest::ScopedService<vqRedFlowerServices> flowersSlot{flowers};
    desktop.workArea = {1366, 768};
    cocos2d::CCDirector& director = harness.director();
    director.pushScene(cocos2d::CCScene::create());
    harness.step();
    EXPECT_TRUE(launch("x?tool_id=2"));
    EXPECT_EQ(director.getSceneStackCount(), 2) << "root and the flowers";
    EXPECT_EQ(desktop.resizes, std::vector<std::string>{"616x768"});
    EXPECT_FALSE(launch("x?tool_id=3")) << "no countdown is built";
    EXPECT_FALSE(launch("x?tool_id=9"));
    EXPECT_EQ(director.getSceneStackCount(), 2);
}

TEST_F(TeachToolLauncher, EachMenuLaunchReplacesTheMenuAndListensForLogoutOnce) {
    EXPECT_TRUE(launch(""));
    CTeachToolMenu* first = CTeachToolMenu::GetCurrent();
    ASSERT_NE(first, nullptr);
    int listeners = CGlobalEvent::ListenerCount();
    EXPECT_TRUE(launch("x?fromlobby=1"));
    EXPECT_NE(CTeachToolMenu::GetCurrent(), nullptr);
    EXPECT_EQ(CGlobalEvent::ListenerCount(), listeners) << "the old menu's listeners went with it";
    EXPECT_TRUE(desktop.restarts.empty()) << "fromlobby counts only without a menu";
    EXPECT_TRUE(launch("x?mode=2"));
    EXPECT_EQ(CTeachToolMenu::GetCurrent(), nullptr);
}

TEST_F(TeachToolLauncher, TheScreensStillTakeTouchesWhileTheMenuRuns) {
    EXPECT_TRUE(launch(""));
    ASSERT_NE(CTeachToolMenu::GetCurrent(), nullptr);
    harness.advance(3.0f);
    EXPECT_TRUE(harness.director().getTouchDispatcher()->isDispatchEvents())
        << "the launcher is no screen that switches touches off until it enters";
}

TEST_F(TeachToolLauncher, WithoutARunningMenuTheToolsStartInTheirOwnProcess) {
    EXPECT_FALSE(launch("x?fromlobby=1") && desktop.restarts.empty());
    CTeachTool::SetArguments({"--tt-start-test"});
    launch("x?fromlobby=1");
    ASSERT_EQ(desktop.restarts.size(), 2u);
    EXPECT_EQ(desktop.restarts[0], (std::vector<std::string>{"/nosingle", "launchtype=5&landscape=90"}));
    EXPECT_EQ(desktop.restarts[1],
              (std::vector<std::string>{"/nosingle", "launchtype=5&landscape=90", "--tt-start-test"}));
}

TEST_F(TeachToolLauncher, AClassTestGoesToTheMenuOfTheRunningProcess) {
    // The test holds the channel as another process's menu would, serving it on a thread of its own.
    os::SingleInstance::Claim other = os::SingleInstance::claim(os::UserFolders::runtimeDir(), "ttmsg");
    ASSERT_TRUE(other.owner);
    std::atomic<bool> done{false};
    std::vector<std::string> texts;
    std::thread menu([&] {
        while (!done) {
            other.owner->waitForRequest(std::chrono::milliseconds(20));
            other.owner->serve();
            for (std::string text = other.owner->takeCommandText(); !text.empty();
                 text = other.owner->takeCommandText())
                texts.push_back(text);
        }
    });
    bool opened = launch("x?fromlobby=1&start_test=1");
    done = true;
    menu.join();
    EXPECT_FALSE(opened);
    EXPECT_EQ(texts, std::vector<std::string>{"1224"});
    EXPECT_TRUE(desktop.restarts.empty());
}

TEST_F(TeachToolLauncher, TheRunningMenuOpensTheClassTestItIsHandedAndNothingElse) {
    EXPECT_TRUE(launch(""));
    auto hand = [&](const char* text) {
        std::atomic<bool> sent{false};
        os::SingleInstance::Delivery delivery = os::SingleInstance::Delivery::Failed;
        std::thread other([&] {
            os::SingleInstance::Request request;
            request.text = text;
            delivery = os::SingleInstance::send(os::UserFolders::runtimeDir(), "ttmsg", request,
                                                std::chrono::milliseconds(5000))
                           .delivery;
            sent = true;
        });
        harness.stepUntil([&] { return sent.load(); });
        other.join();
        return delivery;
    };
    EXPECT_EQ(hand("1224"), os::SingleInstance::Delivery::Taken);
    ASSERT_TRUE(harness.stepUntil([&] { return !tools.calls.empty(); }));
    EXPECT_EQ(tools.calls, std::vector<std::string>{"class test 0 from resources"});
    EXPECT_EQ(GetGlobalParam("from_resource"), nullptr) << "set only while the test opens";
    hand("1225");
    harness.advance(1);
    EXPECT_EQ(tools.calls.size(), 1u);
}

}  // namespace
