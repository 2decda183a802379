/*
 * Checks the panel that draws into a real canvas: its pixels after stamping and erasing, how it
 * blends on screen, when its canvas is made and dropped, and whether it counts as visible in a
 * scroll view. The DrawPanelCanvas tests install a GL renderer on an offscreen context, then read
 * either the panel's own canvas through AlphaAt or the finished frame through ShownAt. Both take y
 * from the bottom and turn it into a row from the top. The DrawPanelSize tests need no pixels and
 * use a plain engine harness.
 */
#include "ui/drawing/board/CDrawPanel.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/drawing/pixels/CRenderTextureEx.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// A drawing panel over the GL renderer drawing offscreen, so that what it stamps can be read back.
class DrawPanelCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The context must exist before the renderer, which draws into its framebuffer, and the
        // renderer must be installed before a panel makes a canvas.
        context = engine::gl::OffscreenContext::create(64, 64, &error);
        ASSERT_TRUE(context) << error;
        auto owned = std::make_unique<engine::gl::GlRenderer>(context->framebuffer());
        // The director takes ownership in the next step, so the plain pointer is kept for reading
        // frames. It is valid until TearDown sets the renderer to null.
        gl = owned.get();
        engine.director().setRenderer(std::move(owned));
        panel = CDrawPanel::create();
        panel->retain();
        painter = CDrawPainter::create();
        painter->m_colour = cocos2d::ccc3(255, 0, 0);
        panel->SetPainter(painter);
        panel->SetSize(CCSize(100, 60));
    }
    void TearDown() override {
        // The panel goes first, while the renderer that its canvas was drawn with is still
        // installed.
        CC_SAFE_RELEASE(panel);
        engine.director().setRenderer(nullptr);
    }

    // Draws from x 20 to 80 at height y in steps of 10. The end repeats the last move's point at
    // the same time.
    void Stroke(float y) {
        painter->m_nTime += 40;
        panel->TouchBegan(20, y);
        for (int x = 30; x <= 80; x += 10) {
            painter->m_nTime += 40;
            panel->TouchMoved(static_cast<float>(x), y);
        }
        panel->TouchEnded(80, y);
    }
    // Alpha of the canvas pixel at (x, y), y up from the bottom.
    int AlphaAt(int x, int y) {
        // ReadPixels hands over a buffer that the caller must free.
        unsigned char* pixels = panel->GetCanvas()->ReadPixels();
        EXPECT_NE(pixels, nullptr);
        if (!pixels)
            return -1;
        // The size comes from the texture, since the canvas is rounded up to whole pixels and can
        // be larger than the panel's set size.
        const int width = static_cast<int>(panel->GetCanvas()->getTexture()->getPixelsWide());
        const int height = static_cast<int>(panel->GetCanvas()->getTexture()->pixels().height);
        // Four bytes a pixel with alpha last. On a 100 x 60 canvas (50, 30) is row 29, so the
        // alpha is at (29 x 100 + 50) x 4 + 3 = 11803.
        const int alpha = pixels[((height - 1 - y) * width + x) * 4 + 3];
        std::free(pixels);
        return alpha;
    }

    // The frame's pixel at (x, y), y up from the bottom, as red, green and blue.
    std::array<int, 3> ShownAt(const cocos2d::image::Pixels& frame, int x, int y) {
        // In a 64 x 64 frame (40, 20) is row 43, so its red is at (43 x 64 + 40) x 4 = 11168.
        const size_t at = (static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4;
        return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
    }

    // Declared first and so destroyed last: the GL context outlives the engine harness.
    std::unique_ptr<engine::gl::OffscreenContext> context;
    engine::gl::GlRenderer* gl = nullptr;  // the director's
    vqtest::EngineHarness engine{CCSize(64, 64)};
    vqtest::ScopedSourceResources resources;
    CDrawPanel* panel = nullptr;
    CDrawPainter* painter = nullptr;
};

}  // namespace

TEST(DrawPanelSize, RoundsTheCanvasUpToWholeUnits) {
    vqtest::EngineHarness engine;
    CDrawPanel* panel = CDrawPanel::create();
    panel->SetSize(CCSize(100.2f, 50.7f));
    // Setting a size makes no canvas; the first drawing operation does.
    EXPECT_EQ(panel->GetCanvas(), nullptr);
    ASSERT_TRUE(panel->SetSize(CCSize(100.2f, 50.7f)));
    panel->ClearRect(0, 0, 1, 1);  // any canvas operation makes the canvas
    ASSERT_NE(panel->GetCanvas(), nullptr);
    EXPECT_EQ(panel->getContentSize(), CCSize(101, 51));
    EXPECT_EQ(panel->GetCanvas()->getTexture()->getPixelsWide(), 101u);
    EXPECT_EQ(panel->GetCanvas()->getTexture()->pixels().height, 51);
    EXPECT_EQ(panel->GetCanvas()->getParent(), panel);
    EXPECT_TRUE(panel->GetCanvas()->m_bAliasSampling);
    panel->Scale(2);
    // Scaling starts from the size as it was set: 2 x 100.2 = 200.4, not 2 x 101 = 202. It also
    // drops the canvas, so rounding comes again with the next one.
    EXPECT_EQ(panel->getContentSize(), CCSize(200.4f, 101.4f));
    EXPECT_EQ(panel->GetCanvas(), nullptr);
}

TEST_F(DrawPanelCanvas, StampsAndErasesIntoTheCanvas) {
    Stroke(30);
    ASSERT_NE(panel->GetCanvas(), nullptr);
    EXPECT_GT(AlphaAt(50, 30), 200);
    EXPECT_EQ(AlphaAt(50, 55), 0);
    unsigned char* pixels = panel->GetCanvas()->ReadPixels();
    const int width = 100;
    EXPECT_GT(pixels[((59 - 30) * width + 50) * 4 + 0], 200);  // red
    EXPECT_LT(pixels[((59 - 30) * width + 50) * 4 + 1], 30);
    std::free(pixels);

    painter->m_nMode = CDrawPainter::kEraser;
    painter->m_eraserSize = CCSize(10, 40);
    painter->m_nTime += 40;
    panel->TouchBegan(45, 30);
    painter->m_nTime += 40;
    panel->TouchMoved(55, 30);
    // The touch is still open here, so the eraser must clear as it moves. Its 10 x 40 rectangle
    // went from x 45 to 55 and cleared x 40 to 60, which leaves the ink at 25.
    EXPECT_EQ(AlphaAt(50, 30), 0);
    EXPECT_GT(AlphaAt(25, 30), 200);

    // The expected pixels fit two opposite corners, (30, 10) and (20, 50), with the larger x
    // first: 25 lies between them and 70 outside.
    panel->ClearRect(30, 10, 20, 50);
    EXPECT_EQ(AlphaAt(25, 30), 0);
    EXPECT_GT(AlphaAt(70, 30), 200);
}

// A highlighter over blue: its stroke shows the blue through evenly where its stamps overlap, as drawn, after
// its panel was stored and read back, and beside an opaque stroke of another panel.
TEST_F(DrawPanelCanvas, ATranslucentStrokeShowsWhatLiesUnderItEvenly) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    engine.director().runWithScene(scene);
    scene->addChild(cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 255, 255), 64, 64));
    // Opacity 200 over blue should show red 200 and blue 255 - 200 = 55. Were overlapping stamps
    // blended one on another, two would already give about red 243 and blue 12, well outside the
    // tolerance of 12.
    painter->m_opacity = 200;
    Stroke(20);
    scene->addChild(panel);
    // A second panel with its own painter, drawn in the same frame, shows that the first one's
    // translucency does not carry over to it.
    CDrawPanel* opaque = CDrawPanel::create();
    CDrawPainter* pen = CDrawPainter::create();
    pen->m_colour = cocos2d::ccc3(255, 0, 0);
    opaque->SetPainter(pen);
    opaque->SetSize(CCSize(100, 60));
    scene->addChild(opaque);
    pen->m_nTime += 40;
    opaque->TouchBegan(20, 45);
    for (int x = 30; x <= 80; x += 10) {
        pen->m_nTime += 40;
        opaque->TouchMoved(static_cast<float>(x), 45);
    }
    opaque->TouchEnded(80, 45);

    const auto translucent = [](const std::array<int, 3>& rgb) {
        return std::abs(rgb[0] - 200) <= 12 && rgb[1] <= 12 && std::abs(rgb[2] - 55) <= 12;
    };
    engine.step();
    cocos2d::image::Pixels frame = gl->readFrame();
    for (int x : {30, 40, 50})
        EXPECT_TRUE(translucent(ShownAt(frame, x, 20)))
            << x << ": " << ShownAt(frame, x, 20)[0] << "," << ShownAt(frame, x, 20)[2];
    EXPECT_GT(ShownAt(frame, 40, 45)[0], 245);
    EXPECT_LT(ShownAt(frame, 40, 45)[2], 10);

    auto* copy = static_cast<CDrawPanel*>(panel->Clone());
    ASSERT_NE(nullptr, copy);
    // Only the copy may supply the red at height 20 now. The fixture's reference keeps the panel
    // alive once the scene lets it go.
    panel->removeFromParent();
    // The copy's strokes are relative to its minimum corner, so it is placed there to bring them
    // back to the same spot on screen.
    copy->setPosition(copy->MinCorner());
    scene->addChild(copy);
    copy->Redraw();
    engine.step();
    frame = gl->readFrame();
    EXPECT_TRUE(translucent(ShownAt(frame, 40, 20))) << "read back";
}

TEST_F(DrawPanelCanvas, MakesTheCanvasAnewAfterResizingAndRedrawFillsItAgain) {
    Stroke(30);
    ASSERT_GT(AlphaAt(50, 30), 200);
    // The size is unchanged, yet SetSize still drops the canvas and its pixels; the stroke list
    // stays.
    panel->SetSize(CCSize(100, 60));
    EXPECT_EQ(panel->GetCanvas(), nullptr);
    Stroke(10);
    EXPECT_GT(AlphaAt(50, 10), 200);
    EXPECT_EQ(AlphaAt(50, 30), 0);  // the earlier stroke is gone from the pixels...
    panel->Redraw();
    EXPECT_GT(AlphaAt(50, 30), 200);  // ...until the panel draws its strokes again
    EXPECT_GT(AlphaAt(50, 10), 200);
}

TEST(DrawPanelSize, TellsWhetherItShowsInAScrollView) {
    vqtest::EngineHarness engine;
    auto* scroll = cocos2d::extension::CCScrollView::create(CCSize(400, 300));
    CDrawPanel* panel = CDrawPanel::create();
    panel->SetSize(CCSize(100, 100));
    struct Case {
        CCPoint position;
        CCPoint offset;
        bool visible;
    };
    // The window is 400 x 300 and the margin 50, so a panel starting at x 460 is past 450 and
    // hidden, while 420 is not. An offset of -300 puts the panel at -300 to -200, left of -50. In
    // the last case y 500 - 200 = 300 is below 350 and shows.
    const Case cases[] = {
        {{0, 0}, {0, 0}, true},
        {{460, 0}, {0, 0}, false},       // right of the window beyond the margin
        {{420, 0}, {0, 0}, true},        // within the margin of 50
        {{0, 0}, {-300, 0}, false},      // scrolled past on the left
        {{0, 500}, {0, -200}, true},     // scrolled into view from above
    };
    for (const Case& c : cases) {
        panel->setPosition(c.position);
        scroll->setContentOffset(c.offset);
        EXPECT_EQ(panel->IsVisibleInScrollView(50, scroll), c.visible) << c.position.x << "," << c.position.y;
    }
}
