// The drawing layer in the same run as its peers:
// (1) replaying a 20,000-record stream (strokes over five pages) through a headless drawing view against a
//     bare decode loop over the same bytes (`x_decode`: the view's cost over decoding alone);
// (2) stamping 2,000 smoothed strokes into the render-texture canvas offscreen (GL on Mesa) against cairo
//     stroking the same polylines at the same widths into an image surface (`x_cairo`);
// (3) Redraw after an undo on a panel of 5,000 strokes (the panel's own work, and on the render-texture
//     canvas offscreen), and the stroke-eraser hit test of one eraser move against 5,000 strokes, in
//     milliseconds.
#include "bench/AlternatingRounds.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCSprite.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "runtime/CNetStream.h"
#include "testing/EngineHarness.h"
#include "ui/drawing/board/CDrawLine.h"
#include "ui/drawing/board/CDrawPanel.h"
#include "ui/drawing/board/CDrawRecord.h"
#include "ui/drawing/board/CDrawView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Times the drawing layer on generated strokes, with fixed random seeds so that the load repeats
// from run to run. Polyline() supplies the points for all three benchmarks: StreamBytes() encodes
// them as records to be replayed or merely decoded, and the other two feed them to panels as
// touches. Replay and stamping take turns with a peer, while redraw and hit test have none and
// collect their own timings. Where GL is used, the renderer draws through an offscreen context,
// which must exist before the renderer is made.
constexpr int kStreamRecords = 20000;
constexpr int kPages = 5;
constexpr int kStampedStrokes = 2000;
constexpr int kPanelStrokes = 5000;
// One touch-down, ten moves and one touch-up, so a whole stroke takes 12 records in the stream.
constexpr int kPointsPerStroke = 12;

// A wavy stroke of kPointsPerStroke points, 40 ms apart.
std::vector<CCPoint> Polyline(std::mt19937& random, float width, float height) {
    // The margins keep a whole stroke on the canvas. Its last point lies 8 * 11 = 88 to the right
    // of the start, so x stays below width - 32; the wave swings 20 either way, so y stays between
    // 0 and height - 40.
    std::uniform_real_distribution<float> x(20, width - 120), y(20, height - 60);
    const CCPoint start(x(random), y(random));
    std::vector<CCPoint> points;
    for (int i = 0; i < kPointsPerStroke; ++i)
        points.push_back(start + CCPoint(8.0f * i, 20 * std::sin(i * 0.7f)));
    return points;
}

std::vector<unsigned char> StreamBytes() {
    CNetStream stream;
    std::mt19937 random(51);
    int time = 0;
    // Five pages, each drawn in runs of strokes by a painter of its own, chosen through their records.
    CDrawRecord::AppendDefinePainter(stream, 1, 0.6f, 8, {20, 40, 200}, 2, true);
    int records = 1;
    // A full run is 2 records of setup and 20 * 12 of points, 242 in all. After the first record,
    // 82 runs bring the count to 19,845; the last run adds its 2 and then 153 points, which makes
    // exactly 20,000. The stream therefore ends inside a stroke, after its ninth point and without
    // a touch-up.
    for (int page = 0; records < kStreamRecords; page = (page + 1) % kPages) {
        CDrawRecord::AppendDefinePainter(stream, static_cast<int>(10 + page), 0.6f, 8, {200, 40, 20}, 2, true);
        CDrawRecord::AppendByte(stream, 0, CDrawRecord::kSelectPage, 0, page);
        records += 2;
        const int painter = 10 + page;
        for (int stroke = 0; stroke < 20 && records < kStreamRecords; ++stroke) {
            const std::vector<CCPoint> points = Polyline(random, 1200, 900);
            for (size_t i = 0; i < points.size() && records < kStreamRecords; ++i, ++records) {
                // Index 0 begins the stroke, 1 to 10 move it and 11 ends it. The time runs on
                // across strokes and pages, so it rises throughout the stream.
                const int kind = i == 0 ? CDrawRecord::kTouchBegan
                                        : i + 1 == points.size() ? CDrawRecord::kTouchEnded : CDrawRecord::kTouchMoved;
                CDrawRecord::AppendPoint(stream, painter, kind, time += 40, points[i].x, points[i].y);
            }
        }
    }
    // Copied out, because the buffer belongs to the local stream and goes with it.
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetLength());
}

void BM_ReplayAgainstDecode(benchmark::State& state) {
    vqtest::EngineHarness harness(CCSize(1200, 900));
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    const std::vector<unsigned char> bytes = StreamBytes();
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            // A new view for each round, so that each replay starts from an empty drawing and an
            // unread stream.
            CDrawView* view = CDrawView::create();
            view->setContentSize(CCSize(1200, 900));
            view->InitWithStream(nullptr, CCSize(1200, 900));
            view->GetStream()->Append(bytes.data(), static_cast<unsigned>(bytes.size()));
            // Repeated until the read position reaches the end, so the whole stream is replayed
            // however much one call takes. The loop relies on Replay() moving that position
            // forward.
            while (view->GetStream()->GetReadPos() < view->GetStream()->GetLength())
                view->Replay();
            harness.step();  // lets the frame's pool drop the view
        },
        [&] {
            // A new stream over the same bytes starts reading at the front again. The count is
            // handed to DoNotOptimize so that the decoding cannot be dropped as unused.
            CNetStream stream(bytes.data(), static_cast<int>(bytes.size()));
            CDrawRecord record;
            int count = 0;
            while (CDrawRecord::Read(stream, &record) == CDrawRecord::Status::Complete)
                ++count;
            benchmark::DoNotOptimize(count);
        });
    state.counters["view_records_per_s"] = kStreamRecords / medians.ours;
    state.counters["decode_records_per_s"] = kStreamRecords / medians.theirs;
    state.counters["x_decode"] = medians.ours / medians.theirs;
}

void BM_StampAgainstCairo(benchmark::State& state) {
    constexpr int kSide = 512;
    std::string error;
    // Declared before the harness and so destroyed after it: GL objects the engine still holds at
    // its shutdown have a context to be freed in.
    auto context = engine::gl::OffscreenContext::create(64, 64, &error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    vqtest::EngineHarness harness(CCSize(kSide, kSide));
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
    std::mt19937 random(7);
    std::vector<std::vector<CCPoint>> strokes;
    // Made ahead of the rounds, so that generating points is not timed and both sides draw the
    // same strokes.
    for (int i = 0; i < kStampedStrokes; ++i)
        strokes.push_back(Polyline(random, kSide, kSide));
    CDrawPanel* panel = CDrawPanel::create();
    panel->retain();
    CDrawPainter* painter = CDrawPainter::create();
    panel->SetPainter(painter);
    panel->SetSize(CCSize(kSide, kSide));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    // The pen's drawn width: the pen image's width times the painter's width, at its fullest.
    const float lineWidth = 32 * painter->m_fWidth * 2.5f * 0.5f;
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            for (const std::vector<CCPoint>& points : strokes) {
                for (size_t i = 0; i < points.size(); ++i) {
                    // The painter's time is advanced by hand, which keeps the points 40 ms apart
                    // however fast this loop runs.
                    painter->m_nTime += 40;
                    if (i == 0)
                        panel->TouchBegan(points[i].x, points[i].y);
                    else if (i + 1 < points.size())
                        panel->TouchMoved(points[i].x, points[i].y);
                    else
                        panel->TouchEnded(points[i].x, points[i].y);
                }
            }
            // Empties the panel for the next round, which would otherwise add another 2,000
            // strokes to it. Its cost counts towards the canvas.
            panel->Clear();
        },
        [&] {
            cairo_set_source_rgba(cr, 0.1, 0.2, 0.8, 1);
            cairo_set_line_width(cr, lineWidth);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            for (const std::vector<CCPoint>& points : strokes) {
                cairo_move_to(cr, points[0].x, points[0].y);
                for (size_t i = 1; i < points.size(); ++i)
                    cairo_line_to(cr, points[i].x, points[i].y);
                // Stroking also clears the path, so each polyline is drawn by itself, as on the
                // panel, and not as part of one growing path.
                cairo_stroke(cr);
            }
            cairo_surface_flush(surface);
        });
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    panel->release();
    harness.director().setRenderer(nullptr);
    state.counters["canvas_strokes_per_s"] = kStampedStrokes / medians.ours;
    state.counters["cairo_strokes_per_s"] = kStampedStrokes / medians.theirs;
    state.counters["x_cairo"] = medians.ours / medians.theirs;
}

// A panel whose canvas draws nothing, so that what is timed is the panel's own work.
class QuietCanvas : public cocos2d::CCObject, public CDrawPanelBase {
public:
    CDrawPanelBase* CreateSame() override { return nullptr; }
    void ClearRect(float, float, float, float) override {}

protected:
    // Reports a canvas as present although none is made, so that the panel carries on with its
    // work and calls the empty drawing methods.
    bool EnsureCanvas() override { return true; }
    void BeginStamps() override {}
    void EndStamps() override {}
    // Reads the position and scale the panel worked out, so that the compiler has to keep that
    // work.
    void StampSprite(cocos2d::CCSprite* sprite, const CCPoint& point) override { benchmark::DoNotOptimize(point.x + sprite->getScale()); }
    void BeginErase() override {}
    void EndErase() override {}
    void EraseRect(float x, float, float, float) override { benchmark::DoNotOptimize(x); }
};

void BM_RedrawAndEraserHitTest(benchmark::State& state) {
    vqtest::EngineHarness harness(CCSize(1600, 1200));
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    // Created with new and not put in a pool, so the single release() at the end destroys it.
    auto* panel = new QuietCanvas();
    CDrawPainter* painter = CDrawPainter::create();
    panel->SetPainter(painter);
    panel->SetSize(CCSize(1600, 1200));
    std::mt19937 random(5000);
    for (int i = 0; i < kPanelStrokes; ++i) {
        const std::vector<CCPoint> points = Polyline(random, 1600, 1200);
        for (size_t p = 0; p < points.size(); ++p) {
            painter->m_nTime += 40;
            if (p == 0)
                panel->TouchBegan(points[p].x, points[p].y);
            else if (p + 1 < points.size())
                panel->TouchMoved(points[p].x, points[p].y);
            else
                panel->TouchEnded(points[p].x, points[p].y);
        }
    }
    // The same strokes on the render-texture canvas, drawn offscreen.
    std::string error;
    // Without a context the benchmark still runs; only the canvas redraws are left out of the
    // rounds.
    auto context = engine::gl::OffscreenContext::create(64, 64, &error);
    if (context)
        harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
    // Carries the strokes over through JSON, so that both panels redraw the same drawing without
    // the touches being played a second time.
    vqJson saved;
    panel->SaveJson(&saved);
    CDrawPanel* canvas = CDrawPanel::create();
    canvas->retain();
    canvas->LoadJson(&saved, 1, 1);
    std::vector<double> redraws, hits, canvasRedraws;
    for (auto _ : state) {
        if (context) {
            // Undo and Redo stand outside the timed call, so only the Redraw between them is
            // measured. Redo brings the stroke back, and each round starts from the same drawing.
            canvas->Undo();
            canvasRedraws.push_back(bench::secondsOf([&] { canvas->Redraw(); }));
            canvas->Redo();
        }
        panel->Undo();
        redraws.push_back(bench::secondsOf([&] { panel->Redraw(); }));
        panel->Redo();
        // Runs after Redo, so on the full set of strokes. The segment crosses the panel from edge
        // to edge at about half its height, and the loop does not stop at a hit, so the time is
        // that of a complete pass.
        hits.push_back(bench::secondsOf([&] {
            int hit = 0;
            for (unsigned i = 0; i < panel->Strokes()->count(); ++i)
                hit += static_cast<CDrawLine*>(panel->Strokes()->objectAtIndex(i))
                           ->IntersectsSegment(CCPoint(0, 600), CCPoint(1600, 610));
            benchmark::DoNotOptimize(hit);
        }));
    }
    panel->release();
    canvas->release();
    // The context was declared after the harness and is destroyed before it, so the renderer
    // drawing to its framebuffer has to be taken from the director first.
    harness.director().setRenderer(nullptr);
    state.counters["redraw_ms"] = bench::median(redraws) * 1000;
    state.counters["redraw_canvas_ms"] = bench::median(canvasRedraws) * 1000;
    state.counters["eraser_hit_test_ms"] = bench::median(hits) * 1000;
}

}  // namespace

BENCHMARK(BM_ReplayAgainstDecode)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_StampAgainstCairo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RedrawAndEraserHitTest)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK_MAIN();
