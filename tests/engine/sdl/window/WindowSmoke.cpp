/*
 * Runs a real SDL window on an X11 display and checks drawing, input, waiting, resizing, moving
 * and closing from end to end. The window is attached to the harness's director, so a frame
 * handles queued SDL events and draws the scene into the window, and present then swaps the
 * picture onto the screen. Results are read in two ways: from the renderer through a screenshot,
 * or from the X server, which shows what really reached the display. The sink set by the fixture
 * records input; tests that need the view's own handling take it out first. The program's main
 * must set up SDL before any test runs.
 */
#include "engine/core/CCApplication.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "engine/sdl/SdlWindow.h"
#include "testing/EngineHarness.h"
#include "tests/engine/gl/RenderFixture.h"
#include "tests/engine/sdl/RecordingSink.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

// Near white at a point with y counted from the bottom, while the rows are stored from the top: in
// a picture 240 high, y 30 is row 240 - 1 - 30 = 209. Alpha is not looked at.
bool lit(const image::Pixels& p, int x, int yUp)
{
    size_t i = (static_cast<size_t>(p.height - 1 - yUp) * p.width + x) * 4;
    return p.rgba[i] > 200 && p.rgba[i + 1] > 200 && p.rgba[i + 2] > 200;
}

class SdlWindowSmoke : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        window = engine::sdl::SdlWindow::create({"smoke", 320, 240, true}, &error);
        ASSERT_TRUE(window) << error;
        window->attach(harness.director());
        // The window keeps a pointer to the fixture's sink and does not own it.
        window->setInputSink(&sink);
    }
    // The sink is declared after the window and would be destroyed before it, so the window is
    // closed here, while its sink and the director still exist.
    void TearDown() override { window.reset(); }

    ::vqtest::EngineHarness harness{CCSize(320, 240)};
    std::unique_ptr<engine::sdl::SdlWindow> window;
    sdltest::RecordingSink sink;
};

}  // namespace

TEST_F(SdlWindowSmoke, DrawsTheSceneAndItsScreenshotShowsIt)
{
    EXPECT_TRUE(window->isOpenGLReady());
    EXPECT_EQ(window->getFrameSize(), CCSize(320, 240));
    CCScene* scene = CCScene::create();
    scene->addChild(render_test::Swatch::create({1, 1, 1, 1}, CCRect(20, 20, 100, 60)));
    harness.director().runWithScene(scene);
    harness.step();
    EXPECT_EQ(window->renderer()->lastError(), "");
    image::Pixels shot = window->screenshot();
    EXPECT_TRUE(window->present());
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    // The swatch covers x 20 to 120 and y 20 to 80. The points probed lie 10 pixels inside or
    // outside its corners, away from edges where rasterisers may differ.
    EXPECT_TRUE(lit(shot, 30, 30));
    EXPECT_TRUE(lit(shot, 110, 70));
    EXPECT_FALSE(lit(shot, 200, 150));
    EXPECT_FALSE(lit(shot, 10, 10));
}

// GTK and the web engine run on the UI thread between and inside frames and bind contexts of their own.
TEST_F(SdlWindowSmoke, DrawsIntoItsOwnContextAfterAnotherOneWasBoundOnItsThread)
{
    CCScene* scene = CCScene::create();
    CCNode* swatch = render_test::Swatch::create({1, 1, 1, 1}, CCRect(20, 20, 100, 60));
    scene->addChild(swatch);
    harness.director().runWithScene(scene);
    harness.step();
    std::string error;
    auto other = engine::gl::OffscreenContext::create(64, 64, &error);
    ASSERT_TRUE(other) << error;
    // Makes certain that the window's context is not the current one when the next frame begins.
    ASSERT_TRUE(other->makeCurrent());

    // The swatch now covers x 180 to 280 and y 140 to 200, so 190,150 must be lit and its old
    // place at 30,30 must be dark again.
    swatch->setPosition(CCPoint(180, 140));
    harness.step();
    image::Pixels shot = window->screenshot();
    ASSERT_EQ(shot.width, 320);
    EXPECT_TRUE(lit(shot, 190, 150)) << "the moved swatch was drawn into the window";
    EXPECT_FALSE(lit(shot, 30, 30));
}

TEST_F(SdlWindowSmoke, QueuedInputReachesTheSinkAtTheFramesInputStep)
{
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.type = SDL_MOUSEBUTTONDOWN;
    // SDL gives no window the ID 0, and the press is still expected to arrive.
    press.button.windowID = 0;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 15;
    press.button.y = 40;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    // Pushing only puts the event in SDL's queue; the sink hears of it when a frame reads the
    // queue.
    EXPECT_TRUE(sink.lines.empty());
    harness.step();
    ASSERT_FALSE(sink.lines.empty());
    // Only the first line is compared, since the window's own events may add others after it.
    EXPECT_EQ(sink.lines.front(), "began 15,40");
}

TEST_F(SdlWindowSmoke, ShowsOnlyFramesThatWereDrawn)
{
    harness.director().runWithScene(CCScene::create());
    harness.step();
    EXPECT_TRUE(window->present());
    // present answers whether it swapped, and it does so once for a drawn frame. With the draw
    // flag off the frame runs without drawing, so there is again nothing to swap.
    EXPECT_FALSE(window->present()) << "no second swap of the same frame";
    harness.director().setDrawFlag(false);
    harness.step();
    EXPECT_FALSE(window->present()) << "nothing drawn with the draw flag off";
    harness.director().setDrawFlag(true);
    harness.step();
    EXPECT_TRUE(window->present());
}

TEST_F(SdlWindowSmoke, ATaskPostedFromAnotherThreadEndsTheWindowsWait)
{
    window->setInputSink(nullptr);
    harness.step();
    SDL_Event stale;
    // Empties the queue, because an event left over from opening the window would end the wait
    // before the task does.
    while (SDL_PollEvent(&stale)) {}
    bool ran = false;
    // The worker only posts the task. The flag is set on the UI thread, which is also the thread
    // that reads it, so a plain bool will do.
    std::thread worker([&ran] { CCDirector::sharedDirector()->runOnUIThread([&ran] { ran = true; }); });
    auto start = std::chrono::steady_clock::now();
    window->waitForInput(30);
    worker.join();
    // The limit is well below the length of the wait, so a wait that simply ran out would fail
    // here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    // The posted task only has to end the wait; it may run as late as this frame.
    harness.step();
    EXPECT_TRUE(ran);
}

TEST_F(SdlWindowSmoke, AnExposedWindowIsDrawnAgainThoughNothingChanged)
{
    window->setInputSink(nullptr);
    CCDirector& director = harness.director();
    director.runWithScene(CCScene::create());
    director.mainLoop();
    EXPECT_TRUE(window->present());
    director.mainLoop();
    EXPECT_FALSE(window->present()) << "the same picture is not drawn twice";
    // An exposed window may have lost its picture on the screen, so it has to be drawn and swapped
    // again although the scene is the same.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    director.mainLoop();
    EXPECT_TRUE(window->present());
}

namespace {

// Keeps each size it is told, so that a second notice of the same resize shows up as a second
// entry.
class SizeApp : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void OnSurfaceSizeChanged(int width, int height) override { sizes.push_back(std::to_string(width) + "x" + std::to_string(height)); }
    std::vector<std::string> sizes;
};

}  // namespace

TEST_F(SdlWindowSmoke, ResizingTheWindowResizesTheViewAndTellsTheApplicationOnce)
{
    window->setInputSink(nullptr);
    SizeApp app;
    window->resizeWindow(400, 300, false);
    // By now the view already has the new size, and the notice that SDL delivers during this frame
    // repeats it.
    harness.step();  // the window system's own resize notice must not count twice
    EXPECT_EQ(window->getFrameSize(), CCSize(400, 300));
    EXPECT_EQ(app.sizes, std::vector<std::string>{"400x300"});
    window->setWindowTitle("Quillan");
    EXPECT_EQ(window->getWindowTitle(), "Quillan");
    EXPECT_GE(window->getDPI(), 0.0f);
}

namespace {

// What the X server shows in a box of the window (y down from its top), row by row; empty when it
// cannot be read.
std::vector<unsigned long> shownPixels(engine::sdl::SdlWindow& window, int x, int y, int width, int height) {
    SDL_SysWMinfo info;
    // SDL compares this version with its own and refuses to fill in the structure when it is not
    // set.
    SDL_VERSION(&info.version);
    // Finds the SDL window through the GL context bound on this thread, so the result is empty
    // when none is bound. The pixels themselves are read by the ID that the passed window gives.
    SDL_Window* native = SDL_GL_GetCurrentWindow();
    if (!native || !SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    // Waits until the X server has worked through the requests sent so far, so that the image is
    // not read ahead of them.
    XSync(display, False);
    XImage* image =
        XGetImage(display, static_cast<::Window>(window.getNativeWindowId()), x, y,
                  static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<unsigned long> pixels;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(XGetPixel(image, column, row));
    // Xlib allocated the image, and the caller has to free it.
    XDestroyImage(image);
    return pixels;
}

// What the X server shows at a point of the window (y down from its top): lit when near white.
bool shownLit(engine::sdl::SdlWindow& window, int x, int y) {
    const std::vector<unsigned long> shown = shownPixels(window, x, y, 1, 1);
    // A pixel that cannot be read counts as not lit, so a check for a lit point fails rather than
    // passing by chance.
    if (shown.empty())
        return false;
    const unsigned long pixel = shown.front();
    // Takes the three low bytes as the colour channels. All of them have to be bright, so it does
    // not matter which one is red and which is blue.
    return (pixel & 0xff) > 200 && ((pixel >> 8) & 0xff) > 200 && ((pixel >> 16) & 0xff) > 200;
}

}  // namespace

// A client turned to landscape before its first frame: the window takes its new size while still
// hidden, as the program's start does.
TEST_F(SdlWindowSmoke, AWindowTurnedBeforeItsFirstFrameShowsThatFrameWhole)
{
    // The fixture's window goes first, so that the one made below has the display and the thread's
    // GL context to itself.
    window.reset();
    std::string error;
    window = engine::sdl::SdlWindow::create({"turned", 240, 320, false}, &error);
    ASSERT_TRUE(window) << error;
    window->attach(harness.director());
    // Turns the portrait window to landscape while it is hidden. The design size set next is the
    // same 320x240, so one scene unit is one pixel.
    window->setFrameSize(320, 240);
    window->setDesignResolutionSize(320, 240, kResolutionExactFit);
    window->showWindow(true);
    CCDirector& director = harness.director();
    CCScene* scene = CCScene::create();
    scene->addChild(render_test::Swatch::create({1, 1, 1, 1}, CCRect(0, 0, 320, 240)));
    director.runWithScene(scene);
    for (int frame = 0; frame < 3; ++frame) {
        director.mainLoop();
        // The result is not checked, because a pass in which nothing changed has no new frame to
        // show.
        window->present();
    }
    EXPECT_TRUE(shownLit(*window, 300, 10)) << "the top right corner, outside the portrait window";
    EXPECT_TRUE(shownLit(*window, 10, 10)) << "the top left corner";
    EXPECT_TRUE(shownLit(*window, 300, 230)) << "the bottom right corner";
}

namespace {

// A window's scene with a draw of each kind: a background, a swatch, half-transparent layers, a scaled
// picture, a shape of triangles, a clipped child, and a picture drawn into a render target each frame.
struct WindowParts {
    // These nodes belong to the scene, so the pointers hold only as long as the scene does. When
    // the scene has colour layers only, this is the one that is set and the others stay null.
    render_test::Swatch* moving = nullptr;
    CCLayerColor* tinted = nullptr;
    CCSprite* picture = nullptr;
    CCLayerColor* clipped = nullptr;
    CCLayerColor* painted = nullptr;
};

// Only colour layers unless `everyKind`.
CCScene* windowScene(WindowParts& parts, bool everyKind) {
    CCScene* scene = CCScene::create();
    scene->addChild(render_test::Swatch::create({0.3f, 0.3f, 0.3f, 1}, CCRect(0, 0, 320, 240)));
    parts.moving = render_test::Swatch::create({1, 1, 1, 1}, CCRect(20, 20, 60, 40));
    scene->addChild(parts.moving);
    // Covers x 50 to 150 and y 30 to 130 and so lies partly over the swatch at 20 to 80. Redrawing
    // one without the other would give a wrong blend.
    scene->addChild(render_test::Swatch::create({0, 0, 1, 0.5f}, CCRect(50, 30, 100, 100)));
    if (!everyKind)
        return scene;
    parts.tinted = CCLayerColor::create(ccc4(200, 90, 30, 170), 70, 50);
    parts.tinted->setPosition(CCPoint(100, 126));  // above the shape, in the same blocks of pixels
    scene->addChild(parts.tinted);
    auto* texture = new CCTexture2D();
    std::vector<std::uint8_t> rgba;
    // Fills 72x28 opaque pixels whose red and green wrap round at 256: at i = 37 red is 259,
    // stored as 3. Neighbouring pixels differ, so a picture sampled slightly off shows up in the
    // comparison.
    for (int i = 0; i < 72 * 28; ++i)
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 9), 90, 255});
    texture->initWithPixels(image::Pixels{72, 28, rgba});
    parts.picture = CCSprite::createWithTexture(texture);
    // The sprite holds its own reference, so the one from new is given back here.
    texture->release();
    parts.picture->setAnchorPoint(CCPoint(0, 0));
    parts.picture->setPosition(CCPoint(150, 150));
    // At this scale 72x28 becomes 111.6x43.4, so the right and top edges fall inside pixels and
    // not between them.
    parts.picture->setScale(1.55f);  // drawn smaller than its pixels would be at 2, as the carousel's
    scene->addChild(parts.picture);
    CCDrawNode* shape = CCDrawNode::create();
    // Reaches from y 70 to 120, which leaves 6 pixels to the tinted layer that starts at 126.
    CCPoint diamond[4] = {{120, 70}, {145, 95}, {120, 120}, {95, 95}};
    shape->drawPolygon(diamond, 4, ccColor4F{0.9f, 0.9f, 0.2f, 0.6f}, 0, ccColor4F{});
    scene->addChild(shape);
    CCDrawNode* mask = CCDrawNode::create();
    // The child is a 40x40 square at the triangle's left corner, so part of it lies outside the
    // slanted side and must stay hidden. The mask gives the clip its shape.
    CCPoint triangle[3] = {{250, 10}, {310, 10}, {280, 70}};
    mask->drawPolygon(triangle, 3, ccColor4F{1, 1, 1, 1}, 0, ccColor4F{});
    CCClippingNode* clip = CCClippingNode::create(mask);
    parts.clipped = CCLayerColor::create(ccc4(255, 255, 0, 255), 40, 40);
    parts.clipped->setPosition(CCPoint(250, 10));
    clip->addChild(parts.clipped);
    scene->addChild(clip);
    // This layer is not added to the scene: Painted keeps a reference to it and draws it into its
    // own target, so a change to it reaches the window only through that target.
    parts.painted = CCLayerColor::create(ccc4(255, 0, 0, 255), 32, 32);
    render_test::Painted* painted = render_test::Painted::create(parts.painted);
    painted->setPosition(CCPoint(250, 190));
    scene->addChild(painted);
    return scene;
}

}  // namespace

// The window's pixels are kept across swaps, so a change redraws only its box; what the X server shows
// then is what a whole frame shows, pixel for pixel, whatever kinds of draw share the box's edges.
TEST_F(SdlWindowSmoke, AFrameRedrawnWhereItChangedShowsWhatAWholeFrameShows) {
    window->setInputSink(nullptr);
    // The premise of the test: with no picture kept there would be nothing for a partial redraw to
    // build on.
    EXPECT_TRUE(window->renderer()->keepsPicture());
    struct Case {
        const char* what;
        bool everyKind;
        std::function<void(WindowParts&)> change;
        // Counted from the top, unlike the scene: the moved swatch covers x 160 to 220 and y 50 to
        // 90 from the bottom, and 170 from the top is 240 - 170 = 70, inside it. A negative x
        // leaves this check out, for changes with no point that turns near white.
        int x, y;  // a point the change lights up (y down from the window's top)
    } cases[] = {
        {"a swatch moves among layers", false,
         [](WindowParts& p) { p.moving->setPosition(CCPoint(160, 50)); }, 190, 170},
        {"a swatch moves", true, [](WindowParts& p) { p.moving->setPosition(CCPoint(160, 50)); }, 190, 170},
        {"a picture fades", true, [](WindowParts& p) { p.picture->setOpacity(90); }, -1, -1},
        {"a picture shows half faded", true, [](WindowParts& p) { p.picture->setOpacity(128); }, -1, -1},
        {"a layer beside a shape turns another colour", true,
         [](WindowParts& p) { p.tinted->setColor(ccc3(255, 255, 255)); }, -1, -1},
        {"a clipped child moves inside its clip", true,
         [](WindowParts& p) { p.clipped->setPosition(CCPoint(262, 20)); }, -1, -1},
        {"a picture drawn into a target changes", true,
         [](WindowParts& p) { p.painted->setColor(ccc3(255, 255, 255)); }, 250, 50},
    };
    CCDirector& director = harness.director();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowParts parts;
        director.replaceScene(windowScene(parts, c.everyKind));
        // Lets the new scene come in and settle, so that the change made below is the only thing
        // left to draw.
        for (int frame = 0; frame < 3; ++frame) {
            director.mainLoop();
            window->present();
        }
        const std::vector<unsigned long> before = shownPixels(*window, 0, 0, 320, 240);
        c.change(parts);
        // Draws after the change alone, with no request for a whole frame; this is the picture
        // under test.
        director.mainLoop();
        ASSERT_TRUE(window->present());
        const std::vector<unsigned long> partly = shownPixels(*window, 0, 0, 320, 240);
        // Asks for a full frame of the same scene, which serves as the reference.
        director.requestRedraw();
        director.mainLoop();
        ASSERT_TRUE(window->present());
        const std::vector<unsigned long> whole = shownPixels(*window, 0, 0, 320, 240);
        // shownPixels returns nothing when it fails, and two empty lists would compare as equal,
        // so the size is checked first.
        ASSERT_EQ(partly.size(), 320u * 240u);
        EXPECT_FALSE(partly == before) << "the change shows";
        // Compares the position of the first difference instead of the lists, so a failure names a
        // pixel: index n is column n % 320 of row n / 320, so 3210 is 10,10.
        EXPECT_EQ(std::mismatch(partly.begin(), partly.end(), whole.begin()).first - partly.begin(),
                  static_cast<long>(partly.size()))
            << "the first pixel that differs from a whole frame";
        if (c.x >= 0) {
            EXPECT_TRUE(shownLit(*window, c.x, c.y)) << "what the change lit";
        }
    }
}

TEST_F(SdlWindowSmoke, MovingTheWindowKeepsItInsideTheWorkArea)
{
    // Gives the window a known size, on which the expected far corner depends.
    window->resizeWindow(400, 300, false);
    SDL_Window* native = SDL_GL_GetCurrentWindow();
    ASSERT_NE(native, nullptr);
    // The far corner is the work area less the window's size: with an area of 1920x1080, asking
    // for 5000,5000 must end at 1520,780. Negative positions stop at 0.
    const CCSize area = window->getWorkAreaSize();
    const struct {
        int x, y;
        int wantX, wantY;
    } cases[] = {
        {0, 0, 0, 0},
        {100, 50, 100, 50},
        {-40, -40, 0, 0},
        {5000, 5000, static_cast<int>(area.width) - 400, static_cast<int>(area.height) - 300},
    };
    for (const auto& c : cases) {
        window->moveWindow(c.x, c.y);
        int x = -1, y = -1;
        // Asks SDL where the window is, so the check does not rest on a position the view may have
        // remembered.
        SDL_GetWindowPosition(native, &x, &y);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
    }
    EXPECT_EQ(window->getFrameSize(), CCSize(400, 300)) << "the size is kept";
}

TEST_F(SdlWindowSmoke, NamesItsX11WindowSoThatDialogsCanStayAboveIt)
{
    EXPECT_NE(window->getNativeWindowId(), 0ul);
    EXPECT_EQ(CCEGLView().getNativeWindowId(), 0ul) << "a view with no window names none";
}

namespace {

class ClosingApp : public CCApplication {
public:
    bool applicationDidFinishLaunching() override
    {
        CCDirector::sharedDirector()->runWithScene(CCScene::create());
        // True lets the run go on into its frames; false would end it here.
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationWillTerminate() override { terminated = true; }
    bool terminated = false;
};

}  // namespace

TEST_F(SdlWindowSmoke, AConfirmedCloseEndsTheApplicationsRun)
{
    window->setInputSink(nullptr);  // the view's own handling
    int asked = 0;
    // The handler decides on a close: it counts the requests, refuses the first and agrees to the
    // second.
    ASSERT_TRUE(window->createWindow([&asked] { return ++asked == 2; }, 0, 0, 0));
    ClosingApp app;
    int frames = 0;
    // Takes the place of the wait between frames, so the test does not sleep and can act once a
    // frame. The first wait queues a quit that the second frame sees refused; the second wait
    // queues another, which the third frame sees confirmed. The third wait only counts, and then
    // the run ends.
    app.setFrameWait([&frames](double) {
        // The first close is refused, the second confirmed.
        if (++frames <= 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(frames, 3);  // the frame that saw the confirmed close still finishes
    EXPECT_TRUE(app.terminated);
    EXPECT_TRUE(window->isClosed());
}

// D-Bus (SDL's link to the input method and screensaver services) keeps a buffer it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// SDL and the GL driver stay loaded for the whole run: they keep state for the process that leak
// checking would otherwise report as lost once their libraries are unloaded.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Makes SDL use EGL on X11 instead of GLX. It has to be set before the video part starts,
    // because the choice is made there.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL counts these calls, so the references taken here keep the video part and the GL library
    // in place while tests open and close their windows.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        // With no display the program fails outright, so a run without one cannot pass for a good
        // one.
        return 1;
    }
    return RUN_ALL_TESTS();
}
