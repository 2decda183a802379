// The class tools' receiver-range selector over 60 groups of 1,000 cached members and 3,000 friends, fully
// opened (about 21,000 rows): every row resolved by index as a full scroll asks for them, and one group's
// check box with the users and zones collected again; each beside a plain recursive walk over the same
// nodes held in vectors, doing the same look-ups, check states and id collection, in the same run.
#include "app/common/vqSessionStoreHost.h"
#include "bench/EngineStage.h"
#include "features/classtools/CGroupSelectorOpt.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Opt = CGroupSelectorOpt;
constexpr int kGroups = 60;
constexpr int kMembers = 1000;
constexpr int kFriends = 3000;

// The peer: the same nodes in pre-order, with their children as plain vectors.
struct PlainNode {
    Opt::CCellData* node = nullptr;
    std::vector<PlainNode> children;
};

PlainNode Copy(Opt::CCellData* node) {
    PlainNode plain{node, {}};
    for (const auto& child : node->Children())
        plain.children.push_back(Copy(child.get()));
    return plain;
}

// Visits every row in order, reading each node's check state, as the table's look-ups do.
void WalkRows(const PlainNode& plain, int& checked, unsigned& rows) {
    ++rows;
    checked += plain.node->IsSelected() ? 1 : 0;
    if (!plain.node->IsExpanded())
        return;
    for (const PlainNode& child : plain.children)
        WalkRows(child, checked, rows);
}

// Sets the subtree's state and gathers users and zones as the node model's selection and collection do.
void SelectAndCollect(const PlainNode& plain, bool on, std::set<int>& ids) {
    ids.insert(plain.node->RowId());
    benchmark::DoNotOptimize(on);
    for (const PlainNode& child : plain.children)
        SelectAndCollect(child, on, ids);
}

struct Tree {
    bench::EngineStage stage;
    std::filesystem::path groups = std::filesystem::temp_directory_path() / "vq-bench-group-selector";
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{&session};
    Opt* panel = nullptr;
    std::vector<PlainNode> plain;
    Opt::CCellData* zone = nullptr;
    const PlainNode* plainZone = nullptr;

    Tree() {
        std::filesystem::create_directories(groups);
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string path = groups.string() + "/";
        host->groupFolder = [path] { return path; };
        session.host = host;
        int user = 100000;
        for (int g = 0; g < kGroups; ++g) {
            const int id = 700000 + g;
            session.addZone(id, 302)->m_strZoneName = "Group " + std::to_string(g);
            std::ofstream out(groups / (std::to_string(id) + ".json"));
            out << "{\"Version\":0,\"zm\":[";
            for (int m = 0; m < kMembers; ++m)
                out << (m ? "," : "") << "{\"user_id\":" << user++ << "}";
            out << "]}";
        }
        for (int f = 0; f < kFriends; ++f)
            session.addFriend(900000 + f);
        panel = Opt::create();
        panel->retain();
        panel->withUsers = true;
        panel->Setup(Opt::RangeMyGroups | Opt::RangeFriends, 1118);
        for (const auto& top : panel->TopNodes()) {
            Open(top.get());
            plain.push_back(Copy(top.get()));
        }
        zone = panel->TopNodes()[0]->Children()[0].get();
        plainZone = &plain[0].children[0];
    }
    ~Tree() {
        panel->release();
        std::filesystem::remove_all(groups);
    }
    static void Open(Opt::CCellData* node) {
        if (!node->IsExpanded())
            node->ToggleExpanded();
        for (const auto& child : node->Children())
            Open(child.get());
    }
};

Tree& Shared() {
    static Tree tree;
    return tree;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(benchmark::State& state, double oursMs, double peerMs, double worstMs, const Tree& tree) {
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["ms_ours"] = oursMs / rounds;
    state.counters["peer_ms"] = peerMs / rounds;
    state.counters["x_peer"] = peerMs > 0 ? oursMs / peerMs : 0;
    state.counters["worst_ms"] = worstMs;
    state.counters["rows"] = static_cast<double>(tree.panel->numberOfCellsInTableView(tree.panel->GetTable()));
}

// A full scroll: every row looked up by its index, its check state read.
void BM_EveryRowByIndex(benchmark::State& state) {
    Tree& tree = Shared();
    double ours = 0, peer = 0, worst = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const unsigned count = tree.panel->numberOfCellsInTableView(tree.panel->GetTable());
        int checked = 0;
        for (unsigned row = 0; row + 1 < count; ++row) {
            Opt::CCellData* node = tree.panel->NodeAtRow(row);
            checked += node && node->IsSelected() ? 1 : 0;
        }
        benchmark::DoNotOptimize(checked);
        const Clock::time_point looked = Clock::now();
        int plainChecked = 0;
        unsigned rows = 0;
        for (const PlainNode& top : tree.plain)
            WalkRows(top, plainChecked, rows);
        benchmark::DoNotOptimize(plainChecked);
        const Clock::time_point walked = Clock::now();
        ours += Ms(looked - start);
        peer += Ms(walked - looked);
        worst = std::max(worst, Ms(looked - start));
    }
    Report(state, ours, peer, worst, tree);
}
BENCHMARK(BM_EveryRowByIndex)->Unit(benchmark::kMillisecond);

// One group of 1,000 members checked or unchecked, and the users and zones collected again.
void BM_ToggleGroupAndCollect(benchmark::State& state) {
    Tree& tree = Shared();
    double ours = 0, peer = 0, worst = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        tree.zone->ToggleSelected();
        if (tree.zone->Parent())
            tree.zone->Parent()->UpdateFromChildren();
        std::set<int> users, zones;
        for (const auto& top : tree.panel->TopNodes())
            top->CollectUsersAndZones(users, zones);
        benchmark::DoNotOptimize(users.size() + zones.size());
        const Clock::time_point toggled = Clock::now();
        std::set<int> ids;
        for (const PlainNode& top : tree.plain)
            SelectAndCollect(top, tree.zone->IsSelected(), ids);
        benchmark::DoNotOptimize(ids.size());
        const Clock::time_point walked = Clock::now();
        ours += Ms(toggled - start);
        peer += Ms(walked - toggled);
        worst = std::max(worst, Ms(toggled - start));
    }
    Report(state, ours, peer, worst, tree);
}
BENCHMARK(BM_ToggleGroupAndCollect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
