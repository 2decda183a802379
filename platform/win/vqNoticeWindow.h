#pragma once

#include "os/MonotonicClock.h"
#include "ui/widgets/popups/vqNoticeWindowServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace os {
class GtkNoticeWindow;
}

// The desktop notice window on this system: a GTK notice that fades from alpha 200 to nothing over four
// seconds by a timer of the director's scheduler, then closes. Without a display nothing is shown.
// UI thread only.
class vqNoticeWindow : public vqNoticeWindowServices {
public:
    static constexpr int64_t kDurationMs = 4000;
    static constexpr int kStartAlpha = 200;

    // nowMs: a clock in milliseconds that only moves forward.
    explicit vqNoticeWindow(std::function<int64_t()> nowMs = os::MonotonicClock::milliseconds);
    ~vqNoticeWindow() override;
    vqNoticeWindow(const vqNoticeWindow&) = delete;
    vqNoticeWindow& operator=(const vqNoticeWindow&) = delete;

    bool ShowNotice(const std::string& text, float fontHeight, cocos2d::ccColor3B color) override;
    // Fades every notice to the clock's time and closes those whose time is over.
    void Fade();
    // The X11 windows of the notices on screen now, oldest first.
    std::vector<unsigned long> ShownWindows() const;

private:
    struct Notice {
        std::unique_ptr<os::GtkNoticeWindow> window;
        int64_t startMs;
    };
    class Ticker;
    void ScheduleFade();
    void UnscheduleFade();

    std::function<int64_t()> m_nowMs;
    std::vector<Notice> m_notices;
    Ticker* m_pTicker;  // retained
};
