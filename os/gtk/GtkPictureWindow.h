#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

typedef struct _GtkWidget GtkWidget;

namespace os {

// A picture in a popup window without frame, above the session's owner window: the frames of a still
// or animated picture stretched over an area of the window, over a background picture (a frame mask)
// stretched over the whole window, with rounded corners when asked. Clicks are reported in window
// pixels. Frames play in order, each for its own delay. Needs a started GtkSession. UI thread only.
class GtkPictureWindow {
public:
    struct Frame {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // straight RGBA, top row first
        int delayMs = 0;
    };
    struct Look {
        int x = 0, y = 0, width = 0, height = 0;                  // on the screen
        int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;  // where the frames go
        int cornerRadius = 0;
        bool white = false;  // a white ground under the pictures; else black
    };
    using Clicked = std::function<void(int x, int y)>;

    static std::unique_ptr<GtkPictureWindow> show(const Look& look, Clicked clicked);
    ~GtkPictureWindow();
    GtkPictureWindow(const GtkPictureWindow&) = delete;
    GtkPictureWindow& operator=(const GtkPictureWindow&) = delete;

    void setFrames(std::vector<Frame> frames);
    void setBackground(Frame background);
    // Where the frames go, in window pixels.
    void setArea(int x, int y, int width, int height);
    void moveTo(int x, int y);
    void setVisible(bool visible);
    int frameIndex() const;
    unsigned long x11Window() const;

    struct State;

private:
    explicit GtkPictureWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace os
