#pragma once

#include <chrono>
#include <functional>

namespace engine::sdl {

// Keeps frames at the animation interval: after each frame, how long to wait before the next one.
// Deadlines advance by whole intervals so frames do not drift; after a stall longer than an
// interval the schedule starts again from now instead of rushing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    explicit FramePacer(double intervalSeconds = 1.0 / 60, Now now = Clock::now);

    void setInterval(double intervalSeconds);
    Clock::duration interval() const { return m_interval; }
    // Call when a frame is done; returns the time to wait (zero when already late).
    Clock::duration frameDone();

private:
    Clock::duration m_interval;
    Now m_now;
    Clock::time_point m_deadline;
    bool m_started = false;
};

}  // namespace engine::sdl
