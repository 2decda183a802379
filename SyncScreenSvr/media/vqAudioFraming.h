#pragma once

#include <cstdint>

// The time keeping of an encoder that takes frames of a fixed size: converted samples gather after the
// ones already buffered, and whole frames leave from the front. Stamps count samples. A frame stamped
// before the buffered samples drops them; one that overlaps them cuts the buffer back to its start; a
// gap is not filled. A full frame leaves only once more samples wait behind it.
class vqAudioFraming {
public:
    explicit vqAudioFraming(int frameSize) : frameSize_(frameSize) {}

    // Joins a frame stamped pts; answers where its samples go (the samples buffered that stay).
    int join(int64_t pts);
    void added(int count) { filled_ += count; }
    // The stamp of the next whole frame, which then leaves the buffer; false when none may leave yet.
    bool takeFrame(int64_t* pts);
    int filled() const { return filled_; }
    int frameSize() const { return frameSize_; }

private:
    const int frameSize_;
    int64_t pts_ = 0;  // of the first buffered sample; 0 before the first frame
    int filled_ = 0;
};
