/*
 * Opens a web view over an SDL window on a virtual display and asks the X server where both
 * windows really stand. placementOf finds each window by its title, and stepUntil keeps pumping
 * SDL events and stepping the web views until the two agree or twenty seconds pass. ShownWindows
 * counts the kWebWindowShown events, which tells a host that came back from one that was kept
 * hidden.
 */
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViews.h"
#include "engine/core/CCEGLView.h"
#include "engine/sdl/SdlWindow.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/BrowserWindowsPlatform.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "testing/VirtualDisplay.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Where a top-level window of the display stands, found by its title.
struct Placement {
    // Stays false when the display cannot be opened or no window bears the title. viewable is then
    // false too, so a missing window also counts as not viewable.
    bool found = false;
    bool viewable = false;
    int x = 0, y = 0, width = 0, height = 0;
};

// Uses a connection of its own for each look, so it sees the server's state and not what SDL has
// cached. Only direct children of the root are searched, which counts on no window manager putting
// them into frames.
Placement placementOf(const char* title) {
    Placement placement;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return placement;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, root, &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count && !placement.found; ++i) {
        char* name = nullptr;
        if (!XFetchName(display, children[i], &name) || !name)
            continue;
        if (std::string(name) == title) {
            XWindowAttributes attributes;
            Window child = 0;
            XGetWindowAttributes(display, children[i], &attributes);
            // The attributes give a position relative to the parent, so the window's own corner
            // 0,0 is translated into root coordinates instead.
            XTranslateCoordinates(display, children[i], root, 0, 0, &placement.x, &placement.y, &child);
            placement = {true, attributes.map_state == IsViewable, placement.x, placement.y, attributes.width,
                         attributes.height};
        }
        XFree(name);
    }
    if (children)
        XFree(children);
    XCloseDisplay(display);
    return placement;
}

// Counts the announcements that a web view's window came on screen.
class ShownWindows : public cocos2d::CCObject {
public:
    ShownWindows() {
        CGlobalEvent::AddListener(vqEvents::kWebWindowShown, 0, this, globalevent_selector(ShownWindows::OnShown),
                                  nullptr);
    }
    // The counter lives on the test's stack, so it has to leave the event registry before it goes.
    ~ShownWindows() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnShown(int, void*, void*, void*) { ++count; }
    int count = 0;
};

// The embedded host of a web view lies over the engine's window, follows its moves and size, hides while
// it is hidden and comes back with it only when the registry wants the host shown; coming back, it says so
// for the windows that stay above it.
TEST(EmbeddedHost, FollowsTheEngineWindowAndHidesWithIt) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    // Has to be in the environment before WebKit starts its processes, which inherit it.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    auto engineWindow = engine::sdl::SdlWindow::create({"Engine", 700, 500, true}, &why);
    if (!engineWindow)
        GTEST_SKIP() << why;
    // Taken before the move below, which leaves engineWindow empty.
    auto* sdl = static_cast<SDL_Window*>(engineWindow->getNativeWindow());
    cocos2d::CCEGLView::setSharedOpenGLView(std::move(engineWindow));
    vqtest::TempHome home;
    vqtest::FakeHttpServer server;
    server.on("GET", "/index.html",
              vqtest::CannedReply{200, "text/html", "<!doctype html><title>Embedded host</title><p>page</p>"});
    vqtest::RecordingWebPageApp app;
    vqtest::BrowserWindowsPlatform windows;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration(&windows);
    vqtest::ScopedAppServices appRegistration(&app);
    // Declared after the services, so it is destroyed first, while they are still registered.
    vqWebViews webViews;
    // A condition that already holds returns without a single step; after the deadline it is tried
    // once more for the result.
    const auto stepUntil = [&](const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            SDL_PumpEvents();
            webViews.Step();
        }
        return condition();
    };
    // Only the host is asked for found and viewable: a missing engine window reads as zeros, which
    // a host of real size cannot match.
    const auto overEngine = [&] {
        const Placement host = placementOf("Embedded host");
        const Placement engine = placementOf("Engine");
        return host.found && host.viewable && host.x == engine.x && host.y == engine.y &&
               host.width == engine.width && host.height == engine.height;
    };
    ASSERT_NE(webViews.GetManager().OpenWebView(0, server.baseUrl() + "/index.html", nullptr, true, false, 0, true,
                                                false, 0, 0),
              nullptr);
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(stepUntil(overEngine));

    SDL_SetWindowPosition(sdl, 20, 30);
    SDL_SetWindowSize(sdl, 500, 300);
    // Until the resize takes effect both windows may still agree at 700 by 500, so overEngine
    // alone could pass at once. The width of 500 proves that the new size is in force.
    EXPECT_TRUE(stepUntil([&] { return overEngine() && placementOf("Engine").width == 500; }));

    SDL_HideWindow(sdl);
    EXPECT_TRUE(stepUntil([] { return !placementOf("Embedded host").viewable; }));
    // Created only now, so nothing announced before this point is counted.
    ShownWindows shown;
    SDL_ShowWindow(sdl);
    EXPECT_TRUE(stepUntil(overEngine));
    EXPECT_EQ(shown.count, 1);

    const int64_t id = webViews.GetManager().GetTop()->GetBrowserId();
    windows.HideWebWindow(id);
    SDL_HideWindow(sdl);
    SDL_ShowWindow(sdl);
    stepUntil([] { return placementOf("Engine").viewable; });
    // Something that must not happen cannot be waited for, so the host gets thirty steps in which
    // it could wrongly appear.
    for (int frame = 0; frame < 30; ++frame) {
        SDL_PumpEvents();
        webViews.Step();
    }
    EXPECT_FALSE(placementOf("Embedded host").viewable) << "the registry keeps it hidden";
    EXPECT_EQ(shown.count, 1);
    webViews.CloseWebView(0);
    cocos2d::CCEGLView::setSharedOpenGLView(nullptr);
}

}  // namespace
