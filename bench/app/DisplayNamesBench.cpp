// 1,000,000 display-name look-ups on a warm cache of 10,000 user names, as every list cell asks every
// frame, beside the same look-ups in a bare hash map of the names, so the cost of the rules shows.
#include "app/names/vqDisplayNames.h"
#include "testing/RecordingUserList.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Ids run from kFirstId to kFirstId + kNames - 1, here 100000 to 109999. Rows, random picks and
// map keys share this range, so no pick falls outside it.
constexpr int kNames = 10000;
constexpr int kLookUps = 1000000;
constexpr int kFirstId = 100000;

// Members are destroyed in reverse order, so the names object goes before the registration, and
// the registration before the database it points to.
struct NamesFixture {
    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> registration{&database};
    std::unique_ptr<vqDisplayNames> names;
    std::vector<int> chosen;

    NamesFixture() {
        database.storeTime = 1000;
        for (int i = 0; i < kNames; ++i)
            database.rows[{kFirstId + i, false}] = {"User name " + std::to_string(i), 1000, 1000};
        vqNameHost host;
        host.apiClient = [] { return nullptr; };
        host.userId = [] { return 1; };
        host.ownName = [] { return std::string("Me"); };
        // A fixed clock keeps the time the names object sees the same however long a run takes.
        host.now = [] { return int64_t{2000}; };
        host.schoolSystemCode = [] { return 36; };
        host.schoolModeFlags = [] { return 0; };
        host.zoneDisplayName = [](int, std::string*) { return false; };
        names = std::make_unique<vqDisplayNames>(host);
        // The fixed seed repeats the same picks on each run of a build, and both benchmarks walk
        // this one list.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(kFirstId, kFirstId + kNames - 1);
        chosen.resize(kLookUps);
        for (int& id : chosen)
            id = pick(random);
        // Asking for each id once here keeps first look-ups out of the timed loops.
        for (int i = 0; i < kNames; ++i)
            names->GetDisplayName(kFirstId + i, false, true, nullptr);
    }
};

NamesFixture& fixture() {
    // Built on the first call, which both benchmarks make before their timed loop.
    static NamesFixture shared;
    return shared;
}

void BM_GetDisplayNameWarm(benchmark::State& state) {
    NamesFixture& f = fixture();
    for (auto _ : state)
        for (int id : f.chosen) {
            bool stale = false;
            benchmark::DoNotOptimize(f.names->GetDisplayName(id, false, true, &stale));
        }
    // Inverting the rate gives seconds per look-up: an iteration of 50 ms yields 0.05 / 1000000 =
    // 5e-8.
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(kLookUps), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetDisplayNameWarm)->Unit(benchmark::kMillisecond);

void BM_NamesInHashMap(benchmark::State& state) {
    NamesFixture& f = fixture();
    std::unordered_map<int, std::string> map;
    for (int i = 0; i < kNames; ++i)
        map[kFirstId + i] = "User name " + std::to_string(i);
    // The result of find is dereferenced unchecked because the map holds each id that can be
    // picked; the string copy is timed too.
    for (auto _ : state)
        for (int id : f.chosen)
            benchmark::DoNotOptimize(std::string(map.find(id)->second));
}
BENCHMARK(BM_NamesInHashMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
