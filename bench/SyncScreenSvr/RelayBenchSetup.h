#pragma once

// Set-up shared by the relay benchmarks, which hold hundreds of connections at once.

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

// Each client and its relay connection take a socket and a wake-up descriptor, threaded ones a thread.
inline void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The given percentile of the values, in thousandths of their unit (nanoseconds to microseconds, ...).
inline double percentile(std::vector<int64_t> values, int percent) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return static_cast<double>(values[values.size() * static_cast<size_t>(percent) / 100]) / 1000.0;
}

// A log sink for the relay that keeps the benchmark's output clean.
inline void quietLog(int, const char*, void*) {}

}  // namespace bench
