#pragma once

// Set-up shared by the relay benchmarks, which hold hundreds of connections at once.

#include <sys/resource.h>

namespace bench {

// Each client and its relay connection take a socket and a wake-up descriptor, threaded ones a thread.
inline void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// A log sink for the relay that keeps the benchmark's output clean.
inline void quietLog(int, const char*, void*) {}

}  // namespace bench
