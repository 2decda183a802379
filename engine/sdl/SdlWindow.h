#pragma once

#include "engine/core/CCEGLView.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/sdl/EventMapper.h"
#include "engine/sdl/ViewInput.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Rect;

namespace cocos2d {
class CCDirector;
}

namespace engine::gl {
class GlRenderer;
}

namespace engine::sdl {

// The program's window: an SDL2 window with an OpenGL ES 2 context, standing in as the engine's
// view. SDL's events reach the view's input entry points at the frame's input step; frames are
// drawn by a GL renderer it gives the director. UI thread only.
class SdlWindow : public cocos2d::CCEGLView {
public:
    struct Options {
        std::string title = "";
        int width = 1280;
        int height = 720;
        bool visible = true;
    };
    // The window is shrunk whole to fit the usable area of the first display. Null, with the reason in
    // `error`, when there is no display or no GLES2 context.
    static std::unique_ptr<SdlWindow> create(const Options& options, std::string* error = nullptr);
    ~SdlWindow() override;

    // Makes this the director's view and gives the director a GL renderer drawing into the window.
    // Tasks posted to the director from then on end the window's waitForInput.
    void attach(cocos2d::CCDirector& director);
    // Where input goes instead of this view (tests); null restores the view.
    void setInputSink(InputSink* sink) { m_sink = sink ? sink : &m_viewInput; }

    // The view.
    void end() override;
    bool isOpenGLReady() override { return m_context != nullptr; }
    // Shows the frame just drawn; see present().
    void swapBuffers() override { present(); }
    // Shows the frame drawn since the last call, if there is one: with the draw flag off nothing is
    // drawn, and swapping anyway would show stale buffers in turn. True when a new frame is shown.
    bool present();
    // Text input (and the IME's composition) is on only while an editor wants the keyboard.
    void setIMEKeyboardState(bool open) override;
    // The window takes the size, shrunk whole to fit its display's usable area.
    void setFrameSize(float width, float height) override;
    void pollInputEvents() override;
    void restoreContext() override;
    void waitForInput(double seconds) override;
    // From the display the window is on; 0 when SDL cannot tell.
    float getDPI() const override;
    // 0 when the window is not on an X11 display.
    unsigned long getNativeWindowId() const override;
    // Of the display the window is on; the frame size when SDL cannot tell.
    cocos2d::CCSize getScreenSize() const override;
    cocos2d::CCSize getWorkAreaSize() const override;
    void setTextInputRect(int x, int y, int width, int height) override;
    // Shift and Control as they are held now.
    int getKeyModifiers() const override;

    // The window. Skins and the scale type are not used on this desktop.
    bool createWindow(CloseConfirm closeConfirm, int skinIndex, int scaleType, int flags) override;
    void setWindowTitle(const char* title) override;
    void showWindow(bool show) override;
    void minimizeWindow() override;
    void bringWindowToFront() override;
    void takeKeyboardFocus() override;
    // Kept within the usable area of the window's display, its shape kept (or filling it), centred
    // there.
    void resizeWindow(int width, int height, bool full) override;
    void moveWindow(int x, int y) override;
    bool isClosed() const { return m_closed; }

    // The frame just drawn (call it before swapBuffers), straight RGBA, top row first: the window's
    // own screenshot.
    cocos2d::image::Pixels screenshot();
    engine::gl::GlRenderer* renderer() { return m_renderer; }

private:
    SdlWindow() : m_viewInput(*this) {}
    bool init(const Options& options, std::string* error);
    void placeWindow(int width, int height, const SDL_Rect& area);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    engine::gl::GlRenderer* m_renderer = nullptr;  // owned by the director
    cocos2d::CCDirector* m_director = nullptr;
    ViewInput m_viewInput;
    InputSink* m_sink = &m_viewInput;
    EventMapper m_mapper;
    unsigned int m_presentedFrames = 0;
    unsigned int m_wakeEvent = 0;
    bool m_closed = false;
    bool m_drawAgainAfterSwap = false;
};

}  // namespace engine::sdl
