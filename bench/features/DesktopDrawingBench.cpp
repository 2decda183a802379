// Strokes on the desktop drawing window at 1920 x 1080 on a virtual display without a compositor: 1,000
// pointer moves of the pen (each repaints the stroke's changed rectangle) and the stroke's end (the window's
// outline made again from the stroke pixels), beside drawing the same strokes onto a cairo image surface of
// the same size in the same run.
#include "bench/AlternatingRounds.h"
#include "base/vqClock.h"
#include "bench/EngineStage.h"
#include "features/teachtool/desktop/CWinForDraw.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "os/gtk/GtkSession.h"
#include "testing/VirtualDisplay.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawPanelWin.h"
#include "engine/core/CCArray.h"

#include <cairo.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kMoves = 1000;

using Pointer = os::GtkLayeredWindow::Pointer;

// The window stamps each pointer event with the wall clock, and the pen keeps only points 20 ms apart:
// moves sent as fast as the loop runs would all fall together and draw nothing. The bench's clock moves
// one second a move (the finest step of a replaced clock), so every move is drawn, as in a real stroke.
int64_t g_penSeconds = 1700000000;
int64_t PenClock() {
    return g_penSeconds;
}

// The pen's path: a zigzag across the screen, as a teacher underlines and writes.
void PointAt(int i, int* x, int* y) {
    *x = 100 + (i * 17) % (kWidth - 200);
    *y = 200 + ((i / 20) % 2 ? 20 - i % 20 : i % 20) * 30;
}

void BM_PenStrokeOnTheDesktop(benchmark::State& state) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24") || !os::GtkSession::start()) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    bench::EngineStage stage;
    vq_set_now_source(PenClock);
    CDrawPainter* painter = CDrawPainter::create();
    painter->m_nMode = CDrawPainter::kPen;
    painter->m_colour = cocos2d::ccColor3B{230, 30, 30};
    painter->m_fWidth = 4;
    CWinForDraw* window = CWinForDraw::create();
    if (!window->Create(painter, 0, 0, kWidth, kHeight)) {
        state.SkipWithError("the drawing window could not be made");
        vq_set_now_source(nullptr);
        return;
    }
    window->retain();
    window->SetDrawing(true);
    window->Show(true);
    os::GtkSession::step();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    double strokeEnd = 0;
    std::vector<double> strokeEnds;
    auto ours = [&] {
        int x = 0, y = 0;
        PointAt(0, &x, &y);
        window->OnPointer(static_cast<int>(Pointer::Press), x, y);
        for (int i = 1; i < kMoves; ++i) {
            PointAt(i, &x, &y);
            ++g_penSeconds;
            window->OnPointer(static_cast<int>(Pointer::Move), x, y);
            // The changed rectangle is painted as the window's next frame.
            os::GtkSession::step();
        }
        ++g_penSeconds;
        strokeEnd = bench::secondsOf([&] {
            window->OnPointer(static_cast<int>(Pointer::Release), x, y);
            os::GtkSession::step();
        });
        strokeEnds.push_back(strokeEnd);
    };
    auto theirs = [&] {
        cairo_set_source_rgb(cr, 230 / 255.0, 30 / 255.0, 30 / 255.0);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        int x = 0, y = 0;
        PointAt(0, &x, &y);
        for (int i = 1; i < kMoves; ++i) {
            cairo_move_to(cr, x, y);
            PointAt(i, &x, &y);
            cairo_line_to(cr, x, y);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(state, ours, theirs);
    if (!window->GetPanel() || window->GetPanel()->Strokes()->count() == 0)
        state.SkipWithError("no stroke was drawn");
    state.counters["us_per_move"] = (medians.ours - bench::median(strokeEnds)) / kMoves * 1e6;
    state.counters["cairo_us_per_move"] = medians.theirs / kMoves * 1e6;
    state.counters["ms_stroke_end"] = bench::median(strokeEnds) * 1e3;
    state.counters["times_cairo"] = medians.theirs > 0 ? medians.ours / medians.theirs : 0;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    window->Show(false);
    window->release();
    vq_set_now_source(nullptr);
}

}  // namespace

BENCHMARK(BM_PenStrokeOnTheDesktop)->Iterations(10)->Unit(benchmark::kMillisecond);
