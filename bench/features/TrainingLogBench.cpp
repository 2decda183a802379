// The usage log's calls from the UI thread, beside the bare path underneath, in the same run:
//
// BM_TrainingLogCalls: 100,000 TrainingLog calls (the impressions of a fast scroll; the worker's queue keeps
// the newest 1,000) beside pushing the same records onto a deque under a mutex. `ours_over_bare` is our time
// over the bare one (the aim is at most 2) and `longest_call_us` the longest single call, which never waits
// for the network or the zone look-up.
#include "features/training/log/CTrainingLogThread.h"
#include "features/training/log/TrainingLog.h"
#include "testing/EngineHarness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>

namespace {

constexpr int kCalls = 100000;

struct Row {
    int session, user, action, unit, lesson, teacher, extra;
};

void BM_TrainingLogCalls(benchmark::State& state) {
    vqtest::EngineHarness harness;
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double bare = 0;
    double longest = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            const Clock::time_point before = Clock::now();
            TrainingLog(1, i, 0, 0, 0);
            longest = std::max(longest, std::chrono::duration<double, std::micro>(Clock::now() - before).count());
        }
        ours += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::mutex mutex;
        std::deque<Row> rows;
        const Clock::time_point bareStart = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            const Clock::time_point before = Clock::now();
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (rows.size() >= CTrainingLogThread::kMaxQueued)
                    rows.pop_front();
                rows.push_back({0, 0, 1, i, 0, 0, 0});
            }
            benchmark::DoNotOptimize(Clock::now() - before);
        }
        bare += std::chrono::duration<double, std::milli>(Clock::now() - bareStart).count();
        benchmark::DoNotOptimize(rows.size());
    }
    CTrainingLogThread::Shutdown();
    const double rounds = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / rounds;
    state.counters["bare_ms"] = bare / rounds;
    state.counters["ours_over_bare"] = bare > 0 ? ours / bare : 0;
    state.counters["longest_call_us"] = longest;
}
BENCHMARK(BM_TrainingLogCalls)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
