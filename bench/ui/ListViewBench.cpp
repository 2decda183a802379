// A list view of 100,000 rows of random heights scrolled from its first row to its last at 60 frames a
// second of simulated time, half a view per frame, against the same scroll over 100 rows in the same
// run. `ms_per_frame` must stay close to the short list's (`x_short_list`), and `max_live_nodes` near the
// rows on screen plus those waiting for the two-second release pass, whatever the row count.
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
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kViewWidth = 1080;
constexpr float kViewHeight = 1920;
constexpr float kFrame = 1.0f / 60;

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
        ++live;
        maxLive = std::max(maxLive, live);
        return node;
    }
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }
    void OnReleaseCell(vqListViewCellNodeData*, CCNode*) override { --live; }

    std::vector<float> heights;
    long live = 0;
    long maxLive = 0;
};

struct Run {
    double secondsPerFrame = 0;
    long maxLive = 0;
};

Run scrollEndToEnd(CCScene* scene, size_t rowCount)
{
    Rows rows(rowCount);
    CListView* list = CListView::create();
    list->InitWithViewSize(CCSize(kViewWidth, kViewHeight), 1, 0);
    list->SetDelegate(&rows);
    scene->addChild(list);
    for (size_t i = 0; i < rowCount; ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    list->Reload();

    CCDirector* director = CCDirector::sharedDirector();
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const CCPoint offset = list->getContentOffset();
        if (offset.y >= 0)
            break;
        list->setContentOffset(CCPoint(0, std::min(0.0f, offset.y + kViewHeight / 2)), false);
        g_nowMs += 17;
        director->stepFrame(kFrame);
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    list->removeFromParent();
    director->stepFrame(kFrame);
    return Run{frames ? seconds / static_cast<double>(frames) : 0, rows.maxLive};
}

void BM_ListViewEndToEnd(benchmark::State& state)
{
    SetUiNowMsSource(&SimulatedNow);
    vqtest::EngineHarness harness(CCSize(kViewWidth, kViewHeight));
    CCDirector* director = &harness.director();
    CCScene* scene = CCScene::create();
    director->runWithScene(scene);
    director->stepFrame(kFrame);

    Run longRun;
    Run shortRun;
    for (auto _ : state) {
        longRun = scrollEndToEnd(scene, 100000);
        shortRun = scrollEndToEnd(scene, 100);
        state.SetIterationTime(longRun.secondsPerFrame);
    }
    state.counters["ms_per_frame"] = longRun.secondsPerFrame * 1000;
    state.counters["max_live_nodes"] = static_cast<double>(longRun.maxLive);
    state.counters["short_ms_per_frame"] = shortRun.secondsPerFrame * 1000;
    state.counters["short_max_live_nodes"] = static_cast<double>(shortRun.maxLive);
    state.counters["x_short_list"] =
        shortRun.secondsPerFrame > 0 ? longRun.secondsPerFrame / shortRun.secondsPerFrame : 0;
    SetUiNowMsSource(nullptr);
}

}  // namespace

BENCHMARK(BM_ListViewEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

BENCHMARK_MAIN();
