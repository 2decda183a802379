// The screen copy's repaint while a selection is dragged at 1920 x 1080 (the dimmed screen, the bright
// selection with its frame, and the size tip, as on every mouse move), beside one plain cairo paint of
// the same screenshot into the same surface. Reports the 50th and 99th percentile per repaint.

#include "features/media/tools/vqScreenCopyPainting.h"
#include "features/media/tools/vqToolText.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Draws a growing selection over a synthetic screenshot and times each repaint by wall clock,
// followed at once by a plain paint into the same surface. Both samples of a move go into separate
// lists, from which the percentiles are taken after the loop.
constexpr int kWidth = 1920, kHeight = 1080, kMoves = 240;

// Takes the list by value, so sorting leaves the caller's order alone. The index is rounded down:
// with 720 samples, 0.5 picks index 359 and 0.99 picks 711. The list must not be empty.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

void BM_DragRepaintAgainstPlainPaint(benchmark::State& state) {
    cairo_surface_t* screenshot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    unsigned char* pixels = cairo_image_surface_get_data(screenshot);
    // On a little-endian machine every fourth byte is alpha. Full alpha keeps the picture opaque
    // and makes any colour byte valid in cairo's premultiplied format. The other bytes vary, so
    // the image is not one flat colour.
    for (size_t i = 0; i < static_cast<size_t>(cairo_image_surface_get_stride(screenshot)) * kHeight; ++i)
        pixels[i] = static_cast<unsigned char>(i % 4 == 3 ? 0xFF : (i * 2654435761u) >> 24);
    // Cairo must be told after direct writes to the pixels, or it may go on using what it cached.
    cairo_surface_mark_dirty(screenshot);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(target);
    vqToolText text("SimSun", 14);
    std::vector<double> ours, plain;
    for (auto _ : state) {
        for (int move = 0; move < kMoves; ++move) {
            // Grows from the corner (400, 300) to (1595, 1017) at move 239, so it stays inside the
            // screen.
            const os::ScreenRect selection{300, 200, 400 + move * 5, 300 + move * 3};
            auto start = std::chrono::steady_clock::now();
            vqScreenCopyPainting::Dimmed(cr, screenshot);
            vqScreenCopyPainting::Bright(cr, screenshot, selection);
            vqScreenCopyPainting::SelectionFrame(cr, selection);
            char tip[64];
            std::snprintf(tip, sizeof(tip), "当前区域:(%4d, %4d)", selection.width(), selection.height());
            vqScreenCopyPainting::Tip(cr, text, selection.left + 5, selection.top - 40, tip);
            // Completes pending drawing before the clock is read; the plain paint does the same.
            cairo_surface_flush(target);
            ours.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            start = std::chrono::steady_clock::now();
            cairo_set_source_surface(cr, screenshot, 0, 0);
            cairo_paint(cr);
            cairo_surface_flush(target);
            plain.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["p50_ms"] = Percentile(ours, 0.5);
    state.counters["p99_ms"] = Percentile(ours, 0.99);
    state.counters["plain_p50_ms"] = Percentile(plain, 0.5);
    state.counters["plain_p99_ms"] = Percentile(plain, 0.99);
    state.counters["x_plain_p50"] = Percentile(ours, 0.5) / Percentile(plain, 0.5);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(screenshot);
}

}  // namespace

BENCHMARK(BM_DragRepaintAgainstPlainPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
