/*
 * Measures the steady time between frames, leaving out waits reported through skip.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

float RealClock::nextDelta() {
    auto now = std::chrono::steady_clock::now();
    if (!m_started) {
        m_started = true;
        m_last = now;
        return m_firstDelta;
    }
    float delta = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    return std::clamp(delta, 0.0f, kMaxDelta);
}

// m_last may move past the present; the lower clamp in nextDelta then gives 0 instead of a
// negative step.
void RealClock::skip(double seconds) {
    if (m_started && seconds > 0)
        m_last += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
}

}  // namespace engine
