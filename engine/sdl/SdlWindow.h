#pragma once

#include "engine/core/CCEGLView.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/sdl/EventMapper.h"
#include "engine/sdl/FramePacer.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace cocos2d {
class CCDirector;
}

namespace engine::gl {
class GlRenderer;
}

namespace engine::sdl {

// The program's window: an SDL2 window with an OpenGL ES 2 context, standing in as the engine's view.
// Its input reaches the engine through an InputSink at the frame's input step; frames are drawn by
// a GL renderer it gives the director. UI thread only.
class SdlWindow : public cocos2d::CCEGLView {
public:
    struct Options {
        std::string title = "";
        int width = 1280;
        int height = 720;
        bool visible = true;
    };
    // Null, with the reason in `error`, when there is no display or no GLES2 context.
    static std::unique_ptr<SdlWindow> create(const Options& options, std::string* error = nullptr);
    ~SdlWindow() override;

    // Makes this the director's view and gives the director a GL renderer drawing into the window.
    void attach(cocos2d::CCDirector& director);
    void setInputSink(InputSink* sink) { m_sink = sink; }
    // Runs frames at the pacer's interval until the director ends or the window closes.
    void run(FramePacer& pacer);

    // The view.
    void end() override;
    bool isOpenGLReady() override { return m_context != nullptr; }
    void swapBuffers() override;
    // Text input (and the IME's composition) is on only while an editor wants the keyboard.
    void setIMEKeyboardState(bool open) override;
    void setFrameSize(float width, float height) override;
    void pollInputEvents() override;
    // From the display the window is on; 0 when SDL cannot tell.
    float getDPI() const override;

    // Window duties of the platform layer.
    void setTitle(const std::string& title);
    void show();
    // Resizes to at most the usable area of the window's display, centred there.
    void resizeWithinWorkArea(int width, int height);
    bool isCtrlDown() const;
    bool isShiftDown() const;
    bool isClosed() const { return m_closed; }

    // The frame just drawn (call it before swapBuffers), straight RGBA, top row first: the window's
    // own screenshot.
    cocos2d::image::Pixels screenshot();
    engine::gl::GlRenderer* renderer() { return m_renderer; }

private:
    SdlWindow() = default;
    bool init(const Options& options, std::string* error);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    engine::gl::GlRenderer* m_renderer = nullptr;  // owned by the director
    cocos2d::CCDirector* m_director = nullptr;
    InputSink* m_sink = nullptr;
    std::unique_ptr<EventMapper> m_mapper;
    bool m_closed = false;
};

}  // namespace engine::sdl
