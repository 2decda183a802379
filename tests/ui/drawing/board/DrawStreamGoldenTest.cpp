// One small stream, built record by record, replayed through a drawing view and drawn offscreen by the GL
// renderer; the frame must match the stored picture within a tolerance. VQ_UPDATE_GOLDEN=1 stores the
// frame instead (look at it before committing).
#include "engine/core/CCScene.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "runtime/CNetStream.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/common/vqUiClock.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawRecord.h"
#include "ui/drawing/board/CDrawView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCSize;

namespace {

// Used for the framebuffer, the engine window and the shown view alike, so that the view fills the
// frame that is compared.
constexpr int kSide = 128;

// Nothing advances this clock, so the replay cannot run out of its time for a frame and the
// picture does not depend on the machine's speed.
int64_t g_now = 1000000;
int64_t Now() {
    return g_now;
}

std::string GoldenPath() {
    // Without the variable the path is relative to the working directory, so the test then has to
    // be run from the source root.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/ui/drawing/board/golden/stream.png";
}

// Writes seven points from x 30 to 210, zigzagging between y and y + 20. The time is passed by
// pointer so that it runs on from one stroke to the next; steps of 40 ms are well above the 20 ms
// the pen smoother asks for between points.
void Stroke(CNetStream& stream, int painter, float y, int* time) {
    for (int i = 0; i <= 6; ++i) {
        const int kind = i == 0 ? CDrawRecord::kTouchBegan : i == 6 ? CDrawRecord::kTouchEnded : CDrawRecord::kTouchMoved;
        CDrawRecord::AppendPoint(stream, painter, kind, *time += 40, 30.0f + 30 * i, y + (i % 2) * 20);
    }
}

}  // namespace

TEST(DrawStreamGolden, ReplaysStrokesErasuresAndShapesAsStored) {
    SetUiNowMsSource(&Now);
    std::string error;
    auto context = engine::gl::OffscreenContext::create(kSide, kSide, &error);
    ASSERT_TRUE(context) << error;
    vqtest::EngineHarness engine{CCSize(kSide, kSide)};
    vqtest::ScopedSourceResources resources;
    auto owned = std::make_unique<engine::gl::GlRenderer>(context->framebuffer());
    // Ownership moves to the director below, so this plain pointer is kept for reading the frame.
    // It is good until the renderer is replaced at the end.
    engine::gl::GlRenderer* gl = owned.get();
    engine.director().setRenderer(std::move(owned));
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    engine.director().runWithScene(scene);

    // Recorded at 256 x 256, shown at 128 x 128.
    CDrawView* view = CDrawView::create();
    view->setContentSize(CCSize(kSide, kSide));
    ASSERT_TRUE(view->InitWithStream(nullptr, CCSize(256, 256)));
    view->SetViewSize(CCSize(kSide, kSide));
    scene->addChild(view);
    CNetStream& stream = *view->GetStream();
    int time = 0;
    CDrawRecord::AppendDefinePainter(stream, 1, 0.6f, 8, {200, 20, 20}, CDrawPainter::kPen, true);
    Stroke(stream, 1, 60, &time);
    // Settings apply in stream order, so the first stroke keeps its red and its 0.6 width, and
    // only what follows is blue and thinner.
    CDrawRecord::AppendColour(stream, 1, 0, {20, 60, 220});
    CDrawRecord::AppendFloat(stream, 1, CDrawRecord::kSetWidth, 0, 0.3f);
    Stroke(stream, 1, 150, &time);
    // An area eraser through both strokes.
    CDrawRecord::AppendByte(stream, 1, CDrawRecord::kSetMode, 0, CDrawPainter::kEraser);
    CDrawRecord::AppendFloat(stream, 1, CDrawRecord::kSetSize, 0, 24);
    // The path runs down x = 128 from y 30 to 220, so it crosses both zigzags, which lie at y 60
    // to 80 and 150 to 170.
    CDrawRecord::AppendPoint(stream, 1, CDrawRecord::kTouchBegan, time += 40, 128, 30);
    CDrawRecord::AppendPoint(stream, 1, CDrawRecord::kTouchMoved, time += 40, 128, 220);
    CDrawRecord::AppendPoint(stream, 1, CDrawRecord::kTouchEnded, time += 40, 128, 220);
    // A green rectangle on the object panel below the strokes.
    CDrawRecord::AppendColour(stream, 1, 0, {20, 160, 40});
    CDrawRecord::AppendByte(stream, 1, CDrawRecord::kSetMode, 0, CDrawPainter::kRectangle);
    CDrawRecord::AppendPoint(stream, 1, CDrawRecord::kTouchBegan, time += 40, 40, 190);
    CDrawRecord::AppendPoint(stream, 1, CDrawRecord::kTouchMoved, time += 40, 120, 230);
    CDrawRecord::AppendPoint(stream, 1, CDrawRecord::kTouchEnded, time += 40, 200, 240);
    engine.step();
    engine.step();
    // If the view held at some record, the picture would merely look wrong; this names the cause
    // before any pixels are compared.
    ASSERT_EQ(stream.GetReadPos(), stream.GetLength());
    cocos2d::image::Pixels frame = gl->readFrame();
    // Put back before the checks below, since a failed ASSERT or the skip leaves the test early.
    SetUiNowMsSource(nullptr);

    // Only the presence of the variable counts, so even a value of 0 stores the frame.
    if (std::getenv("VQ_UPDATE_GOLDEN")) {
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(cocos2d::image::encodePng(frame, cocos2d::image::Channels::Rgba, png));
        std::ofstream(GoldenPath(), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        // Reported as skipped and not as passed, because nothing was compared.
        GTEST_SKIP() << "stored " << GoldenPath();
    }
    std::ifstream file(GoldenPath(), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    cocos2d::image::Pixels golden;
    ASSERT_TRUE(cocos2d::image::decodePng(png.data(), png.size(), golden)) << GoldenPath();
    // The loop below indexes the stored picture by the frame's size, so both have to agree first.
    ASSERT_EQ(golden.width, frame.width);
    ASSERT_EQ(golden.height, frame.height);
    // Rasterisers differ in the last bits and at edges: most pixels match closely, and none is far off.
    int off = 0;
    for (size_t i = 0; i < frame.rgba.size(); ++i)
        off += std::abs(int(frame.rgba[i]) - int(golden.rgba[i])) > 24;
    // Counted in colour bytes, not pixels: 128 x 128 x 4 = 65536 bytes, so up to 655 may be off.
    EXPECT_LE(off, static_cast<int>(frame.rgba.size() / 100)) << "bytes off by more than 24";
    // Releases the renderer while the GL context it draws with still exists.
    engine.director().setRenderer(nullptr);
}
