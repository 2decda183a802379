#pragma once

#include "base/vqClock.h"

#include <cstdint>

// The UI thread's share of one frame for work that can arrive in bulk (a burst of replies, the page
// messages of a busy page): the first `minimum` items always go, the next ones while the share lasts; the
// rest waits, in order, for the next frame. Made afresh for each frame's share.
class vqFrameBudget {
public:
    using Clock = int64_t (*)();  // monotonic microseconds

    explicit vqFrameBudget(int64_t micros, Clock clock = vq_now_microseconds, int minimum = 1)
        : m_micros(micros), m_clock(clock), m_start(clock()), m_left(minimum) {}

    // Asked before each item.
    bool Allows() {
        if (m_left > 0) {
            --m_left;
            return true;
        }
        return m_clock() - m_start < m_micros;
    }

private:
    int64_t m_micros;
    Clock m_clock;
    int64_t m_start;
    int m_left;
};
