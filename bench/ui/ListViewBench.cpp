// A list view of 100,000 rows of random heights against the same list of 100 rows in the same run:
// building it (adding the rows and the first reload), scrolling it from its first row to its last at 60
// frames a second of simulated time (half a view per frame), removing 100 rows spread over it, finding
// the index of its last row, and tearing it down. Every scene node the list keeps for its rows is counted
// (the rows' layers and their nodes): after building, at their most while scrolling, and at rest after
// the release pass.
//
// Goals, printed beside our figures with the ratio (`x_...`, ours over the goal or the short list):
// after building and at rest, a layer and a node per row on screen and no more (x_nodes_... at 1);
// building and tearing down cost the same per row at both lengths; a frame costs the same
// (x_short_list near 1); a look-up by row stays within a few times the short list's; removing 100 rows
// takes under 1 ms. While scrolling, rows that left the view keep theirs until the next release pass,
// two seconds at most: that figure depends on the scrolling speed, not on the length.
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kViewWidth = 1080;
constexpr float kViewHeight = 1920;
constexpr float kFrame = 1.0f / 60;
constexpr int kRemoved = 100;
constexpr int kLookups = 1000;
constexpr double kRemoveGoalMs = 1;

int64_t g_nowMs = 1'800'000'000'000;
int64_t SimulatedNow() { return g_nowMs; }

class Rows : public vqListViewCellDelegate {
public:
    explicit Rows(size_t count)
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> height(60, 300);
        heights.resize(count);
        for (float& h : heights)
            h = static_cast<float>(height(random));
    }
    float GetCellHeight(vqListViewCellNodeData* data) override { return heights[data->GetId()]; }
    CCNode* CreateCellNode(vqListViewCellNodeData* data) override
    {
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(kViewWidth, heights[data->GetId()]));
        return node;
    }
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    std::vector<float> heights;
};

// Every node below this one.
long NodesBelow(CCNode* node)
{
    long count = 0;
    if (CCArray* children = node->getChildren()) {
        for (unsigned int i = 0; i < children->count(); ++i)
            count += 1 + NodesBelow(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    return count;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
    double buildMs = 0;
    long nodesAfterBuild = 0;
    long goalAfterBuild = 0;
    double msPerFrame = 0;
    long maxNodes = 0;
    long nodesAtRest = 0;
    long goalAtRest = 0;
    double removeMs = 0;
    double lookupUs = 0;
    double teardownMs = 0;
};

Figures measure(CCScene* scene, size_t rowCount)
{
    Figures figures;
    CCDirector* director = CCDirector::sharedDirector();
    Rows rows(rowCount);

    auto start = std::chrono::steady_clock::now();
    CListView* list = CListView::create();
    list->InitWithViewSize(CCSize(kViewWidth, kViewHeight), 1, 0);
    list->SetDelegate(&rows);
    scene->addChild(list);
    for (size_t i = 0; i < rowCount; ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    list->Reload();
    figures.buildMs = MsSince(start);
    list->retain();  // torn down below, not by the frame's autorelease pool
    figures.nodesAfterBuild = NodesBelow(list->getContainer());
    figures.goalAfterBuild = 2L * (list->GetLastVisible() - list->GetFirstVisible());
    figures.maxNodes = figures.nodesAfterBuild;

    double frameMs = 0;
    long frames = 0;
    for (;;) {
        const CCPoint offset = list->getContentOffset();
        if (offset.y >= 0)
            break;
        start = std::chrono::steady_clock::now();
        list->setContentOffset(CCPoint(0, std::min(0.0f, offset.y + kViewHeight / 2)), false);
        g_nowMs += 17;
        director->stepFrame(kFrame);
        frameMs += MsSince(start);
        ++frames;
        figures.maxNodes = std::max(figures.maxNodes, NodesBelow(list->getContainer()));
    }
    figures.msPerFrame = frames ? frameMs / static_cast<double>(frames) : 0;
    g_nowMs += 2000 * CListView::kUnloadIntervalSeconds;
    director->stepFrame(kFrame);
    figures.nodesAtRest = NodesBelow(list->getContainer());
    figures.goalAtRest = 2L * (list->GetLastVisible() - list->GetFirstVisible());

    vqListViewCellNodeData* last = list->GetCellAt(list->GetCellCount() - 1)->GetData();
    start = std::chrono::steady_clock::now();
    int found = 0;
    for (int i = 0; i < kLookups; ++i)
        found += list->GetCellDataIndex(last);
    benchmark::DoNotOptimize(found);
    figures.lookupUs = MsSince(start) * 1000 / kLookups;

    // Rows spread over the list, the short list losing all of its own.
    std::vector<vqListViewCellNodeData*> removed;
    const size_t step = std::max<size_t>(1, rowCount / kRemoved);
    for (size_t i = 0; i < rowCount && removed.size() < kRemoved; i += step)
        removed.push_back(list->GetCellAt(static_cast<int>(i))->GetData());
    start = std::chrono::steady_clock::now();
    for (vqListViewCellNodeData* data : removed)
        list->RemoveCell(data);
    figures.removeMs = MsSince(start);
    director->stepFrame(kFrame);

    start = std::chrono::steady_clock::now();
    list->removeFromParent();
    list->release();
    figures.teardownMs = MsSince(start);
    director->stepFrame(kFrame);
    return figures;
}

double Ratio(double ours, double theirs)
{
    return theirs > 0 ? ours / theirs : 0;
}

void BM_ListView(benchmark::State& state)
{
    SetUiNowMsSource(&SimulatedNow);
    vqtest::EngineHarness harness(CCSize(kViewWidth, kViewHeight));
    CCDirector* director = &harness.director();
    CCScene* scene = CCScene::create();
    director->runWithScene(scene);
    director->stepFrame(kFrame);

    constexpr size_t kLong = 100000;
    constexpr size_t kShort = 100;
    Figures ours;
    Figures shortList;
    for (auto _ : state) {
        ours = measure(scene, kLong);
        shortList = measure(scene, kShort);
        state.SetIterationTime(ours.msPerFrame / 1000);
    }
    const double perRow = 1000.0 / kLong;
    const double perShortRow = 1000.0 / kShort;
    auto count = [](long n) { return static_cast<double>(n); };
    state.counters["nodes_after_build"] = count(ours.nodesAfterBuild);
    state.counters["goal_nodes_after_build"] = count(ours.goalAfterBuild);
    state.counters["x_nodes_after_build"] = Ratio(count(ours.nodesAfterBuild), count(ours.goalAfterBuild));
    state.counters["nodes_at_rest"] = count(ours.nodesAtRest);
    state.counters["goal_nodes_at_rest"] = count(ours.goalAtRest);
    state.counters["x_nodes_at_rest"] = Ratio(count(ours.nodesAtRest), count(ours.goalAtRest));
    state.counters["nodes_max_scrolling"] = count(ours.maxNodes);
    state.counters["short_nodes_max_scrolling"] = count(shortList.maxNodes);
    state.counters["build_ms"] = ours.buildMs;
    state.counters["x_build_per_row"] = Ratio(ours.buildMs * perRow, shortList.buildMs * perShortRow);
    state.counters["ms_per_frame"] = ours.msPerFrame;
    state.counters["short_ms_per_frame"] = shortList.msPerFrame;
    state.counters["x_short_list"] = Ratio(ours.msPerFrame, shortList.msPerFrame);
    state.counters["lookup_us"] = ours.lookupUs;
    state.counters["x_lookup"] = Ratio(ours.lookupUs, shortList.lookupUs);
    state.counters["remove_100_ms"] = ours.removeMs;
    state.counters["x_remove_goal_1ms"] = ours.removeMs / kRemoveGoalMs;
    state.counters["teardown_ms"] = ours.teardownMs;
    state.counters["x_teardown_per_row"] = Ratio(ours.teardownMs * perRow, shortList.teardownMs * perShortRow);
    SetUiNowMsSource(nullptr);
}

}  // namespace

BENCHMARK(BM_ListView)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

BENCHMARK_MAIN();
