/*
 * Serves wall time and pauses that a stop flag can cut short.
 */
#include "runtime/im/vqIMClock.h"

#include "runtime/vqIds.h"

#include <chrono>

int64_t vqIMSystemClock::NowMs() {
    return GetTimeMs();
}

void vqIMSystemClock::Sleep(int ms, const std::atomic<bool>& stop) {
    std::unique_lock<std::mutex> lock(m_lock);
    // A stop set before the wait returns at once.
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [&stop] { return stop.load(); });
}

void vqIMSystemClock::Wake() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_wake.notify_all();
}
