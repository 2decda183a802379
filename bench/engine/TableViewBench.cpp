// A table view of 100,000 rows, each a coloured bar, flung from its first row to its last in 240 frames,
// every frame drawn. Only the rows in view may exist as cells, so `nodes_created` must stay near
// `visible_rows` whatever the row count. The peer is the naive list: every row a bar in one container
// moved the same way and drawn on the same frames; `x_all_rows` is our time over its, and `ours_frame_us`
// and `all_rows_frame_us` the mean time of a frame, move and draw.
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCTableView.h"
#include "testing/EngineHarness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr unsigned int kRows = 100000;
constexpr float kRowHeight = 120;
constexpr float kViewWidth = 1080;
constexpr float kViewHeight = 1920;
constexpr int kFrames = 240;

CCNode* bar(unsigned int row) {
    const GLubyte shade = row % 2 ? 200 : 230;
    return CCLayerColor::create(ccc4(shade, shade, 255, 255), kViewWidth, kRowHeight);
}

class Rows : public CCTableViewDataSource {
public:
    CCSize cellSizeForTable(CCTableView*) override { return CCSize(kViewWidth, kRowHeight); }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int) override {
        CCTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = CCTableViewCell::create();
            cell->addChild(bar(created), 0, kBarTag);
            ++created;
        }
        return cell;
    }
    unsigned int numberOfCellsInTableView(CCTableView*) override { return kRows; }
    long created = 0;
    static constexpr int kBarTag = 1;
};

// Offsets from the first row (top) to the last, filling top down, one a frame, each frame drawn.
template <typename Move>
void scrollEndToEnd(vqtest::EngineHarness& harness, float contentHeight, Move move) {
    const float from = kViewHeight - contentHeight;
    for (int frame = 0; frame <= kFrames; ++frame) {
        move(from - from * static_cast<float>(frame) / kFrames);
        harness.step();
    }
}

double allRowsSeconds(vqtest::EngineHarness& harness, CCScene* scene) {
    auto start = std::chrono::steady_clock::now();
    CCNode* container = CCNode::create();
    for (unsigned int i = 0; i < kRows; ++i) {
        CCNode* row = bar(i);
        row->setPosition(0, (kRows - 1 - i) * kRowHeight);
        container->addChild(row);
    }
    scene->addChild(container);
    scrollEndToEnd(harness, kRows * kRowHeight, [&](float y) { container->setPosition(0, y); });
    container->removeFromParent();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TableViewEndToEnd(benchmark::State& state) {
    vqtest::EngineHarness harness(CCSize(kViewWidth, kViewHeight));
    CCDirector* director = &harness.director();
    CCScene* scene = CCScene::create();
    director->runWithScene(scene);
    director->stepFrame(1.0f / 60);

    Rows rows;
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        CCTableView* table = CCTableView::create(&rows, CCSize(kViewWidth, kViewHeight));
        table->setVerticalFillOrder(kCCTableViewFillTopDown);
        scene->addChild(table);
        table->reloadData();
        scrollEndToEnd(harness, table->getContentSize().height,
                       [&](float y) { table->setContentOffset(CCPoint(0, y)); });
        table->removeFromParent();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        theirs += allRowsSeconds(harness, scene);
        director->stepFrame(1.0f / 60);
    }
    const double visible = std::ceil(kViewHeight / kRowHeight) + 1;
    state.counters["rows"] = kRows;
    state.counters["visible_rows"] = visible;
    state.counters["nodes_created"] =
        static_cast<double>(rows.created) / static_cast<double>(state.iterations());
    state.counters["x_all_rows"] = theirs > 0 ? ours / theirs : 0;
    const double frames = static_cast<double>(state.iterations()) * (kFrames + 1);
    state.counters["ours_frame_us"] = ours / frames * 1e6;
    state.counters["all_rows_frame_us"] = theirs / frames * 1e6;
}

}  // namespace

BENCHMARK(BM_TableViewEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

BENCHMARK_MAIN();
