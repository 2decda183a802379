#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// The frames a decoder feeds to the video window, oldest first, in the size the window was opened
// with: blue, green, red, unused bytes, top row first. Any thread; one lock guards everything, and
// "the window runs" is tested in the same step as a frame is added, so a frame that comes during or
// after a close is dropped.
class vqVideoFrameQueue {
public:
    struct Frame {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    // More than this many waiting frames are dropped at once: a slow window skips frames.
    static constexpr size_t kMostWaiting = 3;

    // The width is rounded down to a multiple of 4; queued frames are dropped.
    void Open(int width, int height);
    void Close();
    bool IsOpen() const;
    // Copies min(rows, height) rows of min(rowWidth, width) pixels, read every stride bytes, into a
    // zero-filled frame of the opened size. False (nothing queued) while closed or for a row width, row
    // count or stride of 0 or less, or a stride below the row's bytes.
    bool Append(int rowWidth, int rows, int stride, const uint8_t* pixels);
    // The oldest frame, or false when none waits.
    bool TakeOldest(Frame* frame);
    size_t Waiting() const;
    int Width() const;
    int Height() const;

private:
    mutable std::mutex m_lock;
    bool m_bOpen = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::deque<Frame> m_frames;
    uint64_t m_nGeneration = 0;  // one more at every open and close
};
