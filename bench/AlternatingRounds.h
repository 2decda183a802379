#pragma once

// Comparing our code with the library underneath on a shared machine: short rounds of each, taken in turn
// (alternating which goes first), summarised by medians, so a burst of outside load cannot decide.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

template <typename Work>
double secondsOf(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds of the calling thread: for single-threaded work on a loaded machine, where waiting for a
// core would otherwise count as work.
template <typename Work>
double cpuSecondsOf(Work work) {
    auto now = [] {
        timespec at{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

enum class RoundClock { Wall, ThreadCpu };

struct RoundOptions {
    RoundClock clock = RoundClock::Wall;
    // Runs untimed before each round of ours: inputs that the round consumes.
    std::function<void()> prepare;
};

// Median seconds of one round of each, and the median of theirs over ours (above 1: ours is faster).
struct RoundMedians {
    double ours = 0;
    double theirs = 0;
    double speedup = 0;
};

template <typename Ours, typename Theirs>
RoundMedians runAlternatingRounds(benchmark::State& state, Ours ours, Theirs theirs,
                                  const RoundOptions& options = {}) {
    auto time = [&options](auto& work) {
        return options.clock == RoundClock::ThreadCpu ? cpuSecondsOf(work) : secondsOf(work);
    };
    auto timeOurs = [&] {
        if (options.prepare)
            options.prepare();
        return time(ours);
    };
    std::vector<double> oursTimes;
    std::vector<double> theirsTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        bool oursFirst = ratios.size() % 2 == 0;
        double first = oursFirst ? timeOurs() : time(theirs);
        double second = oursFirst ? time(theirs) : timeOurs();
        oursTimes.push_back(oursFirst ? first : second);
        theirsTimes.push_back(oursFirst ? second : first);
        ratios.push_back(theirsTimes.back() / oursTimes.back());
    }
    return RoundMedians{median(oursTimes), median(theirsTimes), median(ratios)};
}

}  // namespace bench
