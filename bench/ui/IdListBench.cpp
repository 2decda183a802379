// An id list of 500 and of 2,000 users whose names arrive one by one (one per frame) or all in one frame,
// against laying out the same final labels once: the time to the final layout, the cost per arrival and
// the longest frame (the goal: none over 16 ms).
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingNames.h"
#include "ui/widgets/controls/CLCShowIDList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kFirstId = 1000;

vqtest::EngineHarness& Harness() {
    static vqtest::EngineHarness harness;
    static bool started = [] {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        return true;
    }();
    (void)started;
    return harness;
}

std::vector<int> Ids(int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(kFirstId + i);
    return ids;
}

std::string NameOf(int id) {
    return "User " + std::to_string(id);
}

// A name not known yet shows as its id, as the client's name service shows it, so the waiting labels
// take about the room of the names that replace them.
class NamesWithFallback : public vqtest::RecordingNames {
public:
    std::string GetDisplayName(int id, bool isGroup, bool useFallback, bool* outStale) override {
        std::string name = RecordingNames::GetDisplayName(id, isGroup, useFallback, outStale);
        if (name.empty() && useFallback)
            name = "#(U" + std::to_string(id) + ")";
        return name;
    }
};

CLCShowIDList* ShowList(const std::vector<int>& ids) {
    CLCShowIDList* list = CLCShowIDList::create();
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    list->InitWithSize(cocos2d::CCSize(1000, 40), cocos2d::CCPoint(0, 0), {255, 255, 255});
    list->autoWidth = false;  // wrapping within the width, as receiver lists are shown
    list->SetIDList(ids, false);
    return list;
}

// mode 0: one name per frame; 1: all names in one frame; 2: every name known, one layout. The list is
// shown in one frame and the names arrive in the following ones, as their answer comes after the ask.
void Run(benchmark::State& state, int mode) {
    vqtest::EngineHarness& harness = Harness();
    const std::vector<int> ids = Ids(static_cast<int>(state.range(0)));
    double seconds = 0;
    double longestFrame = 0;
    for (auto _ : state) {
        NamesWithFallback names;
        if (mode == 2) {
            for (int id : ids)
                names.names[names.Key(id, false)] = NameOf(id);
        }
        auto frameStart = std::chrono::steady_clock::now();
        const auto start = frameStart;
        auto endFrame = [&] {
            harness.step();
            const auto now = std::chrono::steady_clock::now();
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(now - frameStart).count());
            frameStart = now;
        };
        CLCShowIDList* list = ShowList(ids);
        endFrame();
        for (int id : mode == 2 ? std::vector<int>() : ids) {
            names.NameArrived(id, false, NameOf(id));
            if (mode == 0)
                endFrame();
        }
        // A frame without an arrival shows the stream has ended; the list is laid out by the next one.
        endFrame();
        endFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(list->getContentSize());
        list->removeFromParentAndCleanup(true);
        harness.step();
    }
    const double perRound = seconds / static_cast<double>(state.iterations());
    state.counters["ms_to_final_layout"] = perRound * 1e3;
    state.counters["longest_frame_ms"] = longestFrame * 1e3;
    if (mode != 2)
        state.counters["us_per_arrival"] = perRound * 1e6 / static_cast<double>(ids.size());
}

void BM_NamesOnePerFrame(benchmark::State& state) {
    Run(state, 0);
}
void BM_NamesAllInOneFrame(benchmark::State& state) {
    Run(state, 1);
}
void BM_KnownNamesLaidOutOnce(benchmark::State& state) {
    Run(state, 2);
}

BENCHMARK(BM_NamesOnePerFrame)->Arg(500)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamesAllInOneFrame)->Arg(500)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnownNamesLaidOutOnce)->Arg(500)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
