#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// Time as the IM socket's worker sees it: wall milliseconds for its deadlines, and the pauses between
// connection attempts. A test puts a manual clock in its place to watch each pause without waiting for it.
class vqIMClock {
public:
    virtual ~vqIMClock() = default;
    virtual int64_t NowMs() = 0;
    // Waits ms, or less once stop is true and Wake is called.
    virtual void Sleep(int ms, const std::atomic<bool>& stop) = 0;
    // Any thread, after setting the sleeper's stop flag.
    virtual void Wake() = 0;
    // A clock whose time can jump calls this after each jump, so that a waiting worker looks at its
    // deadlines again. The wall clock never calls it.
    virtual void SetTimeChangeListener(std::function<void()> /*listener*/) {}
};

// The wall clock, sleeping on a condition so that a stopping socket never waits out its back-off.
class vqIMSystemClock : public vqIMClock {
public:
    int64_t NowMs() override;
    void Sleep(int ms, const std::atomic<bool>& stop) override;
    void Wake() override;

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
};
