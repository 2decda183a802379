// The chart control in the same run as the engine's own primitives, each drawn as one frame of the GL
// renderer on an offscreen context and waited for (a renderer that draws nothing would time only the
// chart's own bookkeeping):
// (1) one draw pass of a line chart of 10,000 points against drawing the same axes, grid lines and
//     polyline straight;
// (2) one draw pass of a bar chart of 500 bars against drawing the same axes, grid lines and 500
//     rectangles straight (`x_primitives`: the chart's cost over the bare primitives, aim at most 1.5);
// (3) laying out the labels of a new bar chart of 500 bars (its first pass), in milliseconds.
#include "bench/AlternatingRounds.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCScene.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/controls/vqChart.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <memory>
#include <utility>
#include <string>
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

// The harness drawing through a GL renderer into an offscreen context of the chart's size.
class GlFrames {
public:
    GlFrames(vqtest::EngineHarness& harness, benchmark::State& state) {
        std::string error;
        m_context = engine::gl::OffscreenContext::create(static_cast<int>(kChartSize.width),
                                                         static_cast<int>(kChartSize.height), &error);
        if (!m_context) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto renderer = std::make_unique<engine::gl::GlRenderer>(m_context->framebuffer());
        m_renderer = renderer.get();
        harness.director().setRenderer(std::move(renderer));
    }
    bool ready() const { return m_renderer != nullptr; }
    // One frame of the work, finished on the GPU.
    template <typename Work>
    void frame(Work work) {
        m_renderer->beginFrame(kChartSize);
        work();
        m_renderer->endFrame();
        glFinish();
    }

private:
    std::unique_ptr<engine::gl::OffscreenContext> m_context;
    engine::gl::GlRenderer* m_renderer = nullptr;
};

// The two axes and the grid lines the chart draws under its bars, as plain lines.
std::vector<std::pair<CCPoint, CCPoint>> AxesAndGrid(const vqChartAxes& a) {
    const float right = kChartSize.width;
    const float top = kChartSize.height;
    std::vector<std::pair<CCPoint, CCPoint>> lines = {{a.origin, CCPoint(right, a.origin.y)},
                                                      {a.origin, CCPoint(a.origin.x, top)}};
    const float width = right - a.origin.x;
    const float height = top - a.origin.y;
    for (int i = 1; i < a.xTickCount; ++i) {
        const float x = a.origin.x + width * i / (a.xTickCount - 1);
        lines.push_back({CCPoint(x, a.origin.y), CCPoint(x, top)});
    }
    for (int i = 1; i < a.yTickCount; ++i) {
        const float y = a.origin.y + height * i / (a.yTickCount - 1);
        lines.push_back({CCPoint(a.origin.x, y), CCPoint(right, y)});
    }
    return lines;
}

void DrawLines(const vqChartAxes& axes, const std::vector<std::pair<CCPoint, CCPoint>>& lines) {
    ccDrawColor4B(axes.gridColor.r, axes.gridColor.g, axes.gridColor.b, 255);
    ccLineWidth(axes.gridLineWidth);
    for (const auto& [from, to] : lines)
        ccDrawLine(from, to);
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
    GlFrames gl(harness, state);
    if (!gl.ready())
        return;
    vqChart* chart = vqChart::create(kChartSize, vqChart::kLine);
    chart->addLine(2, Wave(), kBlue);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(chart);
    harness.director().runWithScene(scene);
    harness.step();
    chart->draw();
    const std::vector<CCPoint> drawn = chart->lineContext()->lines[0].screenPoints;
    const vqChartAxes& axes = chart->lineContext()->axes;
    const std::vector<std::pair<CCPoint, CCPoint>> grid = AxesAndGrid(axes);
    auto medians = bench::runAlternatingRounds(
        state, [&] { gl.frame([&] { chart->draw(); }); },
        [&] {
            gl.frame([&] {
                DrawLines(axes, grid);
                ccDrawColor4B(kBlue.r, kBlue.g, kBlue.b, 255);
                ccLineWidth(2);
                ccDrawPoly(drawn.data(), static_cast<unsigned int>(drawn.size()), false);
            });
        });
    state.counters["chart_ms"] = medians.ours * 1e3;
    state.counters["polyline_ms"] = medians.theirs * 1e3;
    state.counters["x_primitives"] = medians.ours / medians.theirs;
}
BENCHMARK(BM_LineChartAgainstPolyline)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_BarChartAgainstRectangles(benchmark::State& state) {
    vqtest::EngineHarness harness(kChartSize);
    GlFrames gl(harness, state);
    if (!gl.ready())
        return;
    vqChart* chart = BarChart();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(chart);
    harness.director().runWithScene(scene);
    harness.step();
    chart->draw();
    const vqChartAxes& axes = chart->barContext()->axes;
    const float step = (kChartSize.width - axes.origin.x) / kBars;
    const std::vector<std::pair<CCPoint, CCPoint>> grid = AxesAndGrid(axes);
    auto medians = bench::runAlternatingRounds(
        state, [&] { gl.frame([&] { chart->draw(); }); },
        [&] {
            gl.frame([&] {
                DrawLines(axes, grid);
                for (int i = 0; i < kBars; ++i) {
                    const float x = (i + 1) * step + axes.origin.x;
                    ccDrawSolidRect(CCPoint(x - 1, axes.origin.y),
                                    CCPoint(x + 1, axes.origin.y + (i % 100) * 8.0f),
                                    cocos2d::ccColor4F{0.1f, 0.3f, 0.8f, 1});
                }
            });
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
