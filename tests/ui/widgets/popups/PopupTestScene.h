/*
 * Provides the running scene, touch input and event recorder shared by the pop-up tests. The
 * constructor starts the scene with a touch-counting layer at the bottom, SetUp() creates the
 * recorder, and Tap() sends a touch and lets time pass until its effects are done.
 */
#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "tests/ui/UiTestClock.h"
#include "ui/layers/CTouchLayerColor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace popupstest {

// Records the ids and parameters of the events it hears.
class Events : public cocos2d::CCObject {
public:
    virtual bool OnEvent(int id, void* p1, void* p2, void*) {
        ids.push_back(id);
        firsts.push_back(p1);
        seconds.push_back(p2);
        // The sender sees this value as the handler's answer, so a test can play a refusing owner
        // by clearing the flag.
        return handled;
    }
    std::vector<int> ids;
    std::vector<void*> firsts;
    std::vector<void*> seconds;
    bool handled = true;
};

// Counts the touches that reach the screen below a pop-up.
class ScreenBelow : public CTouchLayerColor {
public:
    CREATE_FUNC(ScreenBelow);
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// A 1080 x 1920 running scene with the program's pictures, a recording screen below, and the screens' clock.
class PopupScene : public ::testing::Test {
protected:
    PopupScene() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source ? source : ".") + "/res/");
        scene = cocos2d::CCScene::create();
        below = ScreenBelow::create();
        below->setContentSize(scene->getContentSize());
        below->EnsureTouchPriority(0);
        scene->addChild(below);
        harness.director().runWithScene(scene);
        harness.step();
    }
    // Called here and not in the constructor, where a virtual call would not reach the override of
    // a derived fixture.
    void SetUp() override { events = MakeEvents(); }
    ~PopupScene() override {
        CC_SAFE_RELEASE(events);
        vqtest::EngineHarness::purgeFileUtils();
    }

    virtual Events* MakeEvents() { return new Events(); }

    void Tap(cocos2d::CCPoint point) {
        harness.tap(point);
        // Both clocks move by the same 0.4 s, so code that reads the time agrees with the frames
        // that have run.
        clock.advance(400);
        harness.advance(0.4f);
    }

    UiTestClock clock;
    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = nullptr;
    ScreenBelow* below = nullptr;
    Events* events = nullptr;
};

}  // namespace popupstest
