#include "engine/sdl/EventMapper.h"
#include "tests/engine/sdl/RecordingSink.h"

#include <gtest/gtest.h>

#include <cstring>

using engine::sdl::EventMapper;
using sdltest::RecordingSink;

namespace {

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, Uint32 buttons)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = buttons;
    return e;
}

SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event textEvent(Uint32 type, const char* text)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    else std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
    return e;
}

SDL_Event wheelEvent(int notches, Uint32 direction, int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

std::vector<std::string> run(const std::vector<SDL_Event>& events, bool editor = false, SDL_Keymod held = KMOD_NONE)
{
    RecordingSink sink;
    sink.editorAttached = editor;
    EventMapper mapper(100, [held] { return held; });
    for (const SDL_Event& e : events) mapper.handle(e, sink);
    return sink.lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(EventMapper, LeftButtonIsTouchZeroWithYFlipped)
{
    EXPECT_EQ(run({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30), motion(12, 40, SDL_BUTTON_LMASK),
                   mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 14, 50)}),
              (Lines{"began 10,70", "moved 12,60", "ended 14,50"}));
    // Moving without a press, a stray release and other buttons are not touches.
    EXPECT_EQ(run({motion(5, 5, 0), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1),
                   mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1)}),
              Lines{});
}

TEST(EventMapper, LosingFocusDuringAPressCancelsTheTouch)
{
    EXPECT_EQ(run({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30), motion(20, 30, SDL_BUTTON_LMASK),
                   windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 30)}),
              (Lines{"began 10,70", "moved 20,70", "cancelled 20,70"}));
    EXPECT_EQ(run({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}), Lines{});
}

TEST(EventMapper, KeysBecomeEditingCodesOnlyWithAnEditorAttached)
{
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        std::string withEditor;     // empty: nothing
        std::string withoutEditor;  // empty: nothing
    } cases[] = {
        {SDLK_RETURN, KMOD_NONE, "text \n", ""},
        {SDLK_TAB, KMOD_NONE, "text \t", ""},
        {SDLK_BACKSPACE, KMOD_NONE, "delete", ""},
        {SDLK_BACKSPACE, KMOD_LCTRL, "text \x7f", ""},
        {SDLK_b, KMOD_LCTRL, std::string("text \x04\x02"), ""},
        {SDLK_c, KMOD_RCTRL, std::string("text \x04\x03"), ""},
        {SDLK_v, KMOD_LCTRL, std::string("text \x04\x16"), ""},
        {SDLK_x, KMOD_LCTRL, std::string("text \x04\x18"), ""},
        {SDLK_v, KMOD_NONE, "", ""},  // a plain letter arrives as text input, not as a key
        {SDLK_END, KMOD_NONE, std::string("text \x04\x23"), "wheel -2 35 256 0"},
        {SDLK_HOME, KMOD_NONE, std::string("text \x04\x24"), "wheel -2 36 256 0"},
        {SDLK_LEFT, KMOD_LSHIFT, std::string("text \x04\x25"), "wheel -2 37 256 0"},
        {SDLK_UP, KMOD_NONE, std::string("text \x04\x26"), "wheel -2 38 256 0"},
        {SDLK_RIGHT, KMOD_NONE, std::string("text \x04\x27"), "wheel -2 39 256 0"},
        {SDLK_DOWN, KMOD_NONE, std::string("text \x04\x28"), "wheel -2 40 256 0"},
        {SDLK_INSERT, KMOD_NONE, std::string("text \x04\x2d"), ""},
        {SDLK_DELETE, KMOD_NONE, std::string("text \x04\x2e"), ""},
        {SDLK_PAGEUP, KMOD_NONE, "", "wheel -2 33 256 0"},
        {SDLK_PAGEDOWN, KMOD_NONE, "", "wheel -2 34 256 0"},
        {SDLK_ESCAPE, KMOD_NONE, "", "back"},
    };
    for (const Case& c : cases) {
        Lines withEditor = c.withEditor.empty() ? Lines{} : Lines{c.withEditor};
        Lines withoutEditor = c.withoutEditor.empty() ? Lines{} : Lines{c.withoutEditor};
        EXPECT_EQ(run({keyDown(c.key, c.mod)}, true), withEditor) << SDL_GetKeyName(c.key);
        EXPECT_EQ(run({keyDown(c.key, c.mod)}, false), withoutEditor) << SDL_GetKeyName(c.key);
    }
}

TEST(EventMapper, HeldEscapeSendsBackOnce)
{
    SDL_Event repeat = keyDown(SDLK_ESCAPE);
    repeat.key.repeat = 1;
    EXPECT_EQ(run({keyDown(SDLK_ESCAPE), repeat, repeat}), Lines{"back"});
}

TEST(EventMapper, TextAndCompositionReachOnlyAnAttachedEditor)
{
    std::vector<SDL_Event> events = {textEvent(SDL_TEXTEDITING, "zhong"), textEvent(SDL_TEXTINPUT, "中文"),
                                     textEvent(SDL_TEXTEDITING, ""),
                                     mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5)};
    EXPECT_EQ(run(events, true), (Lines{"compose zhong", "text 中文", "compose ", std::string("text \x04\x01")}));
    EXPECT_EQ(run(events, false), Lines{});
}

TEST(EventMapper, WheelGivesNotchesOf120WithMouseKeyFlags)
{
    EXPECT_EQ(run({wheelEvent(1, SDL_MOUSEWHEEL_NORMAL, 30, 40), wheelEvent(-2, SDL_MOUSEWHEEL_NORMAL, 1, 2)}),
              (Lines{"wheel 0 120 30 40", "wheel 0 -240 1 2"}));
    EXPECT_EQ(run({wheelEvent(1, SDL_MOUSEWHEEL_FLIPPED, 30, 40)}, false, KMOD_LCTRL), Lines{"wheel 8 -120 30 40"});
    EXPECT_EQ(run({wheelEvent(1, SDL_MOUSEWHEEL_NORMAL, 0, 0)}, false, SDL_Keymod(KMOD_LSHIFT | KMOD_RCTRL)),
              Lines{"wheel 12 120 0 0"});
    EXPECT_EQ(run({wheelEvent(0, SDL_MOUSEWHEEL_NORMAL, 0, 0)}), Lines{});  // sideways only
}

TEST(EventMapper, WindowEventsBecomeSizeBackgroundForegroundAndClose)
{
    // After a resize, touches flip y with the new height.
    EXPECT_EQ(run({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 200),
                   mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30)}),
              (Lines{"size 300x200", "began 10,170"}));
    EXPECT_EQ(run({windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                   windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_RESTORED)}),
              (Lines{"background", "foreground"}));

    RecordingSink sink;
    EventMapper mapper(100);
    sink.allowClose = false;
    EXPECT_FALSE(mapper.handle(windowEvent(SDL_WINDOWEVENT_CLOSE), sink));
    sink.allowClose = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(mapper.handle(quit, sink));
    EXPECT_EQ(sink.lines, (Lines{"close?", "close?"}));
}
