#include "engine/sdl/FramePacer.h"

namespace engine::sdl {

FramePacer::FramePacer(double intervalSeconds, Now now) : m_now(std::move(now)) { setInterval(intervalSeconds); }

void FramePacer::setInterval(double intervalSeconds)
{
    // Below a millisecond (or nonsense) the loop would spin; keep the usual 60 frames a second.
    if (!(intervalSeconds >= 0.001)) intervalSeconds = 1.0 / 60;
    m_interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(intervalSeconds));
    m_started = false;
}

FramePacer::Clock::duration FramePacer::frameDone()
{
    Clock::time_point now = m_now();
    if (!m_started) {
        m_started = true;
        m_deadline = now + m_interval;
    } else {
        m_deadline += m_interval;
        if (m_deadline + m_interval < now) m_deadline = now + m_interval;  // a stall: start again
    }
    return m_deadline > now ? m_deadline - now : Clock::duration::zero();
}

}  // namespace engine::sdl
