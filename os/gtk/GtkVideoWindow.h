#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace os {

// A window without frame above the session's owner window that shows pictures stretched over it, with
// one push button over the picture (none when the look names no button text). The button, Escape and the
// close request run their listeners from the main loop, never inside GTK's own handlers, so a listener may
// destroy the window; a tick asks for pictures. Needs a started GtkSession. UI thread only.
class GtkVideoWindow {
public:
    struct Look {
        int x = 0, y = 0, width = 0, height = 0;
        std::string button;
        int buttonX = 0, buttonY = 0, buttonWidth = 0, buttonHeight = 0;
        std::string fontFamily;
        int fontPixels = 30;
        int tickMs = 15;
    };
    struct Listeners {
        std::function<void()> pressed, cancelled, tick;
    };

    static std::unique_ptr<GtkVideoWindow> show(const Look& look, Listeners listeners);
    ~GtkVideoWindow();
    GtkVideoWindow(const GtkVideoWindow&) = delete;
    GtkVideoWindow& operator=(const GtkVideoWindow&) = delete;

    // Blue, green, red, unused bytes, top row first.
    void setPicture(int width, int height, std::vector<uint8_t> bgrx);
    unsigned long x11Window() const;

    struct State;

private:
    explicit GtkVideoWindow(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

}  // namespace os
