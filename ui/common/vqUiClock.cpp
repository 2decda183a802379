#include "ui/common/vqUiClock.h"

#include "runtime/vqIds.h"

#include <atomic>

namespace {

std::atomic<int64_t (*)()> g_source{nullptr};

}  // namespace

int64_t UiNowMs() {
    int64_t (*source)() = g_source.load(std::memory_order_acquire);
    return source ? source() : GetTimeMs();
}

void SetUiNowMsSource(int64_t (*source)()) {
    g_source.store(source, std::memory_order_release);
}
