// The media graph's sample passing: 100,000 samples from a source through a pass-on filter to a render
// filter, each connection paced by its pool of 10, against a bare loop that moves the same count between
// three threads through two mutex-and-condition queues of 10 in the same rounds. Reports samples per
// second of both and how many times slower the graph is (aim: at most 2).
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqMediaPlayer.h"
#include "bench/AlternatingRounds.h"
#include "testing/SyncMediaTestFilters.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

constexpr int kSamples = 100000;
constexpr size_t kQueueDepth = 10;

void rollUntil(const std::function<bool()>& done) {
    while (!done()) {
        vqRollRegistry::step();
        std::this_thread::yield();
    }
}

void throughGraph() {
    vqtest::TestFilterOptions options;
    options.source.samples = kSamples;
    auto* player = new vqMediaPlayer(vqtest::testFilterMakers(options));
    player->open("file:///bench.mp4", true);
    rollUntil([&] { return player->getState() == kMediaOpened; });
    player->play();
    vqtest::RecordingRenderer* renderer = nullptr;
    for (int i = 0; i < player->getFilterCount() && !renderer; ++i) {
        renderer = dynamic_cast<vqtest::RecordingRenderer*>(player->getFilter(i));
    }
    // The roll goes on stepping the manager while the samples flow.
    rollUntil([&] { return renderer->count() >= static_cast<size_t>(kSamples); });
    player->closeAndRelease();
    rollUntil([] { return vqRollRegistry::empty(); });
}

// A bounded queue of numbers: the floor a hand-off between threads costs on this machine.
class BareQueue {
public:
    void push(int value) {
        std::unique_lock guard(lock_);
        notFull_.wait(guard, [&] { return items_.size() < kQueueDepth; });
        items_.push_back(value);
        notEmpty_.notify_one();
    }
    int pop() {
        std::unique_lock guard(lock_);
        notEmpty_.wait(guard, [&] { return !items_.empty(); });
        int value = items_.front();
        items_.pop_front();
        notFull_.notify_one();
        return value;
    }

private:
    std::mutex lock_;
    std::condition_variable notFull_;
    std::condition_variable notEmpty_;
    std::deque<int> items_;
};

void throughBareQueues() {
    BareQueue first;
    BareQueue second;
    std::thread producer([&] {
        for (int i = 0; i < kSamples; ++i) {
            first.push(i);
        }
    });
    std::thread middle([&] {
        for (int i = 0; i < kSamples; ++i) {
            second.push(first.pop());
        }
    });
    int64_t sum = 0;
    for (int i = 0; i < kSamples; ++i) {
        sum += second.pop();
    }
    producer.join();
    middle.join();
    benchmark::DoNotOptimize(sum);
}

void MediaGraphSamples(benchmark::State& state) {
    bench::RoundMedians medians = bench::runAlternatingRounds(state, throughGraph, throughBareQueues);
    state.counters["graph_samples_per_s"] = kSamples / medians.ours;
    state.counters["bare_samples_per_s"] = kSamples / medians.theirs;
    state.counters["x_slower_than_bare"] = medians.speedup > 0 ? 1 / medians.speedup : 0;
    state.counters["goal_x_slower"] = 2;
}

}  // namespace

BENCHMARK(MediaGraphSamples)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

BENCHMARK_MAIN();
