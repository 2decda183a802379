#include "ui/common/vqUiClock.h"

#include "base/vqClock.h"
#include "runtime/vqIds.h"

#include <atomic>

namespace {

std::atomic<int64_t (*)()> g_source{nullptr};
std::atomic<int64_t (*)()> g_steadySource{nullptr};

}  // namespace

int64_t UiNowMs() {
    int64_t (*source)() = g_source.load(std::memory_order_acquire);
    return source ? source() : GetTimeMs();
}

void SetUiNowMsSource(int64_t (*source)()) {
    g_source.store(source, std::memory_order_release);
}

int64_t UiSteadyMs() {
    int64_t (*source)() = g_steadySource.load(std::memory_order_acquire);
    return source ? source() : vq_now_microseconds() / 1000;
}

void SetUiSteadyMsSource(int64_t (*source)()) {
    g_steadySource.store(source, std::memory_order_release);
}
