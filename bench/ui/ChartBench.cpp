// The chart control in the same run as the engine's own primitives:
// (1) one draw pass of a line chart of 10,000 points against drawing the same polyline straight;
// (2) one draw pass of a bar chart of 500 bars against filling the same 500 rectangles straight
//     (`x_primitives`: the chart's cost over the bare primitives, aim at most 1.5);
// (3) laying out the labels of a new bar chart of 500 bars (its first pass), in milliseconds.
#include "bench/AlternatingRounds.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/controls/vqChart.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using namespace cocos2d;

namespace {

constexpr int kPoints = 10000;
constexpr int kBars = 500;
const CCSize kChartSize(1600, 900);
constexpr cocos2d::ccColor3B kBlue = {30, 90, 200};

std::vector<vqChartPoint> Wave() {
    std::vector<vqChartPoint> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back({100.0f * i / kPoints, 50 + 40 * std::sin(i * 0.01f), 0, 0});
    return points;
}

vqChart* BarChart() {
    vqChart* chart = vqChart::create(kChartSize, vqChart::kBar);
    chart->barContext()->axes.xTickCount = kBars + 1;
    for (int i = 0; i < kBars; ++i)
        chart->addBar(static_cast<float>(i % 100), 2, kBlue);
    return chart;
}

void BM_LineChartAgainstPolyline(benchmark::State& state) {
    vqtest::EngineHarness harness(kChartSize);
    vqChart* chart = vqChart::create(kChartSize, vqChart::kLine);
    chart->addLine(2, Wave(), kBlue);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(chart);
    harness.director().runWithScene(scene);
    harness.step();
    chart->draw();
    const std::vector<CCPoint> drawn = chart->lineContext()->lines[0].screenPoints;
    auto medians = bench::runAlternatingRounds(
        state, [&] { chart->draw(); },
        [&] {
            ccDrawColor4B(kBlue.r, kBlue.g, kBlue.b, 255);
            ccLineWidth(2);
            ccDrawPoly(drawn.data(), static_cast<unsigned int>(drawn.size()), false);
        });
    state.counters["chart_ms"] = medians.ours * 1e3;
    state.counters["polyline_ms"] = medians.theirs * 1e3;
    state.counters["x_primitives"] = medians.ours / medians.theirs;
}
BENCHMARK(BM_LineChartAgainstPolyline)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_BarChartAgainstRectangles(benchmark::State& state) {
    vqtest::EngineHarness harness(kChartSize);
    vqChart* chart = BarChart();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(chart);
    harness.director().runWithScene(scene);
    harness.step();
    chart->draw();
    const vqChartAxes& axes = chart->barContext()->axes;
    const float step = (kChartSize.width - axes.origin.x) / kBars;
    auto medians = bench::runAlternatingRounds(
        state, [&] { chart->draw(); },
        [&] {
            for (int i = 0; i < kBars; ++i) {
                const float x = (i + 1) * step + axes.origin.x;
                ccDrawSolidRect(CCPoint(x - 1, axes.origin.y), CCPoint(x + 1, axes.origin.y + (i % 100) * 8.0f),
                                cocos2d::ccColor4F{0.1f, 0.3f, 0.8f, 1});
            }
        });
    state.counters["chart_ms"] = medians.ours * 1e3;
    state.counters["rectangles_ms"] = medians.theirs * 1e3;
    state.counters["x_primitives"] = medians.ours / medians.theirs;
}
BENCHMARK(BM_BarChartAgainstRectangles)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_LabelLayout(benchmark::State& state) {
    vqtest::EngineHarness harness(kChartSize);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    for (auto _ : state) {
        state.PauseTiming();
        vqChart* chart = BarChart();
        scene->addChild(chart);
        state.ResumeTiming();
        chart->draw();
        state.PauseTiming();
        chart->removeFromParent();
        harness.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LabelLayout)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
