#pragma once

#include "engine/sdl/InputSink.h"

namespace engine::sdl {

// Hands the window's input to the engine view's input entry points, the same ones the test harness
// injects through, so a person's mouse and keyboard reach the screens exactly as tests do.
class ViewInput : public InputSink {
public:
    explicit ViewInput(cocos2d::CCEGLView& view) : m_view(view) {}

    void touchBegan(int x, int y) override;
    void touchMoved(int x, int y) override;
    void touchEnded(int x, int y) override;
    void touchCancelled(int x, int y) override;
    void hover(int x, int y) override;
    bool key(cocos2d::CCEGLView::Key key) override;
    void textInput(const std::string& utf8) override;
    void composition(const std::string& utf8) override;
    void wheel(int modifiers, int delta, int x, int y) override;
    void resized(int width, int height) override;
    void minimized(bool minimized) override;
    bool closeRequested() override;

private:
    cocos2d::CCEGLView& m_view;
};

}  // namespace engine::sdl
