// The audience selector's tree of a nation (34 provinces, 340 cities, 3,000 counties, 200 counties opened
// with 500 schools each, over 100,000 rows): the 20 cells a reload fills and one check-box tap with its
// collection, beside walking a flat vector of the same nodes in the same run.
#include "bench/EngineStage.h"
#include "app/public/CAreaInfo.h"
#include "base/vqHttpResponse.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "features/surveys/NewResearchSelectorOpt.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Opt = NewResearchSelectorOpt;
// 34 provinces of 10 cities of 9 counties, plus 200 x 500 = 100,000 schools under the opened
// counties.
constexpr int kProvinces = 34;
constexpr int kCitiesPerProvince = 10;
constexpr int kCountiesPerCity = 9;  // 3,060 counties
constexpr int kOpenCounties = 200;
constexpr int kSchoolsPerCounty = 500;
constexpr unsigned kVisibleCells = 20;

// Depth first, each parent ahead of its children. The pointers are borrowed from the tree, so
// `out` holds good only while those nodes live.
void Walk(Opt::CCellData* node, std::vector<Opt::CCellData*>& out) {
    out.push_back(node);
    for (const auto& child : node->Children())
        Walk(child.get(), out);
}

// Members are destroyed in reverse order, so the registration ends before the session it points
// to. The destructor body runs ahead of both, releasing the selector while its services still
// stand.
struct Nation {
    bench::EngineStage stage;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{&session};
    Opt* opt = nullptr;
    std::vector<Opt::CCellData*> flat;
    Opt::CCellData* tapped = nullptr;

    Nation() {
        CAreaInfo* nation = session.addArea(1, 0, "Nation");
        std::vector<CAreaInfo*> counties;
        // Incremented before each use, so ids never repeat: the first province is 101, its first
        // city 102, that city's counties 103 to 111, and the next city 112.
        int id = 100;
        for (int p = 0; p < kProvinces; ++p) {
            CAreaInfo* province = session.addArea(++id, 1, "Province", nation);
            for (int c = 0; c < kCitiesPerProvince; ++c) {
                CAreaInfo* city = session.addArea(++id, 2, "City", province);
                for (int k = 0; k < kCountiesPerCity; ++k)
                    counties.push_back(session.addArea(++id, 3, "County", city));
            }
        }
        // The key must match the number given to Setup, and the 1 is the id of the nation area
        // added above. Areas and powers are in place before Setup runs.
        session.powers[1026] = {{1}, {}};
        opt = Opt::create();
        opt->retain();
        opt->rangeMask = Opt::RangeArea;
        opt->Setup(1026);
        Opt::CCellData* root = opt->Roots()[0]->Children()[0].get();
        opt->Roots()[0]->ToggleExpanded();
        root->ToggleExpanded();
        // Multiplying before dividing spreads the picks over the whole list: with 3,060 counties,
        // n = 1 takes index 15 (15.3 cut down), n = 2 takes 30 and n = 199 takes 3,044.
        for (int n = 0; n < kOpenCounties; ++n)
            openCounty(root, counties[static_cast<size_t>(n) * counties.size() / kOpenCounties]);
        // Taken after the counties are opened, so that the schools are in it. Nodes loaded later
        // would be missing from the flat walk.
        for (const auto& r : opt->Roots())
            Walk(r.get(), flat);
        tapped = opt->NodeAtRow(opt->numberOfCellsInTableView(opt->GetTable()) / 2);
    }
    ~Nation() { opt->release(); }

    // Feeds one county its schools with a reply built here, passed directly to the selector's
    // handler, then opens the path down to it.
    void openCounty(Opt::CCellData* root, CAreaInfo* county) {
        std::string body = R"({"result":0,"data":{"zone":[)";
        // School ids are the county's id times 1,000 plus s. With s below 500 they cannot collide
        // between counties: county 103 gets 103000 to 103499.
        for (int s = 0; s < kSchoolsPerCounty; ++s)
            body += (s ? "," : "") + std::string(R"({"zone_id":)") + std::to_string(county->m_nId * 1000 + s) +
                    R"(,"zone_name":"School"})";
        body += "]}}";
        opt->RequestSchoolList(county);
        vqHttpResponse reply;
        reply.status = 200;
        reply.body = body;
        // The last argument is the county's id carried in a pointer, not an address. It must be
        // the county just requested.
        opt->OnSchoolListReply(200, &reply, reinterpret_cast<void*>(static_cast<intptr_t>(county->m_nId)));
        // Open the county and the areas above it.
        std::vector<Opt::CCellData*> path;
        findArea(root, county->m_nId, path);
        // Opened counties share ancestors, and a second toggle would close what an earlier one
        // opened. Indexes 0 and 15, for example, lie in different cities of the same province.
        for (Opt::CCellData* node : path) {
            if (!node->IsExpanded())
                node->ToggleExpanded();
        }
        if (!path.empty())
            path.back()->LoadChildren();
    }
    // Searches depth first, keeping in `path` the nodes from the start down to the match. A cell
    // that is not an area ends its branch, and a failed area removes itself, so no match leaves
    // `path` as it came.
    static bool findArea(Opt::CCellData* node, int areaId, std::vector<Opt::CCellData*>& path) {
        auto* area = dynamic_cast<Opt::CAreaCell*>(node);
        if (!area)
            return false;
        path.push_back(node);
        if (area->AreaId() == areaId)
            return true;
        for (const auto& child : node->Children())
            if (findArea(child.get(), areaId, path))
                return true;
        path.pop_back();
        return false;
    }
};

// Built on the first call and shared by both benchmarks, each of which calls it before its loop,
// so the building stays out of their figures. Changes made by one benchmark remain for the other.
Nation& Tree() {
    static Nation nation;
    return nation;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The same nodes walked flat: each node's flag read once, the least a walk of the tree costs.
int FlatWalk(const std::vector<Opt::CCellData*>& flat) {
    int checked = 0;
    for (Opt::CCellData* node : flat)
        checked += node->IsChecked() ? 1 : 0;
    // The count is returned so that the callers can pass it to DoNotOptimize, which keeps the loop
    // from being dropped.
    return checked;
}

// The totals are in milliseconds over all rounds. The first two counters are means per round,
// while x_flat divides the totals directly.
void Report(benchmark::State& state, double oursMs, double flatMs, const Nation& n) {
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["ms_ours"] = oursMs / rounds;
    state.counters["flat_ms"] = flatMs / rounds;
    state.counters["x_flat"] = flatMs > 0 ? oursMs / flatMs : 0;
    state.counters["rows"] = static_cast<double>(n.opt->numberOfCellsInTableView(n.opt->GetTable()));
    state.counters["nodes"] = static_cast<double>(n.flat.size());
}

// What a reload asks of the data source for the 20 cells on screen, the row views made, beside the walk.
void BM_ReloadAgainstFlatWalk(benchmark::State& state) {
    Nation& n = Tree();
    const unsigned middle = n.opt->numberOfCellsInTableView(n.opt->GetTable()) / 2;
    double ours = 0;
    double flat = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const unsigned count = n.opt->numberOfCellsInTableView(n.opt->GetTable());
        for (unsigned i = 0; i < kVisibleCells; ++i) {
            cocos2d::extension::CCTableViewCell* cell = cocos2d::extension::CCTableViewCell::create();
            // The remainder keeps the row below `count` should the 20 cells run past the end.
            n.opt->FillTableCell(cell, (middle + i) % count);
        }
        const Clock::time_point filled = Clock::now();
        benchmark::DoNotOptimize(FlatWalk(n.flat));
        const Clock::time_point walked = Clock::now();
        ours += Ms(filled - start);
        flat += Ms(walked - filled);
        // Called after both spans are taken, so its cost falls in neither.
        bench::EngineStage::endFrame();
    }
    Report(state, ours, flat, n);
}
BENCHMARK(BM_ReloadAgainstFlatWalk)->Unit(benchmark::kMillisecond);

// One tap on a school's check box: its parents recounted and the zones and areas collected, beside the walk.
void BM_CheckTapAgainstFlatWalk(benchmark::State& state) {
    Nation& n = Tree();
    double ours = 0;
    double flat = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // Nothing resets the box between rounds, so each tap starts from the state the last one
        // left.
        n.tapped->ToggleChecked();
        // A root has no parent to recount.
        if (n.tapped->Parent())
            n.tapped->Parent()->UpdateFromChildren();
        n.opt->CollectChecked(n.tapped->GetKindMask());
        const Clock::time_point tapped = Clock::now();
        benchmark::DoNotOptimize(FlatWalk(n.flat));
        const Clock::time_point walked = Clock::now();
        ours += Ms(tapped - start);
        flat += Ms(walked - tapped);
    }
    Report(state, ours, flat, n);
}
BENCHMARK(BM_CheckTapAgainstFlatWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
