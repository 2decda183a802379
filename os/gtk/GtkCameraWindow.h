#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace os {

// A titled window above the session's owner window: a live picture over the top of its client area and
// a strip below it with two push buttons, the second at the right. The picture is asked for every
// 1/30 s. Button presses and the title bar's close run their listeners from the main loop, never inside
// GTK's own handlers, so a listener may destroy the window. Needs a started GtkSession. UI thread only.
class GtkCameraWindow {
public:
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // straight RGBA, top row first
    };
    struct Look {
        std::string title;
        int x = 0, y = 0;
        int pictureWidth = 640, pictureHeight = 480;
        int stripHeight = 70;
        int buttonWidth = 100, buttonHeight = 60, buttonGap = 20;
        std::string first, second;
    };
    struct Listeners {
        std::function<void()> first, second, closed;
        // Fills the picture when a new one is there.
        std::function<bool(Picture*)> nextPicture;
    };

    static std::unique_ptr<GtkCameraWindow> show(const Look& look, Listeners listeners);
    ~GtkCameraWindow();
    GtkCameraWindow(const GtkCameraWindow&) = delete;
    GtkCameraWindow& operator=(const GtkCameraWindow&) = delete;

    void setButtonTexts(const std::string& first, const std::string& second);
    std::string firstText() const;
    std::string secondText() const;
    unsigned long x11Window() const;

    struct State;

private:
    explicit GtkCameraWindow(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

}  // namespace os
