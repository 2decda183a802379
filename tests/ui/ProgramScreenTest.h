#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCTextureCache.h"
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
        // Thumbnails load on the texture cache's worker, which reads through the file layer: it stops
        // before the file layer goes.
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        UiSceneTest::TearDown();
    }
};
