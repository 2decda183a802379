#pragma once

#include "engine/core/CCEGLView.h"
#include "engine/sdl/InputSink.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>

#include <functional>
#include <optional>

namespace engine::sdl {

// Turns SDL events into engine input: the left button is touch 0, moving with no button held is hover,
// the right button the context-menu key, non-text keys the view's keys, and window events resize, minimise
// and close requests. Remembers a press in progress (so losing focus cancels it) and whether the window is
// minimised.
class EventMapper {
public:
    // Tells which modifier keys are held (SDL's keyboard state unless a test gives its own).
    using ModifierQuery = std::function<SDL_Keymod()>;
    explicit EventMapper(ModifierQuery modifiers = SDL_GetModState) : m_modifiers(std::move(modifiers)) {}

    // Returns true when the window should close.
    bool handle(const SDL_Event& event, InputSink& sink);
    bool isPressed() const { return m_pressed; }

    // The wheel handler's modifier bits (Shift 4, Ctrl 8) for SDL's modifier state.
    static int wheelModifiers(SDL_Keymod held);
    // The view's key for an SDL key with its modifiers, if it is one the program uses.
    static std::optional<cocos2d::CCEGLView::Key> viewKey(SDL_Keycode key, Uint16 modifiers);

private:
    void wheel(const SDL_MouseWheelEvent& wheel, InputSink& sink);
    void mouseButton(const SDL_MouseButtonEvent& button, InputSink& sink);
    void key(const SDL_KeyboardEvent& key, InputSink& sink);
    bool window(const SDL_WindowEvent& event, InputSink& sink);

    ModifierQuery m_modifiers;
    bool m_pressed = false;
    bool m_minimised = false;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_wheelRest = 0;  // wheel turned but not yet delivered, in the handler's units
};

}  // namespace engine::sdl
