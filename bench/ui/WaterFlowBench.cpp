// The staggered water-flow grid against the engine's table view showing the same cards, in the same run.
// BM_WaterFlowAgainstTable: 2,000 cards of mixed heights in two columns against a table of 1,000 rows of two
// cards, each scrolled from its top to its bottom and back at 60 simulated frames a second (a third of a view
// per frame). BM_FourColumnsAgainstTable: 20,000 cards in four columns against a table of 5,000 rows of four
// cards, each scrolled down in 1,000 steps and back. The table's rows hold as many cards as the grid has
// columns, so both sides bring the same cards into view each step, and both build every card as it comes into
// view. Reported: the time per step at the 50th and 99th percentile of each, their ratio (x_table), and the
// most cells the grid held against what meets its view (live_cells, in_view). BM_DeleteNearTheTop: the cost of
// deleting the tenth of 20,000 laid-out cards.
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

constexpr float kViewHeight = 1700;
constexpr float kTableRow = 420;
// The shortest card: a cover and one line of title.
constexpr float kShortestCard = 400;

// A card: its cover and title as one child of the node that holds it.
void AddCard(CCNode* holder, float x, float width, float height) {
    CCNode* card = CCNode::create();
    card->setContentSize(CCSize(width, height));
    card->setPosition(CCPoint(x, 0));
    holder->addChild(card);
}

class Cards : public vqWaterFlowViewDataSource {
public:
    Cards(int count, float column) : m_fColumn(column) {
        std::mt19937 random(11);
        // A card is its cover and up to three lines of title.
        std::uniform_int_distribution<int> lines(1, 3);
        for (int i = 0; i < count; ++i)
            heights.push_back(kShortestCard - 40.0f + 40.0f * static_cast<float>(lines(random)));
    }
    unsigned int numberOfCells(vqWaterFlowView*) override { return static_cast<unsigned int>(heights.size()); }
    CCWaterFlowViewCell* cellAtIndex(vqWaterFlowView*, unsigned int index) override {
        CCWaterFlowViewCell* cell = CCWaterFlowViewCell::create();
        cell->setContentSize(CCSize(m_fColumn, heights[index]));
        AddCard(cell, 0, m_fColumn, heights[index]);
        return cell;
    }
    std::vector<float> heights;

private:
    float m_fColumn;
};

class Rows : public CCTableViewDataSource {
public:
    Rows(unsigned int rows, int perRow, float width, float column)
        : m_nRows(rows), m_nPerRow(perRow), m_fWidth(width), m_fColumn(column) {}
    CCSize cellSizeForTable(CCTableView*) override { return CCSize(m_fWidth, kTableRow); }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int) override {
        CCTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = new CCTableViewCell();
            cell->autorelease();
            cell->setContentSize(CCSize(m_fWidth, kTableRow));
        }
        cell->removeAllChildrenWithCleanup(true);
        const float gap = m_nPerRow > 1 ? (m_fWidth - m_nPerRow * m_fColumn) / (m_nPerRow - 1) : 0;
        for (int i = 0; i < m_nPerRow; ++i)
            AddCard(cell, static_cast<float>(i) * (m_fColumn + gap), m_fColumn, kTableRow);
        return cell;
    }
    unsigned int numberOfCellsInTableView(CCTableView*) override { return m_nRows; }

private:
    unsigned int m_nRows;
    int m_nPerRow;
    float m_fWidth;
    float m_fColumn;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Step times (us) of scrolling the view down to its end and back up, one step per frame; a step of 0 is a
// third of a view.
template <typename View, typename AtEnd, typename Bottom>
std::vector<double> Scroll(vqtest::EngineHarness& harness, View* view, float top, AtEnd atEnd, Bottom step) {
    std::vector<double> frames;
    for (int direction : {1, -1}) {
        for (int guard = 0; guard < 100000; ++guard) {
            const CCPoint offset = view->getContentOffset();
            if ((direction > 0 && atEnd()) || (direction < 0 && offset.y <= top))
                break;
            const float by = step();
            const auto start = std::chrono::steady_clock::now();
            view->setContentOffset(
                CCPoint(0, direction > 0 ? std::min(offset.y + by, 0.0f) : std::max(offset.y - by, top)));
            harness.step(0);
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    return frames;
}

struct Setup {
    int cards;
    int columns;
    float viewWidth;
    float column;
    // Steps down the whole content; 0 for a third of a view a step.
    int steps;
};

void RunAgainstTable(benchmark::State& state, const Setup& setup) {
    vqtest::EngineHarness harness(CCSize(setup.viewWidth, 1920));
    CCScene* scene = CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    Cards cards(setup.cards, setup.column);
    Rows rows(static_cast<unsigned int>(setup.cards / setup.columns), setup.columns, setup.viewWidth,
              setup.column);
    std::vector<double> flowFrames;
    std::vector<double> tableFrames;
    unsigned int mostLive = 0;
    float flowHeight = 0;
    for (auto _ : state) {
        vqWaterFlowView* flow =
            vqWaterFlowView::create(&cards, CCSize(setup.viewWidth, kViewHeight), setup.column);
        scene->addChild(flow);
        flow->reloadData();
        auto flowAtEnd = [&] {
            mostLive = std::max(mostLive, flow->liveCellCount());
            return flow->placedCellCount() == cards.heights.size() && flow->getContentOffset().y >= 0;
        };
        // The grid's height is known only once it is laid out: the steps of the first round are a third of a
        // view until then, the later rounds take the full height's share.
        auto flowStep = [&] {
            return setup.steps > 0 && flowHeight > 0 ? flowHeight / static_cast<float>(setup.steps)
                                                     : kViewHeight / 3;
        };
        std::vector<double> frames = Scroll(harness, flow, flow->topOffsetY(), flowAtEnd, flowStep);
        flowHeight = flow->getContainer()->getContentSize().height;
        flowFrames.insert(flowFrames.end(), frames.begin(), frames.end());
        flow->removeFromParentAndCleanup(true);

        CCTableView* table = CCTableView::create(&rows, CCSize(setup.viewWidth, kViewHeight));
        table->setVerticalFillOrder(kCCTableViewFillTopDown);
        scene->addChild(table);
        table->reloadData();
        const float tableTop = table->minContainerOffset().y;
        table->setContentOffset(CCPoint(0, tableTop));
        const float tableHeight = table->getContainer()->getContentSize().height;
        auto tableStep = [&] {
            return setup.steps > 0 ? tableHeight / static_cast<float>(setup.steps) : kViewHeight / 3;
        };
        frames = Scroll(harness, table, tableTop, [&] { return table->getContentOffset().y >= 0; }, tableStep);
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
    // The columns of the shortest card meet the view at most this many times over.
    state.counters["in_view"] = setup.columns * (kViewHeight / kShortestCard + 2);
}

void BM_WaterFlowAgainstTable(benchmark::State& state) {
    RunAgainstTable(state, {2000, 2, 1080, 500, 0});
}

void BM_FourColumnsAgainstTable(benchmark::State& state) {
    RunAgainstTable(state, {20000, 4, 1080, 255, 1000});
}

// Deleting the tenth card of 20,000 laid out cards: the later cards are placed again as far as the view needs.
void BM_DeleteNearTheTop(benchmark::State& state) {
    vqtest::EngineHarness harness(CCSize(1080, 1920));
    CCScene* scene = CCScene::create();
    harness.director().runWithScene(scene);
    Cards cards(20000, 255);
    vqWaterFlowView* flow = vqWaterFlowView::create(&cards, CCSize(1080, kViewHeight), 255);
    scene->addChild(flow);
    flow->reloadData();
    // Laid out to the end, then back at the top.
    flow->setContentOffset(CCPoint(0, 0));
    while (flow->placedCellCount() < cards.heights.size())
        flow->setContentOffset(CCPoint(0, 0));
    flow->setContentOffset(CCPoint(0, flow->topOffsetY()));
    double deletes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cards.heights.erase(cards.heights.begin() + 9);
        state.ResumeTiming();
        flow->deleteIndex(9);
        ++deletes;
    }
    state.counters["laid_out_after"] = flow->placedCellCount();
    state.counters["deletes"] = deletes;
}

BENCHMARK(BM_WaterFlowAgainstTable)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourColumnsAgainstTable)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteNearTheTop)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
