#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace os {

// A frameless window that shows a 32-bit picture with per-pixel alpha over the desktop (cairo's ARGB32:
// premultiplied, rows from the top). With a compositor the transparent parts show what lies below;
// without one the window is opaque. Clicks land on every pixel whose alpha is not zero. Needs a started
// GtkSession. UI thread only.
class GtkLayeredWindow {
public:
    // Null without a started GtkSession or for an empty rectangle.
    static std::unique_ptr<GtkLayeredWindow> show(int x, int y, int width, int height);
    // The primary monitor's size in pixels; false without a started GtkSession.
    static bool primaryScreenSize(int* width, int* height);
    ~GtkLayeredWindow();
    GtkLayeredWindow(const GtkLayeredWindow&) = delete;
    GtkLayeredWindow& operator=(const GtkLayeredWindow&) = delete;

    int width() const;
    int height() const;
    // Copies the picture (stride bytes a row) and shows it from the window's top-left corner.
    void update(const uint8_t* argb, int width, int height, int stride);
    // The same for one changed rectangle of a picture already shown at this size: only that rectangle is
    // copied, drawn and, with the outline following the alpha, reshaped.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    void updateArea(const uint8_t* argb, int width, int height, int stride, Area area);
    // True when the desktop composes windows, so transparency shows through.
    bool translucent() const;
    unsigned long x11Window() const;

    // The left button's press, drags and release, at window pixels from the top-left corner.
    enum class Pointer { Press, Move, Release };
    using PointerHandler = std::function<void(Pointer, int x, int y)>;
    void setPointerHandler(PointerHandler handler);
    // The same at screen pixels, which stay right while the window itself is being moved by the drag.
    void setScreenPointerHandler(PointerHandler handler);
    // Places the window's top-left corner and gives it a new size (an empty size keeps one pixel).
    void moveResize(int x, int y, int width, int height);
    int x() const;
    int y() const;
    // Without a compositor the window's outline follows the picture's alpha (pixels at least half opaque),
    // so transparent parts let the desktop and its clicks through; before any picture nothing shows.
    void setShapeFromAlpha(bool shaped);
    // While the window shows and takes clicks it takes every press and drag of the pointer, also where its
    // outline lets the desktop through; the program's own windows (bars, dialogs) keep theirs.
    void setPointerGrab(bool grab);
    bool pointerGrabbed() const;
    // The primary monitor's work area (without panels and docks) in screen pixels.
    static bool workArea(int* x, int* y, int* width, int* height);
    // Clicks fall through to the windows below and the window never takes the focus, or both come back.
    void setClickThrough(bool through);
    bool clickThrough() const;
    void setShown(bool shown);
    // Above the other windows of the program (and the desktop's).
    void raise();
    // Called at a press of the pointer's buttons outside the window, anywhere on the screen, while the
    // window shows; the press still goes where it lands. Null stops it. Override-redirect windows never
    // hear of the focus, so this is how a pop-up learns that the user went elsewhere.
    void setPressElsewhereHandler(std::function<void()> handler);
    // The title other programs find the window by.
    void setTitle(const char* title);
    // The window class (both parts of WM_CLASS) other programs find the window by; X11 only.
    void setWindowClass(const char* name);
    bool shown() const;

    struct State;

private:
    explicit GtkLayeredWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace os
