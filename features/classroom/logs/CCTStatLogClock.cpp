#include "features/classroom/logs/CCTStatLogClock.h"

#include "base/vqClock.h"

#include <atomic>

namespace {

std::atomic<int64_t> g_offset{0};

}  // namespace

int64_t CCTStatLogClock::Now() {
    return vq_now() + g_offset.load(std::memory_order_relaxed);
}

void CCTStatLogClock::SetOffset(int64_t seconds) {
    g_offset.store(seconds, std::memory_order_relaxed);
}

int64_t CCTStatLogClock::Offset() {
    return g_offset.load(std::memory_order_relaxed);
}
