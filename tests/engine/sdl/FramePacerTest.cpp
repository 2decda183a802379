#include "engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

using engine::sdl::FramePacer;
using namespace std::chrono_literals;

namespace {

// Frames of a given length against a clock the test moves.
class PacedLoop {
public:
    explicit PacedLoop(double interval) : pacer(interval, [this] { return now; }) {}
    // A frame that took `work`, then the wait the pacer asks for; returns that wait.
    FramePacer::Clock::duration frame(FramePacer::Clock::duration work)
    {
        now += work;
        FramePacer::Clock::duration wait = pacer.frameDone();
        now += wait;
        return wait;
    }

    FramePacer::Clock::time_point now{};
    FramePacer pacer;
};

}  // namespace

TEST(FramePacer, WaitsOutTheRestOfEachIntervalWithoutDrifting)
{
    PacedLoop loop(0.01);
    FramePacer::Clock::time_point start = loop.now;
    loop.frame(0ms);
    for (int i = 0; i < 99; ++i) loop.frame(3ms);
    // 100 frames of 10 ms each, whatever each frame cost.
    EXPECT_EQ(loop.now - start, 1000ms);
}

TEST(FramePacer, LateFramesDoNotWaitAndAStallRestartsTheSchedule)
{
    PacedLoop loop(0.01);
    loop.frame(0ms);
    EXPECT_EQ(loop.frame(15ms), 0ms);  // late by 5 ms: no wait...
    EXPECT_EQ(loop.frame(0ms), 5ms);   // ...and the schedule catches up
    // After a stall: a full interval from now, not a burst of frames to catch up.
    EXPECT_EQ(loop.frame(500ms), 10ms);
    EXPECT_EQ(loop.frame(0ms), 10ms);
}

TEST(FramePacer, NonsenseIntervalsFallBackToSixtyFramesASecond)
{
    for (double interval : {0.0, -1.0, 1e-9}) {
        FramePacer pacer(interval);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(pacer.interval()).count(), 16666) << interval;
    }
}
