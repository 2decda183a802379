#include "app/public/vqClassLogServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/menu/CTeachToolRootScene.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/CVideoScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ActionLog : vqClassLogServices {
    bool AddActionLog(int64_t, int classId, int type, int, const char*) override {
        actions.push_back(std::to_string(type) + "@" + std::to_string(classId));
        return true;
    }
    void EndLessonStats() override { ++lessonsEnded; }
    void BeginLessonStats(int userId, int classId, const std::string&, vqJson*) override {
        lessonsBegun.push_back(std::to_string(userId) + "@" + std::to_string(classId));
    }
    std::vector<std::string> lessonsBegun;
    bool StartLessonStatsUpload() override { return uploading; }
    std::vector<std::string> actions;
    int lessonsEnded = 0;
    bool uploading = false;
};

// The menu without bars (no display) over a root screen, with class 500.
class TeachToolCommands : public ::testing::Test {
protected:
    TeachToolCommands() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        menu->GetDrawInfo().m_nClassId = 500;
    }
    ~TeachToolCommands() override {
        menu->Close();
        menu->release();
    }
    void push(cocos2d::CCScene* scene) {
        harness.director().pushScene(scene);
        harness.step();
    }
    cocos2d::CCScene* videoScreen() {
        CEasyScene* video = CEasyScene::create();
        video->pageAppId = CVideoScene::kPageId;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(video);
        return scene;
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingPlatform platform;
    vqtest::RecordingShell shell;
    ActionLog log;
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    vqtest::ScopedService<vqShellServices> shellSlot{shell};
    vqtest::ScopedService<vqClassLogServices> logSlot{log};
    CTeachToolMenu* menu = new CTeachToolMenu();
};

std::vector<std::string> ToolStart(int tool) {
    return {"/nosingle",
            "launchtype=4&param=vqshell://vqapp?appid=1171&tool_id=" + std::to_string(tool) + "&class_id=500",
            "--enable-content-menu"};
}

// Each plain command's result, its class-log record and what it starts.
TEST_F(TeachToolCommands, PlainCommandsAnswerAndLogAsTheirTableSays) {
    const struct Case {
        int id;
        bool result;
        bool logged;
        std::vector<std::string> restart;  // empty: none
    } cases[] = {
        {1010, true, false, {}},          {4003, true, false, {}},          {5015, true, false, {}},
        {1011, true, false, {}},          {4101, true, false, {}},          {4002, true, true, {}},
        {5006, false, true, {}},          {4000, true, true, ToolStart(1)}, {4001, true, true, ToolStart(2)},
        {5000, true, true, ToolStart(3)}, {4242, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        log.actions.clear();
        platform.restarts.clear();
        EXPECT_EQ(menu->DoCommand(c.id), c.result);
        EXPECT_EQ(log.actions, c.logged ? std::vector<std::string>{std::to_string(c.id) + "@500"}
                                        : std::vector<std::string>{});
        EXPECT_EQ(platform.restarts, c.restart.empty() ? std::vector<std::vector<std::string>>{}
                                                       : std::vector<std::vector<std::string>>{c.restart});
    }
}

// A switch over other screens brings the window forward; 2009 goes back to the root screen.
TEST_F(TeachToolCommands, SwitchesBringTheWindowAndCloseGoesToTheRoot) {
    EXPECT_TRUE(menu->DoCommand(1010));
    EXPECT_EQ(platform.broughtToFront, 0) << "nothing over the root screen";
    push(cocos2d::CCScene::create());
    push(cocos2d::CCScene::create());
    EXPECT_TRUE(menu->DoCommand(5009));
    EXPECT_EQ(platform.broughtToFront, 1);
    EXPECT_TRUE(menu->DoCommand(2009));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == 1; }));
}

// Over a full-screen video every command but the pad code is refused, unlogged and unstarted.
TEST_F(TeachToolCommands, AFullScreenVideoRefusesAllButThePadCode) {
    push(videoScreen());
    push(cocos2d::CCScene::create());
    for (int id : {4000, 4002, 1010, 2009, 3103}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(menu->DoCommand(id));
    }
    EXPECT_TRUE(log.actions.empty());
    EXPECT_TRUE(platform.restarts.empty());
    EXPECT_EQ(harness.director().getSceneStackCount(), 3);
    EXPECT_TRUE(menu->DoCommand(1011));
}

// A change of user ends the lesson's statistics and waits while they are still being sent.
TEST_F(TeachToolCommands, AChangeOfUserWaitsForTheLessonStatistics) {
    log.uploading = true;
    EXPECT_TRUE(menu->DoCommand(4100));
    EXPECT_EQ(log.lessonsEnded, 1);
    EXPECT_EQ(platform.broughtToFront, 0) << "no sign-in yet";
    EXPECT_TRUE(log.actions.empty());
}

// The lesson statistics begin for the class, unlogged.
TEST_F(TeachToolCommands, TheLessonStatisticsBeginForTheClass) {
    EXPECT_TRUE(menu->DoCommand(1012));
    EXPECT_EQ(log.lessonsBegun, (std::vector<std::string>{"0@500"}));
    EXPECT_TRUE(log.actions.empty());
}

// The class list opens once until the root screen is entered again.
TEST_F(TeachToolCommands, TheClassListOpensOncePerEntry) {
    const std::string classList = "vqshell://vqapp?appid=1311&_reactParam=/?classid=500";
    EXPECT_TRUE(menu->DoCommand(5011));
    EXPECT_TRUE(menu->DoCommand(5011));
    EXPECT_EQ(shell.uris, (std::vector<std::string>{classList}));
    menu->OnMenuEvent(CTeachToolRootScene::kEntered, nullptr, nullptr, nullptr);
    EXPECT_TRUE(menu->DoCommand(5011));
    EXPECT_EQ(shell.uris, (std::vector<std::string>{classList, classList}));
}

}  // namespace
