#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "tests/ui/UiTestScene.h"

#include <cstdlib>
#include <string>

// A screen test on the program's own layouts and pictures (res/ of the sources); the screens a test
// pushed are popped at its end.
class ProgramScreenTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    void TearDown() override {
        while (harness.director().getSceneStackCount() > 1)
            harness.director().popScene();
        harness.step();
        UiSceneTest::TearDown();
    }
};
