#pragma once

#include <mutex>

namespace ff {

// A clock that playback keeps in step with what was last heard or shown: set to a timestamp at a moment of
// the steady clock, it runs on from there at its speed. It reads NaN while its serial is not the serial of
// the queue it belongs to (a seek made what it was set from stale). Times are seconds; the caller passes now.
class SyncClock {
public:
    // queueSerial: the serial of the packets the clock is timed by; null for a clock of its own (external).
    explicit SyncClock(const int* queueSerial = nullptr);

    double Get(double now) const;
    void Set(double pts, int serial, double now);
    void SetSpeed(double speed, double now);
    double Speed() const { return m_speed; }
    void SetPaused(bool paused, double now);
    int Serial() const { return m_serial; }
    // When it was last set, on the steady clock.
    double LastUpdated() const { return m_lastUpdated; }
    // Takes the other clock's value when this one is undefined or the two are more than 10 s apart.
    void Follow(const SyncClock& other, double now);

private:
    double m_pts;
    double m_ptsDrift;
    double m_lastUpdated;
    double m_speed = 1;
    int m_serial = -1;
    bool m_paused = false;
    const int* m_queueSerial;
};

// A clock that the player and the sound's callback both set, each step under a lock of its own: the callback
// lets it follow the sound's clock without taking the player's lock on SDL's audio thread.
class SharedSyncClock {
public:
    double Get(double now) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_clock.Get(now);
    }
    // Runs step on the clock under its lock, so that what step reads and sets is one move of the clock.
    template <typename Step>
    auto With(Step step) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return step(m_clock);
    }

private:
    mutable std::mutex m_mutex;
    SyncClock m_clock;
};

// A gap between clocks this large is no drift to correct but a jump: the clocks are set again instead.
inline constexpr double kNoSyncThreshold = 10;
// The most a picture is held longer or shorter by; a frame timer further behind is not caught up with.
inline constexpr double kSyncThresholdMax = 0.1;

enum class MasterClock { Audio, Video, External };

// The clock the others follow, as chosen where the streams allow it: the pictures' falls back to the
// sound's without pictures, the sound's to the external clock without sound.
MasterClock MasterClockKind(MasterClock choice, bool hasVideo, bool hasAudio);

// How long the picture after one that lasted delay seconds is held so that pictures keep up with the master:
// shortened (to 0 at least) when they are behind, doubled (or lengthened by the gap after a long picture)
// when ahead; unchanged within the threshold or when the gap is NaN or above maxFrameDuration.
double TargetDelay(double delay, double videoClock, double masterClock, double maxFrameDuration);

// The external clock's speed of a live input after one refresh: slower while a queue runs low (at most
// half of minPackets), faster while every open queue holds over twice that, else back towards 1.
// A stream that is not open passes -1.
double ExternalClockSpeed(double speed, int videoPackets, int audioPackets, int minPackets);

// Stretches or shrinks the sound handed out so that its clock closes on the master when the sound is not the
// master: the gap is averaged over about 20 callbacks and acted on beyond threshold seconds.
class AudioSyncCorrection {
public:
    // threshold: the gap tolerated, the device buffer's length in seconds.
    explicit AudioSyncCorrection(double threshold = 0) : m_threshold(threshold) {}
    // The samples to make of a frame of samples; gap = audio clock - master clock (NaN when unknown).
    int WantedSamples(int samples, int rate, double gap);
    void Reset() { m_sum = 0, m_count = 0; }

private:
    double m_threshold;
    double m_sum = 0;
    int m_count = 0;
};

}  // namespace ff
