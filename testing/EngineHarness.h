#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCGeometry.h"
#include "testing/TempHome.h"

#include <string>

namespace cocos2d {
class CCEGLView;
class CCNode;
}  // namespace cocos2d

namespace testing {

// The engine without a display, for tests: a headless view of a chosen size and DPI, frames stepped
// by hand with a fixed dt, and a fresh temporary home. Each harness starts from a fresh director
// and tears it down (scenes exit, the pool drains) when destroyed.
class EngineHarness {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit EngineHarness(cocos2d::CCSize frameSize = cocos2d::CCSize(1080, 1920), float dpi = 96);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    cocos2d::CCDirector& director() { return *cocos2d::CCDirector::sharedDirector(); }
    cocos2d::CCEGLView& view();
    TempHome& home() { return home_; }

    // One frame of dt seconds.
    void step(float dt = kFrame);
    void steps(int frames, float dt = kFrame);
    // Frames of dt until `seconds` have passed.
    void advance(float seconds, float dt = kFrame);

    // One line per node, indented by depth: class, name or tag, world rectangle, visible, z.
    std::string dumpTree(cocos2d::CCNode* root = nullptr);

private:
    TempHome home_;
};

}  // namespace testing
