/*
 * Shows each notice as a GTK window of its own and fades all of them with one scheduler timer.
 * ShowNotice stores the window with its start time; Fade works out the opacity from the clock, so
 * late or missed ticks do not lengthen a notice. Dropping a list entry destroys its window, and
 * the timer is unscheduled when the list becomes empty.
 */
#include "platform/win/vqNoticeWindow.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCScheduler.h"
#include "os/gtk/GtkNoticeWindow.h"
#include "platform/win/vqGtkHost.h"

#include <algorithm>

namespace {

constexpr float kFadeInterval = 0.01f;
// The face the notice asks for; the program's font aliases map it to an installed font.
constexpr const char* kNoticeFont = "SimSun";

}  // namespace

// Holds a plain reference to the owner, so it must be unscheduled before the owner is destroyed.
class vqNoticeWindow::Ticker : public cocos2d::CCObject {
public:
    explicit Ticker(vqNoticeWindow& owner) : m_owner(owner) {}
    void Tick(float /*dt*/) { m_owner.Fade(); }

private:
    vqNoticeWindow& m_owner;
};

vqNoticeWindow::vqNoticeWindow(std::function<int64_t()> nowMs)
    : m_nowMs(std::move(nowMs)), m_pTicker(new Ticker(*this)) {}

vqNoticeWindow::~vqNoticeWindow() {
    // The fade is scheduled exactly while notices are shown.
    if (!m_notices.empty())
        UnscheduleFade();
    m_pTicker->release();
}

bool vqNoticeWindow::ShowNotice(const std::string& text, float fontHeight, cocos2d::ccColor3B color) {
    if (text.empty() || !vqGtkHost::Ensure())
        return false;
    os::GtkNoticeWindow::Look look;
    look.text = text;
    look.fontFamily = kNoticeFont;
    look.fontPixels = fontHeight;
    look.red = color.r;
    look.green = color.g;
    look.blue = color.b;
    look.fontAliasFile = vqGtkHost::FontAliasFile();
    std::unique_ptr<os::GtkNoticeWindow> window = os::GtkNoticeWindow::show(look);
    if (!window)
        return false;
    // The first opacity is set here, 200 / 255 or about 0.78, rather than waiting for the first
    // tick.
    window->setOpacity(kStartAlpha / 255.0);
    m_notices.push_back({std::move(window), m_nowMs()});
    ScheduleFade();
    return true;
}

// A purged director drops its timers, so the fade is scheduled again on the director of the day.
void vqNoticeWindow::ScheduleFade() {
    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    if (!scheduler->isScheduled(schedule_selector(Ticker::Tick), m_pTicker))
        scheduler->scheduleSelector(schedule_selector(Ticker::Tick), m_pTicker, kFadeInterval, false);
}

void vqNoticeWindow::UnscheduleFade() {
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(Ticker::Tick),
                                                                              m_pTicker);
}

void vqNoticeWindow::Fade() {
    const int64_t now = m_nowMs();
    // A notice goes at an age of exactly 4000 ms, so the share computed below stays above zero.
    std::erase_if(m_notices, [now](const Notice& notice) { return now - notice.startMs >= kDurationMs; });
    for (Notice& notice : m_notices) {
        // After 1000 ms the share left is 3000 / 4000 = 0.75, which gives an opacity of 0.75 * 200
        // / 255, about 0.59. The cap at 1.0 holds the starting opacity if the clock reads earlier
        // than the start time.
        const double left = static_cast<double>(kDurationMs - (now - notice.startMs)) / kDurationMs;
        notice.window->setOpacity(std::min(1.0, left) * kStartAlpha / 255.0);
    }
    if (m_notices.empty())
        UnscheduleFade();
}

std::vector<unsigned long> vqNoticeWindow::ShownWindows() const {
    std::vector<unsigned long> windows;
    for (const Notice& notice : m_notices)
        windows.push_back(notice.window->x11Window());
    return windows;
}
