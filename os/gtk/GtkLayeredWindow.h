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
    // True when the desktop composes windows, so transparency shows through.
    bool translucent() const;
    unsigned long x11Window() const;

    // The left button's press, drags and release, at window pixels from the top-left corner.
    enum class Pointer { Press, Move, Release };
    using PointerHandler = std::function<void(Pointer, int x, int y)>;
    void setPointerHandler(PointerHandler handler);
    // Clicks fall through to the windows below and the window never takes the focus, or both come back.
    void setClickThrough(bool through);
    bool clickThrough() const;
    void setShown(bool shown);
    bool shown() const;

    struct State;

private:
    explicit GtkLayeredWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace os
