#include "SyncScreenSvr/core/vqSyncTime.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace vqSyncTime {
namespace {
std::atomic<CalendarSource> gCalendarSource{nullptr};
std::atomic<MonotonicSource> gMonotonicSource{nullptr};
}

double now() {
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<double>(micros.count()) / 1000000.0;
}

int64_t calendarNow() {
    CalendarSource source = gCalendarSource.load();
    return source ? source() : static_cast<int64_t>(std::time(nullptr));
}

void setCalendarSource(CalendarSource source) { gCalendarSource.store(source); }

int64_t monotonicMicros() {
    if (MonotonicSource source = gMonotonicSource.load()) {
        return source();
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setMonotonicSource(MonotonicSource source) { gMonotonicSource.store(source); }

}  // namespace vqSyncTime
