// Strokes on the desktop drawing panel's window at 1920 x 1080 on a display without a compositor (the
// window's outline following the strokes), beside drawing the same strokes with cairo onto an image surface
// of the same size in the same run. Reports microseconds per pointer move and per stroke end, their ratio to
// bare cairo per move, the part of a move spent in the panel before the toolkit paints the window, the
// program's own processor time of a move (the display server's work left out), and a whole reshape as
// undo, redo and clear make it.

#include "bench/AlternatingRounds.h"
#include "engine/core/CCFileUtils.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "os/gtk/GtkSession.h"
#include "testing/EngineHarness.h"
#include "testing/VirtualDisplay.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawPanelWin.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kMoves = 1000, kMovesPerStroke = 50;

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Twenty wavy strokes across the screen, one below the other.
cocos2d::CCPoint PathPoint(int move) {
    const int along = move % kMovesPerStroke, stroke = move / kMovesPerStroke;
    return cocos2d::CCPoint(static_cast<float>(100 + along * 34),
                            static_cast<float>(80 + stroke * 48 + 12 * std::sin(along * 0.4)));
}

void BM_DesktopStrokesAgainstBareCairo(benchmark::State& state) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24") || !os::GtkSession::start()) {
        state.SkipWithError(why.c_str());
        return;
    }
    vqtest::EngineHarness engine;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    std::unique_ptr<os::GtkLayeredWindow> window = os::GtkLayeredWindow::show(0, 0, kWidth, kHeight);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    window->setShapeFromAlpha(true);
    cairo_surface_t* bare = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(bare);
    cairo_set_source_rgb(cr, 0.9, 0.2, 0.2);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double panelUs = 0, cpuUs = 0, moveUs = 0, endUs = 0, bareUs = 0, reshapeUs = 0;
    int moves = 0, ends = 0, reshapes = 0;
    for (auto _ : state) {
        CDrawPanelWin* panel = CDrawPanelWin::create();
        panel->retain();
        CDrawPainter* painter = CDrawPainter::create();
        painter->m_colour = cocos2d::ccc3(230, 50, 50);
        panel->SetPainter(painter);
        panel->AttachWindow(window.get());
        for (int move = 0; move < kMoves; ++move) {
            const cocos2d::CCPoint at = PathPoint(move);
            const float up = static_cast<float>(kHeight) - at.y;  // the panel counts rows from the bottom
            painter->m_nTime += 16;
            auto start = std::chrono::steady_clock::now();
            cpuUs += bench::cpuSecondsOf([&] {
                if (move % kMovesPerStroke == 0)
                    panel->TouchBegan(at.x, up);
                else
                    panel->TouchMoved(at.x, up);
                panelUs += MicrosecondsSince(start);
                os::GtkSession::step();
            }) * 1e6;
            moveUs += MicrosecondsSince(start);
            ++moves;
            if ((move + 1) % kMovesPerStroke == 0) {
                start = std::chrono::steady_clock::now();
                panel->TouchEnded(at.x, up);
                os::GtkSession::step();
                endUs += MicrosecondsSince(start);
                ++ends;
            }
            start = std::chrono::steady_clock::now();
            if (move % kMovesPerStroke != 0) {
                const cocos2d::CCPoint from = PathPoint(move - 1);
                cairo_move_to(cr, from.x, from.y);
                cairo_line_to(cr, at.x, at.y);
                cairo_stroke(cr);
                cairo_surface_flush(bare);
            }
            bareUs += MicrosecondsSince(start);
        }
        // What undo, redo and clear send: the whole picture, its outline recomputed.
        const auto start = std::chrono::steady_clock::now();
        window->update(panel->Pixels(), kWidth, kHeight, panel->Stride());
        os::GtkSession::step();
        reshapeUs += MicrosecondsSince(start);
        ++reshapes;
        panel->AttachWindow(nullptr);
        panel->release();
    }
    state.counters["us_per_move"] = moveUs / moves;
    state.counters["panel_us_per_move"] = panelUs / moves;
    state.counters["cpu_us_per_move"] = cpuUs / moves;
    state.counters["x_bare_cpu"] = cpuUs / bareUs;
    state.counters["us_per_stroke_end"] = endUs / ends;
    state.counters["bare_us_per_move"] = bareUs / moves;
    state.counters["x_bare"] = moveUs / bareUs;
    state.counters["reshape_ms"] = reshapeUs / reshapes / 1000;
    cairo_destroy(cr);
    cairo_surface_destroy(bare);
}

}  // namespace

BENCHMARK(BM_DesktopStrokesAgainstBareCairo)->Unit(benchmark::kMillisecond)->Iterations(3);
