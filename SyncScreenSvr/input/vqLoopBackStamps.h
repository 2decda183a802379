#pragma once

#include <cstdint>

// The time stamps of the speaker loop-back's packets, counted in samples. A packet is stamped where the
// last one ended, so the stamps run on without gaps; the owner's clock (one frame interval ahead) starts
// them, restarts them after a pause in the sound (no sound for more than two frame intervals) or after
// dropped sound, and re-bases them when it is more than a second away.
class vqLoopBackStamps {
public:
    vqLoopBackStamps(int sampleRate, int64_t intervalUs) : sampleRate_(sampleRate), intervalUs_(intervalUs) {}

    // The stamp of a packet of frames sample frames read at nowUs; -1 (no packet) when frames is 0.
    int64_t stamp(int64_t nowUs, int frames);
    // Sound was dropped: the next packet takes a fresh stamp.
    void restart() { next_ = 0; }
    int64_t next() const { return next_; }

private:
    const int sampleRate_;
    const int64_t intervalUs_;
    int64_t next_ = 0;  // 0: not yet set
    int64_t lastSoundUs_ = 0;
};
