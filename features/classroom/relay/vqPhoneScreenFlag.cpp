/*
 * Holds one process-wide boolean behind a mutex, with a condition variable on which threads block
 * until it clears. Changes notify all waiters after the lock is released.
 */
#include "features/classroom/relay/vqPhoneScreenFlag.h"

#include <condition_variable>
#include <mutex>

namespace {

struct FlagState {
    std::mutex lock;
    std::condition_variable changed;
    bool on = false;
};

FlagState& state() {
    static FlagState flag;
    return flag;
}

}  // namespace

void vqPhoneScreenFlag::Set(bool on) {
    {
        std::lock_guard<std::mutex> lock(state().lock);
        state().on = on;
    }
    state().changed.notify_all();
}

bool vqPhoneScreenFlag::IsSet() {
    std::lock_guard<std::mutex> lock(state().lock);
    return state().on;
}

bool vqPhoneScreenFlag::Take() {
    bool was = false;
    {
        std::lock_guard<std::mutex> lock(state().lock);
        was = state().on;
        state().on = false;
    }
    state().changed.notify_all();
    return was;
}

void vqPhoneScreenFlag::WaitUntilClear(const std::function<bool()>& giveUp) {
    std::unique_lock<std::mutex> lock(state().lock);
    // giveUp runs with the lock held, so it must not call back into this class.
    state().changed.wait(lock, [&] { return !state().on || giveUp(); });
}

// Passing through the lock keeps the notification from falling between a waiter's test of giveUp
// and its sleep.
void vqPhoneScreenFlag::Wake() {
    { std::lock_guard<std::mutex> lock(state().lock); }
    state().changed.notify_all();
}
