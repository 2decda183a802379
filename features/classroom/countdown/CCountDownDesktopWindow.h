#pragma once

#include "features/classroom/countdown/CCountDownWindow.h"

#include <memory>

namespace os {
class GtkCountDownWindow;
}

// The countdown's window over the desktop: a small one in a screen corner kept above the other windows
// (modes 1-4), or the whole screen with a close button (mode 5). Escape or the button turns the display
// off; the countdown itself runs on.
class CCountDownDesktopWindow : public CCountDownWindow {
public:
    static constexpr int kFullScreenEvent = 1064;

    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        bool topmost = false;
    };
    // The window of a mode on a screen of that size; false for a mode without a window.
    static bool GetGeometry(int mode, int screenWidth, int screenHeight, Geometry* out);

    CCountDownDesktopWindow();
    ~CCountDownDesktopWindow() override;

    bool Create(int mode) override;
    void SetText(const std::string& text) override;
    int GetMode() const override { return m_nMode; }
    // The X11 window, 0 without one.
    unsigned long GetNativeWindow() const;

private:
    std::unique_ptr<os::GtkCountDownWindow> m_window;
    int m_nMode = 0;
};
