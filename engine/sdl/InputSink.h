#pragma once

#include "engine/core/CCEGLView.h"

#include <string>

namespace engine::sdl {

// Where the window's input goes, in the terms of the engine view's input entry points (the ones
// tests inject through). ViewInput forwards to the view; tests record.
class InputSink {
public:
    virtual ~InputSink() = default;

    // Touch id 0 (the mouse), in window pixels from the top left; the engine flips y.
    virtual void touchBegan(int x, int y) = 0;
    virtual void touchMoved(int x, int y) = 0;
    virtual void touchEnded(int x, int y) = 0;
    virtual void touchCancelled(int x, int y) = 0;
    // The mouse moved with no button held, in window pixels from the top left.
    virtual void hover(int x, int y) = 0;

    // A key that is not text: the view turns it into the back key, an editing code for the attached
    // text field or a key notice. True when something took it.
    virtual bool key(cocos2d::CCEGLView::Key key) = 0;
    // Typed text for the attached text field.
    virtual void textInput(const std::string& utf8) = 0;
    // The IME's text being composed (empty when composition ended).
    virtual void composition(const std::string& utf8) = 0;

    // A wheel turn: modifiers as the wheel handler's bits (Shift 4, Ctrl 8), 120 per notch (positive
    // away from the user), the window point from the top left.
    virtual void wheel(int modifiers, int delta, int x, int y) = 0;
    // The drawable surface changed size, in pixels.
    virtual void resized(int width, int height) = 0;
    virtual void minimized(bool minimized) = 0;
    // The user asked to close the window; true lets it close.
    virtual bool closeRequested() = 0;
};

}  // namespace engine::sdl
