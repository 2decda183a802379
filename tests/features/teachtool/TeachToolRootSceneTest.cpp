/*
 * Drives one teaching tool root scene through a real director: shown, covered twice, uncovered
 * twice, then replaced. Its handler appends each reported id to a list, so the checks cover both
 * the order and the number of reports: 10000 on becoming visible, 10001 on being covered or left,
 * 10002 at its end.
 */
#include "features/teachtool/menu/CTeachToolRootScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SceneEvents : public cocos2d::CCObject {
public:
    bool OnRootEvent(int id, void*, void*, void*) {
        events.push_back(id);
        return true;
    }
    std::vector<int> events;
};

// The root scene tells every time it becomes the visible screen, including after screens pushed over it
// are popped, when it is covered, and when it goes.
TEST(TeachToolRootScene, ReportsEveryEntryCoverAndItsEnd) {
    vqtest::ScopedSourceResources resources;
    vqtest::EngineHarness harness;
    cocos2d::CCDirector& director = harness.director();
    director.runWithScene(cocos2d::CCScene::create());
    harness.step();
    SceneEvents log;
    {
        CTeachToolRootScene* root = CTeachToolRootScene::create();
        ASSERT_NE(root, nullptr);
        root->SetHandler(&log, event_selector(SceneEvents::OnRootEvent), nullptr);
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        holder->addChild(root);
        director.replaceScene(holder);
    }
    ASSERT_TRUE(harness.stepUntil([&] { return log.events.size() == 1; }));
    // A round adds 10001 for the push and 10000 for the pop, so two rounds after the first 10000
    // make five events.
    for (int round = 0; round < 2; ++round) {
        director.pushScene(cocos2d::CCScene::create());
        harness.step();
        director.popScene();
        harness.step();
    }
    EXPECT_EQ(log.events, (std::vector<int>{10000, 10001, 10000, 10001, 10000}));
    director.replaceScene(cocos2d::CCScene::create());
    // back() needs a non-empty list; the ASSERT_TRUE above guarantees that, and nothing clears the
    // list afterwards.
    EXPECT_TRUE(harness.stepUntil([&] { return log.events.back() == 10002; }));
    EXPECT_EQ(log.events, (std::vector<int>{10000, 10001, 10000, 10001, 10000, 10001, 10002}));
}

}  // namespace
