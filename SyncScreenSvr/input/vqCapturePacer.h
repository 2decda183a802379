#pragma once

#include <cstdint>

// Spaces pictures one frame interval apart by the owner's clock, on a grid of intervals so that reads
// that come a little late do not lower the rate. The first call only starts the count, so the first read
// after opening yields no picture.
class vqCapturePacer {
public:
    explicit vqCapturePacer(int frameRate = 12) : interval_(1000000 / (frameRate > 0 ? frameRate : 12)) {}

    // Whether a picture is due at now (microseconds); its time stamp is then stamp().
    bool due(int64_t now);
    int64_t stamp() const { return last_; }
    // Microseconds from now until the next picture is due; 0 when it is due.
    int64_t untilDue(int64_t now) const { return last_ > now ? last_ - now : 0; }
    int64_t interval() const { return interval_; }

private:
    int64_t interval_;
    int64_t last_ = 0;
};
