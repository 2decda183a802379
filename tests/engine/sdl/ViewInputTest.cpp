/*
 * Sends SDL events through an EventMapper and a ViewInput into the harness's view, and checks what
 * comes out at the far end: a touch layer, an attached text editor, the application and the view's
 * wheel and hover handlers. The receivers append to one shared list, so its order shows which of
 * them got an event and when. Unlike the mapper's own tests, positions here have passed through
 * the view and are in engine coordinates, with y counted from the bottom.
 */
#include "engine/core/CCApplication.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCIMEDelegate.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/sdl/EventMapper.h"
#include "engine/sdl/ViewInput.h"
#include "testing/EngineHarness.h"
#include "tests/engine/sdl/SdlEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Global because the receivers below have no link to the fixture; SetUp clears it, so a test sees
// its own entries only.
std::vector<std::string> g_seen;

// The casts cut off any fraction, so that a position prints as plain whole numbers.
std::string at(const char* what, const CCPoint& p)
{
    return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

class Screen : public CCLayer {
public:
    CREATE_FUNC(Screen);
    bool init() override
    {
        CCLayer::init();
        // One-by-one mode calls the single-touch methods below rather than those that take a set
        // of touches.
        setTouchMode(kCCTouchesOneByOne);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override
    {
        g_seen.push_back(at("began", touch->getLocation()));
        // Claims the touch; without this the layer would not be told of its end or its cancelling.
        return true;
    }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { g_seen.push_back(at("ended", touch->getLocation())); }
    void ccTouchCancelled(CCTouch* touch, CCEvent*) override { g_seen.push_back(at("cancelled", touch->getLocation())); }
    void keyBackClicked() override { g_seen.push_back("back"); }
};

class Editor : public CCIMEDelegate {
public:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, int length) override
    {
        // Built from the given length, so the text need not end in a zero byte.
        std::string s(text, static_cast<size_t>(length));
        // Text that begins with byte 4 carries a command in its second byte, which is written as a
        // number: bytes 4 and 3 become "code 3". The cast keeps bytes above 127 from printing as
        // negative.
        if (!s.empty() && s[0] == 0x04) s = "code " + std::to_string(static_cast<unsigned char>(s[1]));
        g_seen.push_back("insert " + s);
    }
    void setCompositionText(const char* text, int length) override
    {
        g_seen.push_back("compose " + std::string(text, static_cast<size_t>(length)));
    }
    void deleteBackward() override { g_seen.push_back("delete"); }
};

class App : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { g_seen.push_back("background"); }
    void applicationWillEnterForeground() override { g_seen.push_back("foreground"); }
    void OnSurfaceSizeChanged(int w, int h) override
    {
        g_seen.push_back("surface " + std::to_string(w) + "x" + std::to_string(h));
    }
};

// SDL events through the mapper into a headless view: the screens get them as injected input.
class ViewInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen.clear();
        harness.director().runWithScene(scene);
        scene->addChild(Screen::create());
        // The director takes up a new scene at its next frame. Without this step the screen would
        // not be listening yet when a test sends its first event.
        harness.step();
        harness.view().setWheelHandler([](int modifiers, int delta, int x, int y) {
            g_seen.push_back("wheel " + std::to_string(modifiers) + " " + std::to_string(delta) + " " +
                             std::to_string(x) + " " + std::to_string(y));
            return true;
        });
    }
    // A test may leave the editor attached, so it is let go here while the harness still stands.
    void TearDown() override { editor.detachWithIME(); }

    void send(const SDL_Event& event) { mapper.handle(event, input); }
    void key(SDL_Keycode code, Uint16 mod = KMOD_NONE) { send(sdltest::keyDown(code, mod)); }
    void button(Uint32 type, int x, int y) { send(sdltest::mouseButton(type, SDL_BUTTON_LEFT, x, y)); }
    void windowEvent(Uint8 what, int w = 0, int h = 0) { send(sdltest::windowEvent(what, w, h)); }

    ::vqtest::EngineHarness harness{CCSize(400, 300)};
    App app;
    // Created autoreleased, so SetUp passes it to the director, which holds it, before the first
    // frame is run.
    CCScene* scene = CCScene::create();
    Editor editor;
    // Needs the harness's view, so it has to stay declared after the harness.
    engine::sdl::ViewInput input{harness.view()};
    SDL_Keymod held = KMOD_NONE;
    // The query reads the field at each call, so a test can change the held keys between events.
    engine::sdl::EventMapper mapper{[this] { return held; }};
};

}  // namespace

TEST_F(ViewInputTest, MouseReachesTouchLayersInEngineCoordinates)
{
    button(SDL_MOUSEBUTTONDOWN, 10, 30);
    button(SDL_MOUSEBUTTONUP, 12, 40);
    button(SDL_MOUSEBUTTONDOWN, 50, 50);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The view is 300 high and y turns over: 30 from the top becomes 300 - 30 = 270, while x
    // stays. The cancel reports the place of the press, 50,250, as the pointer did not move after
    // it.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"began 10,270", "ended 12,260", "began 50,250", "cancelled 50,250"}));
}

TEST_F(ViewInputTest, HoverReachesItsHandlerInEngineCoordinates) {
    send(sdltest::motion(10, 30, 0));  // no one listens yet
    harness.view().setHoverHandler([](const CCPoint& point) { g_seen.push_back(at("hover", point)); });
    send(sdltest::motion(10, 30, 0));
    button(SDL_MOUSEBUTTONDOWN, 12, 40);
    send(sdltest::motion(14, 50, SDL_BUTTON_LMASK));  // a drag, not hover
    button(SDL_MOUSEBUTTONUP, 14, 50);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"hover 10,270", "began 12,260", "ended 14,250"}));
    harness.view().setHoverHandler(nullptr);
}

TEST_F(ViewInputTest, KeysGoToTheScreensOrToTheAttachedEditor)
{
    key(SDLK_ESCAPE);
    ASSERT_TRUE(editor.attachWithIME());
    // While the editor is attached it receives keys as text calls: return as a newline, backspace
    // as a delete, and Ctrl+C as command code 3. Escape adds no line at all.
    key(SDLK_ESCAPE);  // the editor has the keyboard: no back
    send(sdltest::textEvent(SDL_TEXTINPUT, "中"));
    key(SDLK_c, KMOD_LCTRL);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"back", "insert 中", "insert code 3", "delete", "insert \n"}));
}

TEST_F(ViewInputTest, WheelAndScrollKeysReachTheWheelHandler)
{
    // Wheel flags come from this query and give the 8. The page-down key goes to the same handler
    // with -2 in the place of the flags, and the held Ctrl does not show there.
    held = KMOD_LCTRL;
    send(sdltest::wheelEvent(-1, SDL_MOUSEWHEEL_NORMAL, 20, 30));
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"wheel 8 -120 20 30", "wheel -2 256 34 0"}));
}

TEST_F(ViewInputTest, WindowChangesReachTheApplication)
{
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);  // no change: no news
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"surface 640x480", "background", "foreground"}));
    // The view has to take the new size as well as pass it on to the application.
    EXPECT_EQ(harness.view().getFrameSize(), CCSize(640, 480));
}
