// Worker results handed to the UI thread: CThreadObject against bare mutex-protected queues drained once
// per frame, in the same run.
//
// BM_MillionRecordsFromFourWorkers: four workers post 250,000 records each as fast as they can while the
// bench thread runs engine frames back to back until every record has reached the UI thread. Ours: each
// worker is a CThreadObject whose records fire through its event on the UI thread. The peer, like for like
// with our four objects and their four locks: four plain threads each append to a vector of its own under
// its own mutex, which a function scheduled on the same frames swaps out and walks. Beside it, the same
// with one vector under one mutex shared by the four. The clock runs from the moment the started workers
// are let go until the last record arrived, so starting and stopping threads is not measured. Reported:
// records per second of each, the mean delivery latency in frames (the frame a record was handled in less
// the frame it was posted in), `speed_vs_bare` (the headline: the median of ours over the per-worker
// queues' records per second, round by round; the aim is no worse than 1/1.5) and
// `speed_vs_shared_queue` (the same against the one shared queue, which four workers contend for).
#include "runtime/CThreadObject.h"

#include "bench/AlternatingRounds.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kWorkers = 4;
constexpr int kRecordsPerWorker = 250'000;
constexpr int64_t kRecords = int64_t{kWorkers} * kRecordsPerWorker;

// Frames counted by the bench thread and read by the workers to stamp their records.
std::atomic<int64_t> g_frame{0};

// Holds the started workers until the clock runs.
class StartLine {
public:
    void arrive() {
        ++ready_;
        while (!go_.load(std::memory_order_acquire))
            std::this_thread::yield();
    }
    // Waits until every worker stands at the line, then lets them go.
    void release(int workers) {
        while (ready_.load() < workers)
            std::this_thread::yield();
        go_.store(true, std::memory_order_release);
    }

private:
    std::atomic<int> ready_{0};
    std::atomic<bool> go_{false};
};

struct Tally {
    int64_t received = 0;
    int64_t latencyFrames = 0;

    void take(void* stamp) {
        ++received;
        latencyFrames +=
            g_frame.load(std::memory_order_relaxed) - static_cast<int64_t>(reinterpret_cast<intptr_t>(stamp));
    }
};

void* Stamp() {
    return reinterpret_cast<void*>(static_cast<intptr_t>(g_frame.load(std::memory_order_relaxed)));
}

class PostingWorker : public CThreadObject {
public:
    PostingWorker(Tally& tally, StartLine& start) : tally_(tally), start_(start) {}
    void Run() override {
        start_.arrive();
        for (int i = 0; i < kRecordsPerWorker; ++i)
            PostResult(1, Stamp(), nullptr, 0);
        while (!IsStopRequested())
            WaitForWork(100);
    }
    bool OnEvent(int /*id*/, void* data, void* /*sender*/) override {
        tally_.take(data);
        return true;
    }

private:
    Tally& tally_;
    StartLine& start_;
};

struct Round {
    double perSecond = 0;
    double meanLatencyFrames = 0;
};

Round summarise(const Tally& tally, double seconds) {
    return Round{static_cast<double>(tally.received) / seconds,
                 static_cast<double>(tally.latencyFrames) / static_cast<double>(tally.received)};
}

void stepFrame(vqtest::EngineHarness& harness) {
    harness.step();
    g_frame.fetch_add(1, std::memory_order_relaxed);
}

Round oursRound(vqtest::EngineHarness& harness) {
    Tally tally;
    StartLine start;
    std::vector<PostingWorker*> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.push_back(new PostingWorker(tally, start));
        workers.back()->Start(false);
    }
    const double seconds = bench::secondsOf([&] {
        start.release(kWorkers);
        while (tally.received < kRecords)
            stepFrame(harness);
    });
    for (PostingWorker* worker : workers) {
        worker->StopAndWait(5000);
        worker->release();
    }
    return summarise(tally, seconds);
}

// The peer: a vector under a mutex, swapped out and walked once per frame.
class BareQueue : public cocos2d::CCObject {
public:
    explicit BareQueue(Tally& tally) : tally_(tally) {}
    void post(void* stamp) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(stamp);
    }
    void drain(float /*dt*/) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            draining_.swap(pending_);
        }
        for (void* stamp : draining_)
            tally_.take(stamp);
        draining_.clear();
    }

private:
    Tally& tally_;
    std::mutex mutex_;
    std::vector<void*> pending_;
    std::vector<void*> draining_;
};

// The four workers share `queues` queues: one each, as our objects have, or one for all.
Round bareRound(vqtest::EngineHarness& harness, int queues) {
    Tally tally;
    std::vector<std::unique_ptr<BareQueue>> peers;
    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    for (int i = 0; i < queues; ++i) {
        peers.push_back(std::make_unique<BareQueue>(tally));
        scheduler->scheduleSelector(schedule_selector(BareQueue::drain), peers.back().get(), 0, false);
    }
    StartLine start;
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorkers; ++i)
        threads.emplace_back([queue = peers[static_cast<size_t>(i % queues)].get(), &start] {
            start.arrive();
            for (int j = 0; j < kRecordsPerWorker; ++j)
                queue->post(Stamp());
        });
    const double seconds = bench::secondsOf([&] {
        start.release(kWorkers);
        while (tally.received < kRecords)
            stepFrame(harness);
    });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& peer : peers)
        scheduler->unscheduleSelector(schedule_selector(BareQueue::drain), peer.get());
    return summarise(tally, seconds);
}

void BM_MillionRecordsFromFourWorkers(benchmark::State& state) {
    vqtest::EngineHarness harness;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices registered(app);
    std::vector<Round> ours, theirs, theirsShared;
    bench::runAlternatingRounds(
        state, [&] { ours.push_back(oursRound(harness)); },
        [&] {
            theirs.push_back(bareRound(harness, kWorkers));
            theirsShared.push_back(bareRound(harness, 1));
        });
    auto medianOf = [](const std::vector<Round>& rounds, double Round::*field) {
        std::vector<double> values;
        for (const Round& round : rounds)
            values.push_back(round.*field);
        return bench::median(values);
    };
    state.counters["ours_records_per_s"] = medianOf(ours, &Round::perSecond);
    state.counters["bare_records_per_s"] = medianOf(theirs, &Round::perSecond);
    state.counters["ours_latency_frames"] = medianOf(ours, &Round::meanLatencyFrames);
    state.counters["bare_latency_frames"] = medianOf(theirs, &Round::meanLatencyFrames);
    state.counters["shared_queue_records_per_s"] = medianOf(theirsShared, &Round::perSecond);
    state.counters["shared_queue_latency_frames"] = medianOf(theirsShared, &Round::meanLatencyFrames);
    auto speedAgainst = [&ours](const std::vector<Round>& peer) {
        std::vector<double> ratios;
        for (size_t i = 0; i < ours.size() && i < peer.size(); ++i)
            ratios.push_back(ours[i].perSecond / peer[i].perSecond);
        return bench::median(ratios);
    };
    state.counters["speed_vs_bare"] = speedAgainst(theirs);
    state.counters["speed_vs_shared_queue"] = speedAgainst(theirsShared);
}

}  // namespace

BENCHMARK(BM_MillionRecordsFromFourWorkers)->Iterations(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
