/*
 * Feeds hand-made SDL events through an EventMapper and compares the lines a RecordingSink writes
 * with the expected ones. The mapper turns raw events into touches, hover, keys, text, wheel steps
 * and window notices, and it remembers things between events: whether a press is under way, what
 * part of a wheel notch is left over, whether the window is minimised. Order within a list of
 * events therefore matters, and most checks send a whole sequence through one mapper.
 */
#include "engine/sdl/EventMapper.h"
#include "tests/engine/sdl/RecordingSink.h"
#include "tests/engine/sdl/SdlEvents.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using engine::sdl::EventMapper;
using sdltest::RecordingSink;
using namespace sdltest;

namespace {

// Each call has its own mapper and sink, so no press or wheel remainder carries over from one
// check to the next. The held modifiers are what the mapper's query answers; they are separate
// from the modifiers stored in a key event.
std::vector<std::string> run(const std::vector<SDL_Event>& events, SDL_Keymod held = KMOD_NONE)
{
    RecordingSink sink;
    EventMapper mapper([held] { return held; });
    for (const SDL_Event& e : events) mapper.handle(e, sink);
    return sink.lines;
}

using Lines = std::vector<std::string>;
using Key = cocos2d::CCEGLView::Key;

// Has to match the form in which RecordingSink::key writes a key, number included.
std::string keyLine(Key key) { return "key " + std::to_string(static_cast<int>(key)); }

}  // namespace

TEST(EventMapper, LeftButtonIsTouchZero)
{
    EXPECT_EQ(run({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30), motion(12, 40, SDL_BUTTON_LMASK),
                   mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 14, 50)}),
              (Lines{"began 10,30", "moved 12,40", "ended 14,50"}));
    // A stray release and other buttons are not touches.
    EXPECT_EQ(run({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1),
                   mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1)}),
              Lines{});
}

TEST(EventMapper, MovingWithNoButtonHeldIsHover) {
    // During the press a motion that reports no buttons gives neither a move nor a hover, and a
    // motion with the right button down is no hover either.
    EXPECT_EQ(run({motion(5, 6, 0), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30),
                   motion(12, 40, 0), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 14, 50),
                   motion(20, 21, SDL_BUTTON_RMASK), motion(22, 23, 0)}),
              (Lines{"hover 5,6", "began 10,30", "ended 14,50", "hover 22,23"}));
}

TEST(EventMapper, LosingFocusDuringAPressCancelsTheTouch)
{
    // The cancel carries the last position the touch moved to, 20,30. The release that comes after
    // it finds no touch and writes nothing.
    EXPECT_EQ(run({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30), motion(20, 30, SDL_BUTTON_LMASK),
                   windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 30)}),
              (Lines{"began 10,30", "moved 20,30", "cancelled 20,30"}));
    // With no press under way there is nothing to cancel.
    EXPECT_EQ(run({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}), Lines{});
}

TEST(EventMapper, NonTextKeysBecomeTheViewsKeys)
{
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        // No value means the sink must get nothing for this key.
        std::optional<Key> expected;
    } cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, Key::Escape},
        {SDLK_RETURN, KMOD_NONE, Key::Enter},
        {SDLK_KP_ENTER, KMOD_NONE, Key::Enter},
        {SDLK_TAB, KMOD_NONE, Key::Tab},
        {SDLK_BACKSPACE, KMOD_NONE, Key::Backspace},
        {SDLK_BACKSPACE, KMOD_LCTRL, Key::DeleteToStart},
        {SDLK_b, KMOD_LCTRL, Key::Bold},
        {SDLK_c, KMOD_RCTRL, Key::Copy},
        {SDLK_v, KMOD_LCTRL, Key::Paste},
        {SDLK_x, KMOD_LCTRL, Key::Cut},
        {SDLK_a, KMOD_RCTRL, Key::SelectAll},
        {SDLK_PAGEUP, KMOD_NONE, Key::PageUp},
        {SDLK_PAGEDOWN, KMOD_NONE, Key::PageDown},
        {SDLK_END, KMOD_NONE, Key::End},
        {SDLK_HOME, KMOD_NONE, Key::Home},
        {SDLK_LEFT, KMOD_LSHIFT, Key::Left},  // Shift is read from the view's modifier query
        {SDLK_UP, KMOD_NONE, Key::Up},
        {SDLK_RIGHT, KMOD_NONE, Key::Right},
        {SDLK_DOWN, KMOD_NONE, Key::Down},
        {SDLK_INSERT, KMOD_NONE, Key::Insert},
        {SDLK_DELETE, KMOD_NONE, Key::Delete},
        {SDLK_v, KMOD_NONE, std::nullopt},  // letters arrive as text input
        {SDLK_b, KMOD_LSHIFT, std::nullopt},
        {SDLK_F5, KMOD_NONE, std::nullopt},
    };
    for (const Case& c : cases) {
        Lines expected = c.expected ? Lines{keyLine(*c.expected)} : Lines{};
        // The modifiers come with the event here while the query keeps answering none, so the Ctrl
        // combinations must be recognised from the event itself.
        EXPECT_EQ(run({keyDown(c.key, c.mod)}), expected) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
}

TEST(EventMapper, HeldEscapeSendsBackOnce)
{
    // SDL marks the key-downs of a held key with a non-zero repeat; of the three sent here only
    // the first may reach the sink.
    SDL_Event repeat = keyDown(SDLK_ESCAPE);
    repeat.key.repeat = 1;
    EXPECT_EQ(run({keyDown(SDLK_ESCAPE), repeat, repeat}), Lines{keyLine(Key::Escape)});
}

TEST(EventMapper, TextCompositionAndTheContextMenuButton)
{
    // The empty editing event is passed on as an empty composition, which tells the receiver that
    // the composed text is gone. The right button gives its key once for a press and release
    // together.
    EXPECT_EQ(run({textEvent(SDL_TEXTEDITING, "zhong"), textEvent(SDL_TEXTINPUT, "中文"), textEvent(SDL_TEXTEDITING, ""),
                   mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),
                   mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5)}),
              (Lines{"compose zhong", "text 中文", "compose ", keyLine(Key::ContextMenu)}));
}

TEST(EventMapper, WheelGivesNotchesOf120WithMouseKeyFlags)
{
    // One notch is 120, so two notches the other way give -240.
    EXPECT_EQ(run({wheelEvent(1, SDL_MOUSEWHEEL_NORMAL, 30, 40), wheelEvent(-2, SDL_MOUSEWHEEL_NORMAL, 1, 2)}),
              (Lines{"wheel 0 120 30 40", "wheel 0 -240 1 2"}));
    // A flipped direction turns the sign round, so +1 becomes -120. Ctrl adds 8 to the flags, and
    // Shift adds 4 in the next check, where both make 12.
    EXPECT_EQ(run({wheelEvent(1, SDL_MOUSEWHEEL_FLIPPED, 30, 40)}, KMOD_LCTRL), Lines{"wheel 8 -120 30 40"});
    EXPECT_EQ(run({wheelEvent(1, SDL_MOUSEWHEEL_NORMAL, 0, 0)}, SDL_Keymod(KMOD_LSHIFT | KMOD_RCTRL)),
              Lines{"wheel 12 120 0 0"});
    EXPECT_EQ(run({wheelEvent(0, SDL_MOUSEWHEEL_NORMAL, 0, 0)}), Lines{});  // sideways only
}

TEST(EventMapper, TouchpadFractionsAddUpToWholeNotches)
{
    constexpr Uint32 kNormal = SDL_MOUSEWHEEL_NORMAL;
    // The mapper adds up fractions and sends whole notches only. In the second case 0.5 + 0.75 =
    // 1.25 gives one notch and keeps 0.25, then 0.25 + 0.5 + 0.5 gives the second. When the
    // direction turns, the old rest is thrown away: 0.9 is dropped, and -0.5 twice makes a full
    // notch of -120.
    struct Case {
        const char* what;
        std::vector<float> steps;
        Lines expected;
    } cases[] = {
        {"tenths add up exactly", std::vector<float>(10, 0.1f), {"wheel 0 120 7 9"}},
        {"the rest waits for the next notch", {0.5f, 0.75f, 0.5f, 0.5f}, {"wheel 0 120 7 9", "wheel 0 120 7 9"}},
        {"a fast swipe gives several notches at once", {2.6f, 0.4f}, {"wheel 0 240 7 9", "wheel 0 120 7 9"}},
        {"turning back drops the rest", {0.9f, -0.5f, -0.5f, 0.5f}, {"wheel 0 -120 7 9"}},
        {"less than a notch gives nothing", {0.3f, 0.3f}, {}},
        {"a broken reading is dropped", {std::numeric_limits<float>::quiet_NaN(), 1e30f}, {"wheel 0 120000 7 9"}},
    };
    for (const Case& c : cases) {
        std::vector<SDL_Event> events;
        for (float step : c.steps)
            events.push_back(wheelEvent(step, kNormal, 7, 9));
        EXPECT_EQ(run(events), c.expected) << c.what;
    }
    // Flipped fractions are summed too: 0.6 + 0.6 = 1.2 gives one notch with its sign turned.
    EXPECT_EQ(run({wheelEvent(0.6f, SDL_MOUSEWHEEL_FLIPPED, 1, 2), wheelEvent(0.6f, SDL_MOUSEWHEEL_FLIPPED, 1, 2)}),
              Lines{"wheel 0 -120 1 2"});
}

TEST(EventMapper, WindowEventsBecomeResizeMinimiseAndClose)
{
    EXPECT_EQ(run({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 200)}), Lines{"size 300x200"});
    // A state that is announced twice is reported once.
    EXPECT_EQ(run({windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                   windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_RESTORED)}),
              (Lines{"minimized", "restored"}));

    RecordingSink sink;
    EventMapper mapper;
    // Closing the window and quitting both ask the sink, and handle returns its answer: false when
    // the close is refused, true when it is allowed.
    sink.allowClose = false;
    EXPECT_FALSE(mapper.handle(windowEvent(SDL_WINDOWEVENT_CLOSE), sink));
    sink.allowClose = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(mapper.handle(quit, sink));
    EXPECT_EQ(sink.lines, (Lines{"close?", "close?"}));
}
