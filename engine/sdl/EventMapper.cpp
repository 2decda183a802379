#include "engine/sdl/EventMapper.h"

namespace engine::sdl {

namespace {

constexpr char kImeCode = 0x04;
constexpr int kKeyDownMessage = 256;
constexpr int kKeyNotice = -2;
constexpr int kWheelNotch = 120;
constexpr int kMouseKeyShift = 4;
constexpr int kMouseKeyControl = 8;

std::string imeCode(int code) { return std::string{kImeCode, static_cast<char>(code)}; }

}  // namespace

cocos2d::CCPoint EventMapper::toEngine(int x, int y) const
{
    return cocos2d::CCPoint(static_cast<float>(x), static_cast<float>(m_height - y));
}

bool EventMapper::handle(const SDL_Event& event, InputSink& sink)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button, sink);
        return false;
    case SDL_MOUSEMOTION:
        if (m_pressed && (event.motion.state & SDL_BUTTON_LMASK)) {
            m_last = toEngine(event.motion.x, event.motion.y);
            sink.touchMoved(m_last);
        }
        return false;
    case SDL_MOUSEWHEEL: {
        SDL_Keymod mod = m_modifiers();
        int modifiers = ((mod & KMOD_SHIFT) ? kMouseKeyShift : 0) | ((mod & KMOD_CTRL) ? kMouseKeyControl : 0);
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches != 0) sink.wheel(modifiers, notches * kWheelNotch, event.wheel.mouseX, event.wheel.mouseY);
        return false;
    }
    case SDL_KEYDOWN:
        key(event.key, sink);
        return false;
    case SDL_TEXTINPUT:
        if (sink.isEditorAttached()) sink.insertText(event.text.text);
        return false;
    case SDL_TEXTEDITING:
        if (sink.isEditorAttached()) sink.setCompositionText(event.edit.text);
        return false;
    case SDL_WINDOWEVENT:
        return window(event.window, sink);
    case SDL_QUIT:
        return sink.closeRequested();
    default:
        return false;
    }
}

void EventMapper::mouseButton(const SDL_MouseButtonEvent& button, InputSink& sink)
{
    cocos2d::CCPoint at = toEngine(button.x, button.y);
    if (button.button == SDL_BUTTON_LEFT) {
        if (button.type == SDL_MOUSEBUTTONDOWN && !m_pressed) {
            m_pressed = true;
            m_last = at;
            sink.touchBegan(at);
        } else if (button.type == SDL_MOUSEBUTTONUP && m_pressed) {
            m_pressed = false;
            sink.touchEnded(at);
        }
    } else if (button.button == SDL_BUTTON_RIGHT && button.type == SDL_MOUSEBUTTONUP && sink.isEditorAttached()) {
        sink.insertText(imeCode(1));
    }
}

void EventMapper::key(const SDL_KeyboardEvent& key, InputSink& sink)
{
    SDL_Keycode code = key.keysym.sym;
    if (sink.isEditorAttached()) {
        bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
        if (code == SDLK_BACKSPACE && !ctrl) {
            sink.deleteBackward();
        } else if (auto text = editingText(code, key.keysym.mod)) {
            sink.insertText(*text);
        }
        return;
    }
    if (code == SDLK_ESCAPE) {
        if (!key.repeat) sink.backKey();
    } else if (auto virtualKey = scrollKeyCode(code)) {
        sink.wheel(kKeyNotice, *virtualKey, kKeyDownMessage, 0);
    }
}

std::optional<std::string> EventMapper::editingText(SDL_Keycode key, Uint16 modifiers)
{
    bool ctrl = (modifiers & KMOD_CTRL) != 0;
    if (ctrl) {
        switch (key) {
        case SDLK_BACKSPACE: return std::string("\x7f");
        case SDLK_b: return imeCode(2);
        case SDLK_c: return imeCode(3);
        case SDLK_v: return imeCode(22);
        case SDLK_x: return imeCode(24);
        default: break;
        }
    }
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::string("\n");
    case SDLK_TAB: return std::string("\t");
    case SDLK_END: return imeCode(35);
    case SDLK_HOME: return imeCode(36);
    case SDLK_LEFT: return imeCode(37);
    case SDLK_UP: return imeCode(38);
    case SDLK_RIGHT: return imeCode(39);
    case SDLK_DOWN: return imeCode(40);
    case SDLK_INSERT: return imeCode(45);
    case SDLK_DELETE: return imeCode(46);
    default: return std::nullopt;
    }
}

std::optional<int> EventMapper::scrollKeyCode(SDL_Keycode key)
{
    switch (key) {
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    default: return std::nullopt;
    }
}

bool EventMapper::window(const SDL_WindowEvent& event, InputSink& sink)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        m_height = event.data2;
        sink.surfaceSizeChanged(event.data1, event.data2);
        return false;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!m_minimised) {
            m_minimised = true;
            sink.enterBackground();
        }
        return false;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (m_minimised) {
            m_minimised = false;
            sink.enterForeground();
        }
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button's release will go elsewhere: end the touch now.
        if (m_pressed) {
            m_pressed = false;
            sink.touchCancelled(m_last);
        }
        return false;
    case SDL_WINDOWEVENT_CLOSE:
        return sink.closeRequested();
    default:
        return false;
    }
}

}  // namespace engine::sdl
