#include "features/media/SyncClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A clock runs on from where it was set at its speed, stands while paused, and reads nothing once its
// queue moved on to a newer serial (a seek), until it is set with that serial.
TEST(SyncClock, RunsFromItsSettingAtItsSpeedAndReadsNothingForAStaleSerial) {
    int queueSerial = 1;
    ff::SyncClock clock(&queueSerial);
    EXPECT_TRUE(std::isnan(clock.Get(0)));
    clock.Set(10, 1, 100);
    EXPECT_DOUBLE_EQ(clock.Get(102), 12);
    clock.SetSpeed(1.1, 102);
    EXPECT_NEAR(clock.Get(112), 23, 1e-9);
    clock.SetPaused(true, 112);
    EXPECT_NEAR(clock.Get(200), 23, 1e-9);
    clock.SetPaused(false, 200);
    EXPECT_NEAR(clock.Get(210), 34, 1e-9);
    queueSerial = 2;
    EXPECT_TRUE(std::isnan(clock.Get(210)));
    clock.Set(5, 2, 210);
    EXPECT_NEAR(clock.Get(211), 6.1, 1e-9);  // still at its speed
}

// The external clock takes the sound's time only when it has none or the two drifted more than 10 s
// apart: a small drift is the speed adjustment's to close.
TEST(SyncClock, FollowsAnotherClockOnlyWhenUndefinedOrFarApart) {
    int audioSerial = 0;
    ff::SyncClock audio(&audioSerial);
    ff::SyncClock external;
    audio.Set(3, 0, 0);
    external.Follow(audio, 0);
    EXPECT_DOUBLE_EQ(external.Get(1), 4);
    audio.Set(8, 0, 1);
    external.Follow(audio, 1);
    EXPECT_DOUBLE_EQ(external.Get(1), 4);
    audio.Set(20, 0, 1);
    external.Follow(audio, 1);
    EXPECT_DOUBLE_EQ(external.Get(1), 20);
    audioSerial = 1;  // a stale sound clock leaves the external one alone
    external.Follow(audio, 2);
    EXPECT_DOUBLE_EQ(external.Get(2), 21);
}

TEST(SyncClock, TheMasterIsTheChosenClockWhereTheStreamsHaveIt) {
    using ff::MasterClock;
    struct Case {
        MasterClock choice;
        bool video, audio;
        MasterClock expected;
    } cases[] = {
        {MasterClock::Audio, true, true, MasterClock::Audio},
        {MasterClock::Audio, true, false, MasterClock::External},
        {MasterClock::Video, true, true, MasterClock::Video},
        {MasterClock::Video, false, true, MasterClock::Audio},  // sound only: the sound's
        {MasterClock::Video, false, false, MasterClock::External},
        {MasterClock::External, true, true, MasterClock::External},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ff::MasterClockKind(c.choice, c.video, c.audio), c.expected)
            << static_cast<int>(c.choice) << c.video << c.audio;
}

TEST(SyncClock, TargetDelayHoldsPicturesAgainstTheMaster) {
    struct Case {
        double delay, video, master, expected;
    } cases[] = {
        {0.04, 10.0, 10.0, 0.04},   // in step
        {0.04, 10.0, 10.03, 0.04},  // within the 40 ms threshold
        {0.04, 10.0, 10.5, 0.0},    // far behind: shown at once
        {0.04, 10.0, 10.05, 0.0},   // behind by more than the delay
        {0.2, 10.0, 10.15, 0.05},   // behind, a long picture is shortened by the gap
        {0.04, 10.05, 10.0, 0.08},  // ahead: doubled
        {0.2, 10.15, 10.0, 0.35},   // ahead after a long picture: lengthened by the gap
        {0.04, 10.0, 25.0, 0.04},   // a jump beyond the longest picture is not synced
        {0.04, kNaN, 10.0, 0.04},   // no video clock yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ff::TargetDelay(c.delay, c.video, c.master, 10), c.expected, 1e-9)
            << c.delay << " " << c.video << " " << c.master;
}

TEST(SyncClock, ExternalClockSpeedFollowsHowFullTheLiveQueuesAre) {
    struct Case {
        double speed;
        int video, audio;
        double expected;
    } cases[] = {
        {1.0, 25, 60, 0.998},                          // video runs low (at most half of 50)
        {1.0, 60, 10, 0.998},                          // sound runs low
        {0.9, 0, 0, 0.9},                              // never below 0.9
        {1.0, 101, 101, 1.002},                        // both well filled
        {1.0, -1, 101, 1.002},                         // no video stream: only the sound counts
        {1.1, 200, 200, 1.1},                          // never above 1.1
        {1.0, 101, 100, 1.0},                          // in between: stays at 1
        {1.05, 50, 50, 1.048},                         // in between: back towards 1
        {0.95, 50, 50, 0.952},  {1.001, 50, 50, 1.0},  // not past 1
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ff::ExternalClockSpeed(c.speed, c.video, c.audio, 50), c.expected, 1e-9)
            << c.speed << " " << c.video << " " << c.audio;
}

// Sound that is not the master is stretched or shrunk by at most a tenth, only once the gap has been
// averaged over 20 callbacks and only while that average exceeds the threshold; a gap of 10 s or an
// unknown one starts the average again.
TEST(SyncClock, AudioCorrectionActsOnTheAveragedGapWithinATenth) {
    ff::AudioSyncCorrection correction(0.02);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(correction.WantedSamples(1000, 48000, 0.01), 1000) << i;
    EXPECT_EQ(correction.WantedSamples(1000, 48000, 0.01), 1000);  // the average stays below 20 ms
    for (int i = 0; i < 40; ++i)
        correction.WantedSamples(1000, 48000, 0.1);
    EXPECT_EQ(correction.WantedSamples(1000, 48000, 0.1), 1100);    // 4800 more wanted, a tenth given
    EXPECT_EQ(correction.WantedSamples(1000, 48000, 0.001), 1048);  // the average still exceeds it
    EXPECT_EQ(correction.WantedSamples(1000, 48000, -0.1), 900);
    EXPECT_EQ(correction.WantedSamples(1000, 48000, 12), 1000);
    EXPECT_EQ(correction.WantedSamples(1000, 48000, 0.1), 1000);  // counting again from the start
    EXPECT_EQ(correction.WantedSamples(1000, 48000, kNaN), 1000);
}

}  // namespace
