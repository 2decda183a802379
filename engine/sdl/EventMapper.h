#pragma once

#include "engine/sdl/InputSink.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>

#include <functional>
#include <optional>
#include <string>

namespace engine::sdl {

// Turns SDL events into engine input: the left button is touch 0, keys become back, editing codes
// or key notices depending on whether an editor is attached, and window events become size,
// background, foreground and close requests. Keeps what it needs between events (a press in
// progress, the window height for flipping y, the minimised state).
class EventMapper {
public:
    // `modifiers` tells which modifier keys are held (SDL's keyboard state unless a test gives its own).
    using ModifierQuery = std::function<SDL_Keymod()>;
    explicit EventMapper(int windowHeight, ModifierQuery modifiers = SDL_GetModState)
        : m_height(windowHeight), m_modifiers(std::move(modifiers))
    {
    }

    // Returns true when the window should close.
    bool handle(const SDL_Event& event, InputSink& sink);

    bool isPressed() const { return m_pressed; }
    void setWindowHeight(int height) { m_height = height; }

    // The editing text for a key with an editor attached ("\n", "\x04" + code, ...), if it has one.
    static std::optional<std::string> editingText(SDL_Keycode key, Uint16 modifiers);
    // The Windows virtual-key code of a key that scrolls views with no editor attached.
    static std::optional<int> scrollKeyCode(SDL_Keycode key);

private:
    cocos2d::CCPoint toEngine(int x, int y) const;
    void mouseButton(const SDL_MouseButtonEvent& button, InputSink& sink);
    void key(const SDL_KeyboardEvent& key, InputSink& sink);
    bool window(const SDL_WindowEvent& event, InputSink& sink);

    int m_height;
    ModifierQuery m_modifiers;
    bool m_pressed = false;
    bool m_minimised = false;
    cocos2d::CCPoint m_last;
};

}  // namespace engine::sdl
