#include "engine/sdl/SdlWindow.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/KeptSurface.h"
#include "engine/gl/RasterThreads.h"
#include "engine/sdl/WindowFit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::sdl {

namespace {

// SDL's video subsystem is started once per window and stopped with it.
bool startVideo(std::string* error)
{
    // Mesa's EGL gives a GLES2 context on X11 and Wayland alike.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Like any desktop program, leave the screensaver alone (SDL blocks it unless told).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SIGINT and SIGTERM are the program's to handle: SDL would make them a click on the window's close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::gl::limitSoftwareRasterThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Where windows may go on a display (the screen less panels and docks); empty when SDL cannot tell.
SDL_Rect usableArea(int display)
{
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area) != 0) return SDL_Rect{0, 0, 0, 0};
    return area;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const Options& options, std::string* error)
{
    if (options.width <= 0 || options.height <= 0) {
        if (error) *error = "the window size must be positive";
        return nullptr;
    }
    if (!startVideo(error)) return nullptr;
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (!window->init(options, error)) return nullptr;
    return window;
}

bool SdlWindow::init(const Options& options, std::string* error)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No depth or stencil buffer: software GL fills plain pictures on a fast path only without them, and
    // the renderer draws clipped content through a canvas of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Rect area = usableArea(0);
    WindowSize size = fitWindow({options.width, options.height}, {area.w, area.h});
    int x = area.w > 0 ? area.x + (area.w - size.width) / 2 : SDL_WINDOWPOS_CENTERED;
    int y = area.h > 0 ? area.y + (area.h - size.height) / 2 : SDL_WINDOWPOS_CENTERED;
    m_window = SDL_CreateWindow(options.title.c_str(), x, y, size.width, size.height, flags);
    if (!m_window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        if (error) *error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // Text input stays off until an editor attaches.
    SDL_StopTextInput();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    CCEGLView::setFrameSize(static_cast<float>(width), static_cast<float>(height));
    setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height), cocos2d::kResolutionExactFit);
    m_bShown = options.visible;
    m_pNativeWindow = m_window;
    setWindowTitle(options.title.c_str());
    return true;
}

SdlWindow::~SdlWindow()
{
    if (m_director) m_director->crossThreadQueue().setWaker(nullptr);
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, m_context);
        // The renderer's GL objects belong to this context.
        if (m_director && m_director->getRenderer() == m_renderer) m_director->setRenderer(nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::attach(cocos2d::CCDirector& director)
{
    SDL_GL_MakeCurrent(m_window, m_context);
    auto renderer = std::make_unique<engine::gl::GlRenderer>(0);
    // With the window's pixels kept across swaps a frame redraws only what changed (software GL fills
    // every pixel it draws, so a small change no longer costs the whole window).
    renderer->setKeepsPicture(engine::gl::keepCurrentSurfaceAcrossSwaps());
    if (!renderer->keepsPicture())
        cocos2d::CCLog("the window's pixels are not kept across swaps: frames redraw whole");
    m_renderer = renderer.get();
    m_director = &director;
    director.setRenderer(std::move(renderer));
    director.setOpenGLView(this);
    static const Uint32 registered = SDL_RegisterEvents(1);
    Uint32 wakeEvent = registered;
    m_wakeEvent = wakeEvent;
    // SDL_PushEvent may be called from any thread; the event only ends the wait.
    director.crossThreadQueue().setWaker([wakeEvent] {
        SDL_Event wake{};
        wake.type = wakeEvent;
        SDL_PushEvent(&wake);
    });
}

void SdlWindow::end()
{
    m_closed = true;
    if (m_window) SDL_HideWindow(m_window);
    if (m_director) m_director->end();
}

bool SdlWindow::present()
{
    if (!m_window || !m_context || !m_renderer) return false;
    if (m_renderer->framesDrawn() == m_presentedFrames) return false;
    bool first = m_presentedFrames == 0;
    m_presentedFrames = m_renderer->framesDrawn();
    SDL_GL_SwapWindow(m_window);
    // Mesa's X11 surfaces take a new window size at a swap: the frame drawn since the window changed
    // size went into a buffer of the old size, so the same picture is drawn once more.
    if (std::exchange(m_drawAgainAfterSwap, false) && m_director) m_director->requestRedraw();
    // Start-up is measured to this line, in every build.
    if (first)
        cocos2d::CCLog("first frame presented");
    return true;
}

void SdlWindow::setIMEKeyboardState(bool open)
{
    CCEGLView::setIMEKeyboardState(open);
    if (open) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void SdlWindow::setFrameSize(float width, float height)
{
    SDL_Rect area = usableArea(SDL_GetWindowDisplayIndex(m_window));
    WindowSize want = fitWindow({static_cast<int>(width), static_cast<int>(height)}, {area.w, area.h});
    CCEGLView::setFrameSize(static_cast<float>(want.width), static_cast<float>(want.height));
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    if (want.width > 0 && want.height > 0 && (w != want.width || h != want.height))
        placeWindow(want.width, want.height, area);
}

// Centred in the usable area, as the window was made: a turned window would otherwise reach past it.
void SdlWindow::placeWindow(int width, int height, const SDL_Rect& area)
{
    SDL_SetWindowSize(m_window, width, height);
    m_drawAgainAfterSwap = true;
    if (area.w > 0 && area.h > 0)
        SDL_SetWindowPosition(m_window, area.x + (area.w - width) / 2, area.y + (area.h - height) / 2);
}

// SDL skips binding a context it believes bound, so the binding is dropped first.
void SdlWindow::restoreContext()
{
    if (!m_window || !m_context) return;
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_MakeCurrent(m_window, m_context);
}

void SdlWindow::pollInputEvents()
{
    // Whatever ran between frames (a modal dialog, another toolkit) may have taken the context.
    restoreContext();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == m_wakeEvent) continue;
        // The window system dropped what the window showed: the same picture must be drawn again.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED && m_director)
            m_director->requestRedraw();
        if (m_mapper.handle(event, *m_sink)) end();
    }
}

void SdlWindow::waitForInput(double seconds)
{
    // The event stays queued for the frame's input step.
    if (!(seconds < 86400.0)) SDL_WaitEvent(nullptr);
    else if (seconds > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

float SdlWindow::getDPI() const
{
    float dpi = 0;
    int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) != 0) return 0;
    return dpi;
}

unsigned long SdlWindow::getNativeWindowId() const
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!m_window || !SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

int SdlWindow::getKeyModifiers() const { return EventMapper::wheelModifiers(SDL_GetModState()); }

bool SdlWindow::createWindow(CloseConfirm closeConfirm, int skinIndex, int scaleType, int flags)
{
    CCEGLView::createWindow(std::move(closeConfirm), skinIndex, scaleType, flags);
    return m_window != nullptr;
}

void SdlWindow::setWindowTitle(const char* title)
{
    CCEGLView::setWindowTitle(title);
    SDL_SetWindowTitle(m_window, getWindowTitle().c_str());
}

void SdlWindow::showWindow(bool show)
{
    CCEGLView::showWindow(show);
    if (show) SDL_ShowWindow(m_window);
    else SDL_HideWindow(m_window);
}

void SdlWindow::minimizeWindow()
{
    CCEGLView::minimizeWindow();
    SDL_MinimizeWindow(m_window);
}

void SdlWindow::bringWindowToFront() {
    CCEGLView::bringWindowToFront();
    SDL_ShowWindow(m_window);
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void SdlWindow::takeKeyboardFocus() {
    CCEGLView::takeKeyboardFocus();
    // Only a shown window can hold the keyboard; X refuses the focus for one that is not mapped.
    if (m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN))
        SDL_SetWindowInputFocus(m_window);
}

void SdlWindow::resizeWindow(int width, int height, bool full)
{
    SDL_Rect area = usableArea(SDL_GetWindowDisplayIndex(m_window));
    if (area.w <= 0 || area.h <= 0) area = SDL_Rect{0, 0, width, height};
    WindowSize fitted = fitWindow({width, height}, {area.w, area.h});
    int w = full ? area.w : fitted.width;
    int h = full ? area.h : fitted.height;
    if (w <= 0 || h <= 0) return;
    placeWindow(w, h, area);
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(m_window, &drawableW, &drawableH);
    handleProgramResize(drawableW, drawableH);
}

void SdlWindow::moveWindow(int x, int y)
{
    const SDL_Rect area = usableArea(SDL_GetWindowDisplayIndex(m_window));
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (area.w > 0 && area.h > 0) {
        x = std::max(area.x, std::min(x, area.x + area.w - width));
        y = std::max(area.y, std::min(y, area.y + area.h - height));
    }
    SDL_SetWindowPosition(m_window, x, y);
}

cocos2d::CCSize SdlWindow::getScreenSize() const
{
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return getFrameSize();
    return cocos2d::CCSize(static_cast<float>(bounds.w), static_cast<float>(bounds.h));
}

cocos2d::CCSize SdlWindow::getWorkAreaSize() const
{
    const SDL_Rect area = usableArea(SDL_GetWindowDisplayIndex(m_window));
    if (area.w <= 0 || area.h <= 0) return getFrameSize();
    return cocos2d::CCSize(static_cast<float>(area.w), static_cast<float>(area.h));
}

void SdlWindow::setTextInputRect(int x, int y, int width, int height)
{
    CCEGLView::setTextInputRect(x, y, width, height);
    SDL_Rect rect{x, y, width, height};
    SDL_SetTextInputRect(&rect);
}

cocos2d::image::Pixels SdlWindow::screenshot()
{
    if (!m_renderer) return {};
    restoreContext();
    return m_renderer->readFrame();
}

}  // namespace engine::sdl
