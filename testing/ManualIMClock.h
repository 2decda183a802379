#pragma once

#include "runtime/im/vqIMClock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace vqtest {

// The IM socket's clock under the test's hand. Every pause the worker asks for is recorded; with autoAdvance
// the time jumps over it at once, otherwise the pause lasts until the test advances the clock.
class ManualIMClock : public vqIMClock {
public:
    explicit ManualIMClock(bool autoAdvance = true) : autoAdvance_(autoAdvance) {}

    int64_t NowMs() override {
        std::lock_guard<std::mutex> guard(lock_);
        return now_;
    }
    void Sleep(int ms, const std::atomic<bool>& stop) override {
        std::unique_lock<std::mutex> lock(lock_);
        sleeps_.push_back(ms);
        const int64_t until = now_ + ms;
        if (autoAdvance_)
            now_ = until;
        changed_.notify_all();
        changed_.wait(lock, [&] { return now_ >= until || stop.load(); });
    }
    void Wake() override {
        std::lock_guard<std::mutex> guard(lock_);
        changed_.notify_all();
    }
    void SetTimeChangeListener(std::function<void()> listener) override { listener_ = std::move(listener); }

    void advance(int64_t ms) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            now_ += ms;
            changed_.notify_all();
        }
        if (listener_)
            listener_();
    }
    // Until the worker has asked for that many pauses; five seconds at most, as a guard.
    bool waitForSleeps(size_t count) {
        std::unique_lock<std::mutex> lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return sleeps_.size() >= count; });
    }
    std::vector<int> sleeps() {
        std::lock_guard<std::mutex> guard(lock_);
        return sleeps_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int64_t now_ = 1700000000000;
    std::vector<int> sleeps_;
    bool autoAdvance_;
    std::function<void()> listener_;  // set before the worker starts
};

}  // namespace vqtest
