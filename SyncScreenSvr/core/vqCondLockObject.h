#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A recursive lock with a condition: users lock it, change the guarded state and signal; a waiter waits
// with the lock held exactly once (a wait gives up one level of the lock, so a deeper hold would keep it).
class vqCondLockObject {
public:
    using Guard = std::unique_lock<std::recursive_mutex>;

    virtual ~vqCondLockObject() = default;

    Guard lock() { return Guard(mutex_); }
    // Waits for a signal; the guard must hold the lock once.
    void wait(Guard& guard) { condition_.wait(guard); }
    // The same, giving up after timeout.
    void waitFor(Guard& guard, std::chrono::milliseconds timeout) { condition_.wait_for(guard, timeout); }
    // Wakes one waiter.
    void signal() { condition_.notify_one(); }
    // Wakes every waiter.
    void signalAll() { condition_.notify_all(); }

private:
    std::recursive_mutex mutex_;
    std::condition_variable_any condition_;
};
