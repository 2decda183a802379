#include "base/vqClock.h"

#include "os/MonotonicClock.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<int64_t (*)()> nowSource{nullptr};

}  // namespace

// Seconds and milliseconds come from one clock: time() reads the kernel's coarse clock, which lags the
// fine one by up to a tick, so a second read from it could still be the last one while the milliseconds
// have passed into the next.
int64_t vq_now() {
    const auto source = nowSource.load();
    if (source)
        return source();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void vq_set_now_source(int64_t (*source)()) {
    nowSource.store(source);
}

int64_t vq_now_milliseconds() {
    const auto source = nowSource.load();
    if (source)
        return source() * 1000;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int vq_perf_time(int* out) {
    if (out == nullptr) {
        return 0;
    }
    const os::MonotonicClock::Reading now = os::MonotonicClock::now();
    out[0] = static_cast<int>(now.seconds);
    out[1] = now.microseconds;
    return 0;
}

int64_t vq_now_microseconds() {
    int parts[2] = {};
    vq_perf_time(parts);
    return static_cast<int64_t>(parts[0]) * 1000000 + parts[1];
}

double vq_now_seconds() {
    int parts[2] = {};
    vq_perf_time(parts);
    return parts[0] + parts[1] / 1000000.0;
}
