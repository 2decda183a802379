#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace os {

// A popup window without frame above the session's owner window that shows camera pictures under a
// scanning overlay: a coloured title bar with a centred title and a text at each end, a scan box marked
// by its corners, a hint along the bottom and, when set, a message in the middle. Clicks (window pixels)
// and a periodic tick run their listeners from the main loop, so a listener may destroy the window.
// Needs a started GtkSession. UI thread only.
class GtkScanWindow {
public:
    struct Look {
        int x = 0, y = 0, width = 0, height = 0;
        int titleBarHeight = 54;
        uint32_t titleBarColour = 0x079F98;  // 0xRRGGBB
        std::string title, left, right, hint;
        int textInset = 30;
        int hintHeight = 40;
        int boxWidth = 0, boxHeight = 0;
        uint32_t boxColour = 0xFF0000;
        std::string fontAliasFile, fontFamily;
        int fontPixels = 20;
        int tickMs = 66;
    };
    struct Listeners {
        std::function<void(int x, int y)> clicked;
        std::function<void()> tick;
    };

    static std::unique_ptr<GtkScanWindow> show(const Look& look, Listeners listeners);
    ~GtkScanWindow();
    GtkScanWindow(const GtkScanWindow&) = delete;
    GtkScanWindow& operator=(const GtkScanWindow&) = delete;

    // Blue, green, red, unused bytes, top row first; shown 1:1 in the middle.
    void setPicture(int width, int height, std::vector<uint8_t> bgrx);
    // "" for none.
    void setMessage(const std::string& message);
    void moveTo(int x, int y);
    void setVisible(bool visible);
    unsigned long x11Window() const;

    struct State;

private:
    explicit GtkScanWindow(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

}  // namespace os
