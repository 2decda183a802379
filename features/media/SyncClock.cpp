/*
 * Keeps playback clocks as a reading plus the moment it was set, and works out the corrections
 * that hold pictures, sound and an external clock together. Set stores a base, Get runs on from
 * it, and speed changes, pauses and following all go through these two. No function here reads the
 * time itself, so the caller's now values must come from one time source.
 */
#include "features/media/SyncClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ff {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Pictures closer to the master than this are never held longer or shorter; nor further than the max.
constexpr double kSyncThresholdMin = 0.04;
// A picture shown this long is lengthened only by the gap, not doubled.
constexpr double kFrameDuplicationThreshold = 0.1;
constexpr double kSpeedMin = 0.9;
constexpr double kSpeedMax = 1.1;
constexpr double kSpeedStep = 0.002;
constexpr int kAverageCallbacks = 20;
constexpr int kMaxCorrectionPercent = 10;

}  // namespace

SyncClock::SyncClock(const int* queueSerial)
    : m_pts(kNaN), m_ptsDrift(kNaN), m_lastUpdated(0), m_queueSerial(queueSerial) {}

double SyncClock::Get(double now) const {
    // A base set under an older serial reads as NaN until Set brings the current one; without a
    // queue serial this check is skipped.
    if (m_queueSerial && *m_queueSerial != m_serial)
        return kNaN;
    if (m_paused)
        return m_pts;
    // Amounts to pts plus elapsed time times speed: set to 10 at 100 with speed 0.9, it reads 11.8
    // at 102.
    return m_ptsDrift + now - (now - m_lastUpdated) * (1.0 - m_speed);
}

void SyncClock::Set(double pts, int serial, double now) {
    m_pts = pts;
    m_lastUpdated = now;
    m_ptsDrift = pts - now;
    m_serial = serial;
}

void SyncClock::SetSpeed(double speed, double now) {
    // Rebase at the old speed first, or the new speed would also apply to time already elapsed.
    Set(Get(now), m_serial, now);
    m_speed = speed;
}

void SyncClock::SetPaused(bool paused, double now) {
    if (paused == m_paused)
        return;
    // Pausing keeps the reading; resuming runs on from it.
    const double value = Get(now);
    m_paused = paused;
    // Moving the base to now keeps the paused time out of the reading after a resume.
    Set(value, m_serial, now);
}

void SyncClock::Follow(const SyncClock& other, double now) {
    const double mine = Get(now);
    const double theirs = other.Get(now);
    if (!std::isnan(theirs) && (std::isnan(mine) || std::fabs(mine - theirs) > kNoSyncThreshold))
        Set(theirs, other.m_serial, now);
}

MasterClock MasterClockKind(MasterClock choice, bool hasVideo, bool hasAudio) {
    if (choice == MasterClock::Video && hasVideo)
        return MasterClock::Video;
    if (choice == MasterClock::External)
        return MasterClock::External;
    return hasAudio ? MasterClock::Audio : MasterClock::External;
}

// A positive gap means the pictures are ahead. With a delay of 0.04, a gap of -0.06 gives 0 and
// 0.06 gives 0.08; with a delay of 0.2, a gap of 0.3 gives 0.5.
double TargetDelay(double delay, double videoClock, double masterClock, double maxFrameDuration) {
    const double gap = videoClock - masterClock;
    const double threshold = std::max(kSyncThresholdMin, std::min(kSyncThresholdMax, delay));
    if (std::isnan(gap) || std::fabs(gap) >= maxFrameDuration)
        return delay;
    if (gap <= -threshold)
        return std::max(0.0, delay + gap);
    if (gap >= threshold && delay > kFrameDuplicationThreshold)
        return delay + gap;
    if (gap >= threshold)
        return 2 * delay;
    return delay;
}

double ExternalClockSpeed(double speed, int videoPackets, int audioPackets, int minPackets) {
    const auto low = [&](int packets) { return packets >= 0 && packets <= minPackets / 2; };
    // A negative count is plenty and never low, leaving the choice to the other stream.
    const auto plenty = [&](int packets) { return packets < 0 || packets > 2 * minPackets; };
    if (low(videoPackets) || low(audioPackets))
        return std::max(kSpeedMin, speed - kSpeedStep);
    if (plenty(videoPackets) && plenty(audioPackets))
        return std::min(kSpeedMax, speed + kSpeedStep);
    if (speed == 1.0)
        return speed;
    // Back towards 1 by one step, never past it.
    return speed > 1.0 ? std::max(1.0, speed - kSpeedStep) : std::min(1.0, speed + kSpeedStep);
}

int AudioSyncCorrection::WantedSamples(int samples, int rate, double gap) {
    if (std::isnan(gap) || std::fabs(gap) >= kNoSyncThreshold) {
        // Too far apart to close by stretching: start the average again.
        Reset();
        return samples;
    }
    // Each callback's gap weighs 1 % of itself after 20 more callbacks.
    static const double coefficient = std::exp(std::log(0.01) / kAverageCallbacks);
    m_sum = gap + coefficient * m_sum;
    if (m_count < kAverageCallbacks) {
        ++m_count;
        return samples;
    }
    // Scales the weighted sum so that a constant gap averages to itself.
    const double average = m_sum * (1.0 - coefficient);
    if (std::fabs(average) < m_threshold)
        return samples;
    // The average decides whether to correct, the current gap how much: 1024 samples at 48000 with
    // gap 0.01 want 1504, clamped to 1126.
    const int wanted = samples + static_cast<int>(gap * rate);
    const int least = samples * (100 - kMaxCorrectionPercent) / 100;
    const int most = samples * (100 + kMaxCorrectionPercent) / 100;
    return std::clamp(wanted, least, most);
}

}  // namespace ff
