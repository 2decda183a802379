/*
 * Feeds timed points to the pen smoother and checks the pressure it returns and the samples it
 * builds up. AddInputPoint turns speed into pressure, slow moves giving high values and fast ones
 * low, and Finish ends the stroke with a falling tail. The speed tuning is global to the process,
 * so the fixture puts it back after each test.
 */
#include "ui/drawing/board/CPenSmoother.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Restores the process-wide tuning a test changed.
class PenSmoother : public ::testing::Test {
protected:
    void TearDown() override {
        PenSpeedCeiling = ceiling;
        PenSpeedExponent = exponent;
    }
    // Read when the fixture is built, which is before the test body can change the tuning.
    float ceiling = PenSpeedCeiling;
    float exponent = PenSpeedExponent;
};

}  // namespace

TEST_F(PenSmoother, TakesPointsOnlyTwentyMillisecondsApartAndHalfAUnitAway) {
    struct Case {
        const char* what;
        float x;
        int64_t time;
        bool taken;
    };
    // Each case follows a first point at the origin at time 0. Exactly 20 ms is enough, while 0.4
    // units is too near even after 40 ms.
    const Case cases[] = {
        {"10 ms later", 10, 10, false},  {"the same time", 10, 0, false}, {"earlier", 10, -5, false},
        {"too close", 0.4f, 40, false},  {"20 ms later", 10, 20, true},
    };
    for (const Case& c : cases) {
        CPenSmoother smoother = CPenSmoother::Create();
        EXPECT_FLOAT_EQ(smoother.AddInputPoint(0, 0, 0), 0.3f);
        ASSERT_EQ(smoother.samples.size(), 1u);
        EXPECT_FLOAT_EQ(smoother.samples[0].pressure, 0.3f);
        const float pressure = smoother.AddInputPoint(c.x, 0, c.time);
        // A refused point returns no positive pressure and adds no sample, so callers can tell it
        // from the 0.3 a first point gets.
        EXPECT_EQ(pressure > 0, c.taken) << c.what;
        EXPECT_EQ(smoother.samples.size() > 1, c.taken) << c.what;
    }
}

TEST_F(PenSmoother, SlowMovesKeepThePressureNearOne) {
    CPenSmoother smoother = CPenSmoother::Create();
    float pressure = 0;
    // One unit in 200 ms is 0.005 units per millisecond. The many points let the pressure climb
    // from its starting 0.3, as it changes by limited steps.
    for (int i = 0; i < 60; ++i)
        pressure = smoother.AddInputPoint(static_cast<float>(i), 0, i * 200);
    EXPECT_GT(pressure, 0.9f);
    EXPECT_LE(pressure, 1.0f);
}

TEST_F(PenSmoother, FastMovesDriveThePressureDownByAtMostTheAllowedStep) {
    // With exponent 1 the speed is plain units per millisecond; 2 units in 20 ms is twice this ceiling.
    PenSpeedCeiling = 0.05f;
    PenSpeedExponent = 1;
    CPenSmoother smoother = CPenSmoother::Create();
    float last = 0;
    for (int i = 0; i < 30; ++i)
        last = smoother.AddInputPoint(i * 2.0f, 0, i * 10000);  // slow: the target stays near 1
    ASSERT_GT(last, 0.8f);
    ASSERT_GE(smoother.samples.size(), 5u);
    // Step factor 0.05: the speed pressure falls by 2 x 0.05, and the point gets the mean with the last.
    const float fast = smoother.AddInputPoint(60, 0, 290000 + 20);
    // From a settled pressure p the speed pressure drops to p - 0.1, and its mean with p is p -
    // 0.05.
    EXPECT_NEAR(fast, last - 0.05f, 1e-5f);
    float pressure = fast;
    for (int i = 1; i < 200; ++i)
        pressure = smoother.AddInputPoint(60.0f + 2 * i, 0, 290020 + 20 * i);
    // However long the fast move lasts, the pressure levels out near 0.05 and does not reach zero.
    EXPECT_NEAR(pressure, 0.05f, 0.01f);
}

TEST_F(PenSmoother, FinishRunsStraightDownToATenthAtTheLastPoint) {
    CPenSmoother smoother = CPenSmoother::Create();
    smoother.AddInputPoint(0, 0, 0);
    smoother.Finish(4, 0);
    ASSERT_GT(smoother.samples.size(), 2u);
    const CPenSmoother::Sample& last = smoother.samples.back();
    EXPECT_FLOAT_EQ(last.x, 4);
    EXPECT_FLOAT_EQ(last.pressure, 0.1f);
    for (size_t i = 1; i < smoother.samples.size(); ++i) {
        // The small allowance is for float rounding; otherwise no sample may be thicker than the
        // one before it.
        EXPECT_LE(smoother.samples[i].pressure, smoother.samples[i - 1].pressure + 1e-6f);
        EXPECT_FLOAT_EQ(smoother.samples[i].y, 0);
    }
    CPenSmoother empty = CPenSmoother::Create();
    // With no point to start from there is nothing to taper, so Finish must not add even its own
    // end point.
    empty.Finish(4, 0);
    EXPECT_TRUE(empty.samples.empty());
}

TEST_F(PenSmoother, DrawsAsManySamplesEitherWay) {
    auto count = [](float start, float step) {
        CPenSmoother smoother = CPenSmoother::Create();
        for (int i = 0; i < 6; ++i)
            smoother.AddInputPoint(start + step * i, 10, i * 40);
        smoother.Finish(start + step * 6, 10);
        return smoother.samples.size();
    };
    // The same path of 60 units drawn rightwards and leftwards. Sample counts must depend on
    // distance, not on its sign.
    EXPECT_EQ(count(0, 10), count(60, -10));
}

TEST_F(PenSmoother, BoundsTheSamplesOfAbsurdlyLongMoves) {
    CPenSmoother smoother = CPenSmoother::Create();
    smoother.AddInputPoint(0, 0, 0);
    // Points 20 ms apart are accepted, so these moves really are interpolated. If samples grew
    // with distance alone, a billion units would exhaust memory.
    smoother.AddInputPoint(1e9f, 1e9f, 20);
    smoother.AddInputPoint(-1e9f, 1e9f, 40);
    smoother.Finish(0, 0);
    EXPECT_LE(smoother.samples.size(), 200000u);
}
