#pragma once

#include <chrono>

namespace engine {

// Where the director gets each frame's delta time.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous call (the first call gives the nominal frame time).
    virtual float nextDelta() = 0;
    // The run loop waited this long with nothing due: the next delta leaves that time out.
    virtual void skip(double seconds) { (void)seconds; }
};

// Steady wall time, clamped so a stall (a debugger, a suspended laptop) is not one huge step.
class RealClock : public FrameClock {
public:
    static constexpr float kMaxDelta = 0.25f;
    explicit RealClock(float firstDelta = 1.0f / 60) : m_firstDelta(firstDelta) {}
    float nextDelta() override;
    void skip(double seconds) override;

private:
    float m_firstDelta;
    bool m_started = false;
    std::chrono::steady_clock::time_point m_last;
};

// Tests: every frame lasts exactly the configured step.
class ManualClock : public FrameClock {
public:
    explicit ManualClock(float step = 1.0f / 60) : m_step(step) {}
    void setStep(float step) { m_step = step; }
    float nextDelta() override { return m_step; }

private:
    float m_step;
};

// Comparing accumulated frame times: 6 x (1/60) must count as 0.1 s although float sums drift.
inline constexpr float kTimeEpsilon = 1e-4f;
inline bool timeReached(float elapsed, float target) {
    return elapsed + kTimeEpsilon >= target;
}

}  // namespace engine
