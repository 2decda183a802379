#pragma once

#include "runtime/CThreadObject.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Captures the primary monitor again and again on its own thread, over an X connection of its own, and
// hands each picture to the application as kind 11000 (id 0, width, height, width x height x 4 bytes of
// blue, green, red, alpha, top row first). A picture waits for the UI thread at most one at a time: a
// round whose predecessor was not handed over yet is skipped, so a slow UI thread never piles pictures
// up. An interval of 0 or less captures once.
class CCaptureScreenThread : public CThreadObject {
public:
    static CCaptureScreenThread* create(int intervalMs);
    ~CCaptureScreenThread() override;

    void Run() override;
    // UI thread: hands a picture on as a return buffer.
    bool OnEvent(int id, void* p1, void* p2) override;

private:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };
    explicit CCaptureScreenThread(int intervalMs) : m_interval(intervalMs) {}

    const int m_interval;
    // Written by the thread while m_bWaiting is false, read by the UI thread while it is true.
    Picture m_picture;
    std::atomic<bool> m_bWaiting{false};
};
