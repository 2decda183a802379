/*
 * Translates one SDL event at a time into calls on the sink passed with it. A switch on the event
 * type either calls the sink directly or hands over to a helper for buttons, wheel, keys or window
 * changes. The result is true only when the sink agrees to a close request. Press state, last
 * pointer position, wheel remainder and minimised flag persist between calls, so events must
 * arrive in order.
 */
#include "engine/sdl/EventMapper.h"

#include "engine/core/CCEGLView.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

bool EventMapper::handle(const SDL_Event& event, InputSink& sink)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button, sink);
        return false;
    case SDL_MOUSEMOTION:
        // A drag needs both a press reported earlier and the left button still held. With no press
        // but some button down, as after a cancelled touch or during a right-button drag, the
        // motion is dropped.
        if (m_pressed && (event.motion.state & SDL_BUTTON_LMASK)) {
            m_lastX = event.motion.x;
            m_lastY = event.motion.y;
            sink.touchMoved(m_lastX, m_lastY);
        } else if (!m_pressed && event.motion.state == 0) {
            sink.hover(event.motion.x, event.motion.y);
        }
        return false;
    case SDL_MOUSEWHEEL:
        wheel(event.wheel, sink);
        return false;
    case SDL_KEYDOWN:
        key(event.key, sink);
        return false;
    // Text input is on only while a text field has the keyboard.
    case SDL_TEXTINPUT:
        sink.textInput(event.text.text);
        return false;
    case SDL_TEXTEDITING:
        sink.composition(event.edit.text);
        return false;
    case SDL_WINDOWEVENT:
        return window(event.window, sink);
    case SDL_QUIT:
        return sink.closeRequested();
    default:
        return false;
    }
}

int EventMapper::wheelModifiers(SDL_Keymod held)
{
    // The masks cover the left and right keys alike; Shift and Ctrl together give 4 | 8 = 12.
    return ((held & KMOD_SHIFT) ? cocos2d::CCEGLView::kModifierShift : 0) |
           ((held & KMOD_CTRL) ? cocos2d::CCEGLView::kModifierControl : 0);
}

// A touchpad reports fractions of a notch; they add up until a whole notch is reached, and a turn the
// other way starts afresh so that it answers at once. Counted in the handler's units, so that tenths of a
// notch add up exactly.
void EventMapper::wheel(const SDL_MouseWheelEvent& wheel, InputSink& sink)
{
    constexpr int kNotch = cocos2d::CCEGLView::kWheelNotch;
    // No hand turns a wheel further than this in one event; the bound keeps the sum from overflowing.
    constexpr float kMostNotches = 1000;
    float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    // Clamping would let a NaN through, and rounding it to an integer has no defined value.
    if (!std::isfinite(notches))
        return;
    notches = std::clamp(notches, -kMostNotches, kMostNotches);
    int delta = static_cast<int>(std::lround(notches * kNotch));
    // With 96 units waiting, a turn of -12 leaves -12, not 84.
    if ((delta > 0 && m_wheelRest < 0) || (delta < 0 && m_wheelRest > 0))
        m_wheelRest = 0;
    m_wheelRest += delta;
    // Three turns of 0.4 notch at 120 units add 48 each: 48 and 96 deliver nothing, 144 delivers
    // 120 and keeps 24. Division truncates towards zero, so -144 likewise delivers -120 and keeps
    // -24.
    int whole = m_wheelRest / kNotch;
    if (whole == 0)
        return;
    m_wheelRest -= whole * kNotch;
    sink.wheel(wheelModifiers(m_modifiers()), whole * kNotch, wheel.mouseX, wheel.mouseY);
}

void EventMapper::mouseButton(const SDL_MouseButtonEvent& button, InputSink& sink)
{
    if (button.button == SDL_BUTTON_LEFT) {
        if (button.type == SDL_MOUSEBUTTONDOWN && !m_pressed) {
            m_pressed = true;
            // Stored at the press too, so that a cancel before any motion reports the right point.
            m_lastX = button.x;
            m_lastY = button.y;
            sink.touchBegan(button.x, button.y);
        } else if (button.type == SDL_MOUSEBUTTONUP && m_pressed) {
            // A release with no press on record is ignored, so a touch already cancelled is not
            // ended as well.
            m_pressed = false;
            sink.touchEnded(button.x, button.y);
        }
    } else if (button.button == SDL_BUTTON_RIGHT && button.type == SDL_MOUSEBUTTONUP) {
        sink.key(cocos2d::CCEGLView::Key::ContextMenu);
    }
}

void EventMapper::key(const SDL_KeyboardEvent& key, InputSink& sink)
{
    // A held Escape would otherwise close one screen after another.
    if (key.keysym.sym == SDLK_ESCAPE && key.repeat) return;
    if (auto viewKey = EventMapper::viewKey(key.keysym.sym, key.keysym.mod)) sink.key(*viewKey);
}

std::optional<cocos2d::CCEGLView::Key> EventMapper::viewKey(SDL_Keycode key, Uint16 modifiers)
{
    using Key = cocos2d::CCEGLView::Key;
    // Ctrl combinations not listed here fall through to the plain table: Ctrl+Left is still Left,
    // while Ctrl+Z yields nothing.
    if (modifiers & KMOD_CTRL) {
        switch (key) {
        case SDLK_BACKSPACE: return Key::DeleteToStart;
        case SDLK_a: return Key::SelectAll;
        case SDLK_b: return Key::Bold;
        case SDLK_c: return Key::Copy;
        case SDLK_v: return Key::Paste;
        case SDLK_x: return Key::Cut;
        default: break;
        }
    }
    switch (key) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_END: return Key::End;
    case SDLK_HOME: return Key::Home;
    case SDLK_LEFT: return Key::Left;
    case SDLK_UP: return Key::Up;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_DOWN: return Key::Down;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    default: return std::nullopt;
    }
}

bool EventMapper::window(const SDL_WindowEvent& event, InputSink& sink)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        sink.resized(event.data1, event.data2);
        return false;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag lets only real changes through: SDL also sends RESTORED when a maximised window
        // returns to normal size, which must not be reported as leaving the minimised state.
        if (!m_minimised) {
            m_minimised = true;
            sink.minimized(true);
        }
        return false;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (m_minimised) {
            m_minimised = false;
            sink.minimized(false);
        }
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button's release will go to another window: end the touch now.
        if (m_pressed) {
            // Cleared so that a late release or further dragging does not reach the sink for a
            // cancelled touch.
            m_pressed = false;
            sink.touchCancelled(m_lastX, m_lastY);
        }
        return false;
    case SDL_WINDOWEVENT_CLOSE:
        return sink.closeRequested();
    default:
        return false;
    }
}

}  // namespace engine::sdl
