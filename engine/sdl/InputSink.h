#pragma once

#include "engine/core/CCGeometry.h"

#include <string>

namespace engine::sdl {

// Where the window's input goes, already in the engine's terms. The program connects it to the
// touch, keypad and IME dispatchers, the wheel handler and the application; tests record it.
class InputSink {
public:
    virtual ~InputSink() = default;

    // Touch id 0 (the mouse) in engine coordinates, y up.
    virtual void touchBegan(const cocos2d::CCPoint& location) = 0;
    virtual void touchMoved(const cocos2d::CCPoint& location) = 0;
    virtual void touchEnded(const cocos2d::CCPoint& location) = 0;
    virtual void touchCancelled(const cocos2d::CCPoint& location) = 0;

    // The keypad back key.
    virtual void backKey() = 0;
    // Whether a text editor is attached to the IME now: keys become editing codes only then.
    virtual bool isEditorAttached() = 0;
    // Typed text, and the editing keys as text: "\n", "\t", "\x7f" (delete to the start) and
    // "\x04" followed by one code byte (1 context menu, 2 bold, 3 copy, 22 paste, 24 cut, 35 End,
    // 36 Home, 37-40 Left, Up, Right, Down, 45 Insert, 46 Delete).
    virtual void insertText(const std::string& utf8) = 0;
    // The IME's text being composed (empty when composition ended).
    virtual void setCompositionText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;

    // The view's wheel handler. A wheel turn: modifiers are the Windows mouse-key flags (Shift 4,
    // Ctrl 8), delta is 120 per notch (positive away from the user), (x, y) the window point with y
    // down. A key notice (page and arrow keys with no editor attached): modifiers -2, delta the
    // Windows virtual-key code (33 PageUp, 34 PageDown, 35 End, 36 Home, 37-40 arrows), x the
    // key-down message 256, y 0.
    virtual void wheel(int modifiers, int delta, int x, int y) = 0;

    // The drawable surface changed size, in pixels.
    virtual void surfaceSizeChanged(int width, int height) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // The user asked to close the window; true lets it close.
    virtual bool closeRequested() = 0;
};

}  // namespace engine::sdl
