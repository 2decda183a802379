#pragma once

#include <functional>
#include <memory>
#include <string>

// The desktop display of the countdown: a window made for one display mode (1-4 a corner, 5 the whole
// screen) showing the remaining time. UI thread.
class CCountDownWindow {
public:
    using Factory = std::function<std::unique_ptr<CCountDownWindow>()>;

    virtual ~CCountDownWindow() = default;
    // False when the window cannot be made for the mode; the countdown then tries again at its next news.
    virtual bool Create(int mode) = 0;
    // Redraws only when the text changes.
    virtual void SetText(const std::string& text) = 0;
    virtual int GetMode() const = 0;
};
