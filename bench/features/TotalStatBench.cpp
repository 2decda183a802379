// The totals report of 3,000 rows in all five groups: the merge of the five form replies beside parsing
// them with vqJson alone, and, with 1,000 rows loaded, the next 20 rows and one sideways step of every
// loaded line beside moving one container node, in the same run.
#include "base/vqJson.h"
#include "bench/EngineStage.h"
#include "engine/core/CCLayer.h"
#include "features/scores/reports/BaseHeaderInfo.h"
#include "features/scores/reports/vqDataStatisticDetailView.h"
#include "features/scores/reports/vqTotalStatData.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/widgets/base/CLCBase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one report of 3,000 rows on first use, then times three pieces of work on it. `Report`
// writes the five reply texts, merges them into `data` and lays a detail view over that data. The
// benchmarks reach it through `Shared()`, so they act on the same view, and rows loaded by one run
// stay loaded for the next. Each benchmark adds up its own clock readings, and the `ms` counters
// are those sums divided by the iterations, apart from the time the library itself prints.
constexpr int kRows = 3000;
constexpr int kLoadedFirst = 1000;
constexpr int kCounty = 103;
constexpr int kSchools = 4;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One form's reply: every row with the form's value count, and its summary row.
std::string Reply(int values) {
    // Value v of a row is row * 7 + v, so row 1 with two values reads {"fields":["School
    // 1","7","8"],"row_key":"1"}. The 3000 in `total_items` is a literal and must follow `kRows`
    // if that changes.
    std::string text = R"({"result":0,"total_items":3000,"rows":[)";
    for (int row = 1; row <= kRows; ++row) {
        text += (row > 1 ? ",{" : "{") + std::string(R"("fields":["School )") + std::to_string(row) + "\"";
        for (int v = 0; v < values; ++v)
            text += ",\"" + std::to_string(row * 7 + v) + "\"";
        text += R"(],"row_key":")" + std::to_string(row) + "\"}";
    }
    // The leading comma relies on at least one ordinary row standing before the summary row.
    text += R"(,{"fields":["Total","1","2","3","4","5"],"row_type":1}]})";
    return text;
}

struct Report {
    // Declared first, so the stage is made before the other members and outlives them; the
    // destructor body releases the nodes while it still stands.
    bench::EngineStage stage;
    std::vector<std::string> replies;
    vqTotalStatGroups groups = BuildTotalStatGroups(kCounty);
    vqTotalStatData data;
    vqDataStatisticDetailView* view = nullptr;
    cocos2d::CCLayer* container = nullptr;
    // The totals screen's layout, which holds the table's row template.
    cocos2d::CCNode* layout = nullptr;

    Report() {
        // These counts must keep the order of `vqTotalStatData::kForms`, because `Merge` pairs
        // replies and forms by index.
        for (int values : {5, 4, 2, 3, 2})
            replies.push_back(Reply(values));
        for (int row = 1; row <= kRows; ++row) {
            data.rowIds.push_back(row);
            data.rowNames[row] = "School " + std::to_string(row);
        }
        Merge(&data);
        container = cocos2d::CCLayer::create();
        container->retain();
        layout = vqWidgetControls::CreateFromWidget(LoadLayoutWidget("ui/DataStat/lb.json"), cocos2d::CCPointZero);
        if (layout)
            layout->retain();
        MakeView();
    }
    ~Report() {
        CC_SAFE_RELEASE(view);
        CC_SAFE_RELEASE(layout);
        container->release();
    }
    void Merge(vqTotalStatData* into) const {
        // Clearing first lets the same target be merged into again, as the merge benchmark does in
        // each round.
        into->ClearValues();
        for (size_t f = 0; f < replies.size(); ++f) {
            vqJson reply;
            reply.parse(replies[f].c_str());
            const int form = vqTotalStatData::kForms[f];
            into->AddFormReply(form, &reply, kSchools, false,
                               groups.at(vqTotalStatData::GroupOf(form))->subCaptions.size(),
                               [](int64_t) { return true; });
        }
    }
    void MakeView() {
        // The macro skips null, as on the first call, but leaves the pointer as it was: `view` is
        // stale until `create` assigns it below.
        CC_SAFE_RELEASE(view);
        vqDataStatisticDetailView::Source source;
        // The view gets the addresses of `data` and `groups`, members of the same report.
        source.data = &data;
        source.groups = &groups;
        source.firstCaption = "School";
        source.totalCaption = "Total";
        source.rowTemplate = layout ? CLCBase::AsControl(vqWidgetControls::FindControl(layout, "Panel_83")) : nullptr;
        view = vqDataStatisticDetailView::create(std::move(source), 1080, 1);
        if (!view) {
            fprintf(stderr, "the totals table cannot be made from ui/DataStat/lb.json\n");
            std::abort();
        }
        view->retain();
        // Loads in steps until at least 1,000 lines are there, so a new view starts where the
        // timed work begins.
        while (view->GetLoadedRows() < kLoadedFirst)
            view->LoadMoreRows();
    }
};

Report& Shared() {
    static Report report;
    return report;
}

void Counters(benchmark::State& state, double ours, double peer, const char* peerName) {
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["ms_ours"] = ours / rounds;
    state.counters[peerName] = peer / rounds;
    state.counters["x_peer"] = peer > 0 ? ours / peer : 0;
}

// The five replies parsed and merged into rows, groups and totals, beside parsing them alone.
void BM_MergeAgainstParse(benchmark::State& state) {
    Report& r = Shared();
    vqTotalStatData merged;
    // Copied once before the loop, so the names cost the merge no time.
    merged.rowNames = r.data.rowNames;
    double ours = 0;
    double parse = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        r.Merge(&merged);
        const Clock::time_point done = Clock::now();
        for (const std::string& text : r.replies) {
            // A new parser for each text, as in `Merge`, so making and destroying it counts on
            // both sides.
            vqJson reply;
            benchmark::DoNotOptimize(reply.parse(text.c_str()));
        }
        const Clock::time_point parsed = Clock::now();
        ours += Ms(done - start);
        parse += Ms(parsed - done);
    }
    Counters(state, ours, parse, "parse_ms");
}
BENCHMARK(BM_MergeAgainstParse)->Unit(benchmark::kMillisecond);

// One sideways step of the header and 1,000 loaded lines, beside moving one container node.
void BM_SidewaysStepAgainstOneNode(benchmark::State& state) {
    Report& r = Shared();
    double ours = 0;
    double node = 0;
    float dx = -1;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        r.view->ScrollAllBy(dx);
        const Clock::time_point moved = Clock::now();
        r.container->setPosition(r.container->getPositionX() + dx, 0);
        const Clock::time_point one = Clock::now();
        // The step alternates between -1 and +1, so the container goes 0, -1, 0 and never drifts
        // however many rounds run.
        dx = -dx;
        ours += Ms(moved - start);
        node += Ms(one - moved);
    }
    Counters(state, ours, node, "node_ms");
    state.counters["lines"] = static_cast<double>(r.view->GetLines().size());
}
BENCHMARK(BM_SidewaysStepAgainstOneNode)->Unit(benchmark::kMillisecond);

// The next 20 rows with 1,000 loaded (the view is made again, untimed, when the rows run out).
void BM_NextRows(benchmark::State& state) {
    Report& r = Shared();
    double ours = 0;
    for (auto _ : state) {
        // Checked in each round because loaded rows carry over between runs. At 20 rows a call, a
        // new view lasts (3000 - 1000) / 20 = 100 calls.
        if (r.view->GetLoadedRows() >= kRows) {
            state.PauseTiming();
            r.MakeView();
            state.ResumeTiming();
        }
        const Clock::time_point start = Clock::now();
        r.view->LoadMoreRows();
        ours += Ms(Clock::now() - start);
        // Ends the frame after the clock was read, so its cost stays out of `ms_ours`.
        bench::EngineStage::endFrame();
    }
    state.counters["ms_ours"] = ours / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NextRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
