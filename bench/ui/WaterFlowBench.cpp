// A staggered water-flow list of 2,000 cards of mixed heights in two columns against the engine's table view
// showing the same 2,000 cards two to a row of one height, in the same run: each scrolled from its top to its
// bottom and back at 60 simulated frames a second (a third of a view per frame). The table's rows hold two
// cards so both sides bring the same cards into view each frame; a table of one card a row would show half as
// many. Reported: the frame time at the 50th and 99th percentile of each, their ratio (x_table, goal at most
// 1.5), and the most cells the water flow kept alive against what is in view (live_cells, in_view).
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCTableView.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/vqWaterFlowView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kCells = 2000;
constexpr float kColumn = 500;
constexpr float kViewWidth = 1080;
constexpr float kViewHeight = 1700;
constexpr float kTableRow = 420;

class Cards : public vqWaterFlowViewDataSource {
public:
    Cards() {
        std::mt19937 random(11);
        // A card is its cover and up to three lines of title.
        std::uniform_int_distribution<int> lines(1, 3);
        for (int i = 0; i < kCells; ++i)
            heights.push_back(360.0f + 40.0f * static_cast<float>(lines(random)));
    }
    unsigned int numberOfCells(vqWaterFlowView*) override { return kCells; }
    CCNode* cellAtIndex(vqWaterFlowView* view, unsigned int index) override {
        CCNode* node = view->dequeueCell();
        if (!node)
            node = CCNode::create();
        node->setContentSize(CCSize(kColumn, heights[index]));
        return node;
    }
    std::vector<float> heights;
};

class Rows : public CCTableViewDataSource {
public:
    static constexpr unsigned int kRows = kCells / 2;
    CCSize cellSizeForTable(CCTableView*) override { return CCSize(kViewWidth, kTableRow); }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int) override {
        CCTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = new CCTableViewCell();
            cell->autorelease();
            cell->setContentSize(CCSize(kViewWidth, kTableRow));
            for (float x : {0.0f, kViewWidth - kColumn}) {
                CCNode* card = CCNode::create();
                card->setContentSize(CCSize(kColumn, kTableRow));
                card->setPosition(CCPoint(x, 0));
                cell->addChild(card);
            }
        }
        return cell;
    }
    unsigned int numberOfCellsInTableView(CCTableView*) override { return kRows; }
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Frame times (us) of scrolling the view down to its end and back up, one step per frame.
template <typename View, typename AtEnd>
std::vector<double> Scroll(vqtest::EngineHarness& harness, View* view, float top, AtEnd atEnd) {
    std::vector<double> frames;
    const float step = kViewHeight / 3;
    for (int direction : {1, -1}) {
        for (int guard = 0; guard < 100000; ++guard) {
            const CCPoint offset = view->getContentOffset();
            if ((direction > 0 && atEnd()) || (direction < 0 && offset.y <= top))
                break;
            const auto start = std::chrono::steady_clock::now();
            view->setContentOffset(
                CCPoint(0, direction > 0 ? std::min(offset.y + step, 0.0f) : std::max(offset.y - step, top)));
            harness.step(0);
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    return frames;
}

void BM_WaterFlowAgainstTable(benchmark::State& state) {
    vqtest::EngineHarness harness(CCSize(kViewWidth, 1920));
    CCScene* scene = CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    Cards cards;
    Rows rows;
    std::vector<double> flowFrames;
    std::vector<double> tableFrames;
    unsigned int mostLive = 0;
    for (auto _ : state) {
        vqWaterFlowView* flow = vqWaterFlowView::create(&cards, CCSize(kViewWidth, kViewHeight), kColumn);
        scene->addChild(flow);
        flow->reloadData();
        auto flowAtEnd = [&] {
            mostLive = std::max(mostLive, flow->liveCellCount());
            return flow->placedCellCount() == kCells && flow->getContentOffset().y >= 0;
        };
        std::vector<double> frames = Scroll(harness, flow, flow->topOffsetY(), flowAtEnd);
        flowFrames.insert(flowFrames.end(), frames.begin(), frames.end());
        flow->removeFromParentAndCleanup(true);

        CCTableView* table = CCTableView::create(&rows, CCSize(kViewWidth, kViewHeight));
        table->setVerticalFillOrder(kCCTableViewFillTopDown);
        scene->addChild(table);
        table->reloadData();
        const float tableTop = table->minContainerOffset().y;
        table->setContentOffset(CCPoint(0, tableTop));
        frames = Scroll(harness, table, tableTop, [&] { return table->getContentOffset().y >= 0; });
        tableFrames.insert(tableFrames.end(), frames.begin(), frames.end());
        table->removeFromParentAndCleanup(true);
        harness.step(0);
    }
    const double flowP50 = Percentile(flowFrames, 0.5);
    const double tableP50 = Percentile(tableFrames, 0.5);
    state.counters["flow_p50_us"] = flowP50;
    state.counters["flow_p99_us"] = Percentile(flowFrames, 0.99);
    state.counters["table_p50_us"] = tableP50;
    state.counters["table_p99_us"] = Percentile(tableFrames, 0.99);
    state.counters["x_table"] = tableP50 > 0 ? flowP50 / tableP50 : 0;
    state.counters["live_cells"] = mostLive;
    // Two columns of the shortest card fill the view this many times over.
    state.counters["in_view"] = 2.0 * (kViewHeight / 400.0 + 1);
}

BENCHMARK(BM_WaterFlowAgainstTable)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
