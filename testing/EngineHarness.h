#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCGeometry.h"
#include "testing/TempHome.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCEGLView;
class CCNode;
}  // namespace cocos2d

namespace vqtest {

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
    // Frames until the condition holds (for work that other threads hand to the UI thread), giving up
    // after thirty seconds of wall time (a loaded build machine runs workers slowly); answers whether it held.
    bool stepUntil(const std::function<bool()>& condition);
    // Whether the loop may rest once what workers already handed to the UI thread has run: frames that pass
    // no time take it, so nothing that counts time moves meanwhile.
    bool mayRest(int frames = 20);

    // Input, in engine coordinates (origin bottom-left, y up), delivered at once.
    void touchBegin(cocos2d::CCPoint point, int id = 0);
    void touchMove(cocos2d::CCPoint point, int id = 0);
    void touchEnd(cocos2d::CCPoint point, int id = 0);
    void touchCancel(cocos2d::CCPoint point, int id = 0);
    // Begin and end at the same point.
    void tap(cocos2d::CCPoint point, int id = 0);
    // Escape: the back key unless a text field is attached. True when it went to the screens.
    bool backKey();
    void typeText(const char* utf8);
    void compose(const char* utf8);
    void deleteBackward();
    // An editing key (0x04 + code) with the given modifier bits held.
    void editCode(int code, int modifiers = 0);
    // Wheel notches (negative: towards the user) over a point; true when a handler consumed it.
    bool wheel(int notches, cocos2d::CCPoint point, int modifiers = 0);
    // The window changes size; like the program, the design size follows the frame.
    void resize(int width, int height);
    // Drops the shared file utilities once the texture loader, which reads through them, has stopped.
    static void purgeFileUtils();

    // One line per node, indented by depth: class, name or tag, world rectangle, visible, z.
    std::string dumpTree(cocos2d::CCNode* root = nullptr);

private:
    TempHome home_;
};

}  // namespace vqtest
