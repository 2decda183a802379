#pragma once

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _GtkWidget GtkWidget;

namespace os {

// A dark window laid over the owner window while a message box waits, taking the clicks meant for the
// owner. With a compositor it is black at 60 % opacity over whatever the owner shows; without one it
// shows the picture it is given (the owner's view, already darkened). Needs a started GtkSession.
// UI thread only.
class GtkCoverWindow {
public:
    static constexpr double kOpacity = 153 / 255.0;

    // Over that screen rectangle, above the session's owner window; null without a started GtkSession or
    // for an empty rectangle.
    static std::unique_ptr<GtkCoverWindow> show(int x, int y, int width, int height);
    ~GtkCoverWindow();
    GtkCoverWindow(const GtkCoverWindow&) = delete;
    GtkCoverWindow& operator=(const GtkCoverWindow&) = delete;

    // True when the desktop composes windows, so the cover's own opacity dims what lies below.
    bool translucent() const;
    // Straight RGBA, top row first, drawn stretched over the window; ignored when translucent.
    void setPicture(std::vector<uint8_t> rgba, int width, int height);
    void moveTo(int x, int y);
    void setVisible(bool visible);
    bool visible() const;
    unsigned long x11Window() const;

    struct State;

private:
    explicit GtkCoverWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace os
