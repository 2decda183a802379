#pragma once

// The headless engine with the shipped layouts, for benchmarks that build real screens.

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"

namespace bench {

struct EngineStage {
    vqtest::EngineHarness harness;

    EngineStage() {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    void push(cocos2d::CCScene* scene) {
        harness.director().pushScene(scene);
        harness.step();
    }
    // What the end of a frame does: frees what was left to the autorelease pool, so that a round starts
    // on a drained pool as a user's action does.
    static void endFrame() { cocos2d::CCPoolManager::sharedPoolManager()->pop(); }
    // Pops the screens and frees what they left to the autorelease pool.
    void pop(int count = 1) {
        for (int i = 0; i < count; ++i)
            harness.director().popScene();
        harness.step();
        endFrame();
    }
};

}  // namespace bench
