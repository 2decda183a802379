/*
 * Draws the rectangle and round layers through a recording renderer and compares the primitives,
 * in drawing order, with a table. Each row sets the fill flag, border flag and line width once and
 * lists the expected shapes for both layer types, because they differ in how a border gets its
 * alpha. A separate test covers the round layer with its corner segments turned off, which is
 * drawn as a quad instead.
 */
#include "ui/layers/CCLayerRectangle.h"
#include "ui/layers/CCLayerRound.h"

#include "engine/core/CCDrawingPrimitives.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::ccColor3B;
using cocos2d::ccColor4F;
using cocos2d::CCSize;
using cocos2d::GLenum;
using enginetest::DrawnPrimitive;

namespace {

const ccColor3B kFill{200, 100, 50};
const ccColor3B kBorder{10, 20, 30};
// Comes out as 128 / 255, about 0.5, so a shape drawn with the layer's opacity is easily told from
// an opaque one at 1.
constexpr cocos2d::GLubyte kOpacity = 128;

struct Shape {
    GLenum mode;
    ccColor3B color;
    float alpha;
    // Matched against the recorded primitive's size, which is 0 for a fill.
    float lineWidth;
};

struct DrawCase {
    const char* what;
    bool filled;
    bool bordered;
    int lineWidth;
    std::vector<Shape> rectangle;
    std::vector<Shape> round;  // the border of a filled round layer takes the layer's opacity
};

const Shape kFillShape{GL_TRIANGLE_FAN, kFill, kOpacity / 255.0f, 0};

// Unfilled layers draw an outline in their own colour at full alpha, whatever the border flag
// says. Filled ones add a border when the flag is set. A width of 0 suppresses either line, and an
// empty list means nothing is drawn.
const DrawCase kDrawCases[] = {
    {"outline in the layer's colour, opaque",
     false,
     false,
     3,
     {{GL_LINE_LOOP, kFill, 1, 3}},
     {{GL_LINE_LOOP, kFill, 1, 3}}},
    {"outline ignores the border flag",
     false,
     true,
     3,
     {{GL_LINE_LOOP, kFill, 1, 3}},
     {{GL_LINE_LOOP, kFill, 1, 3}}},
    {"no outline of width 0", false, false, 0, {}, {}},
    {"fill alone", true, false, 3, {kFillShape}, {kFillShape}},
    {"fill then border",
     true,
     true,
     2,
     {kFillShape, {GL_LINE_LOOP, kBorder, 1, 2}},
     {kFillShape, {GL_LINE_LOOP, kBorder, kOpacity / 255.0f, 2}}},
    {"no border of width 0", true, true, 0, {kFillShape}, {kFillShape}},
};

class ShapeLayerDraw : public enginetest::RecordingSceneTest {
protected:
    template <class Layer>
    const std::vector<DrawnPrimitive>& draw(const DrawCase& c) {
        Layer* layer = Layer::create();
        layer->setContentSize(CCSize(100, 50));
        layer->setColor(kFill);
        layer->setOpacity(kOpacity);
        layer->m_bFilled = c.filled;
        layer->m_bBordered = c.bordered;
        layer->m_borderColor = kBorder;
        layer->m_nLineWidth = c.lineWidth;
        scene->addChild(layer);
        engine.step();
        // Removed right after its frame, so the next case does not draw this layer again.
        layer->removeFromParent();
        // A reference to the renderer's own list, which the next frame changes: compare it before
        // drawing again.
        return renderer->primitives;
    }

    static void expectShapes(const std::vector<DrawnPrimitive>& drawn, const std::vector<Shape>& expected,
                             size_t points) {
        // Stops here on a mismatch, which keeps the indexing below within both lists. It leaves
        // just this function, so the remaining cases still run.
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Shape& want = expected[i];
            EXPECT_EQ(drawn[i].mode, want.mode) << i;
            EXPECT_EQ(drawn[i].points.size(), points) << i;
            // Table colours run from 0 to 255 and recorded ones from 0 to 1: a red of 200 is
            // expected as about 0.784.
            EXPECT_FLOAT_EQ(drawn[i].color.r, want.color.r / 255.0f) << i;
            EXPECT_FLOAT_EQ(drawn[i].color.g, want.color.g / 255.0f) << i;
            EXPECT_FLOAT_EQ(drawn[i].color.b, want.color.b / 255.0f) << i;
            EXPECT_FLOAT_EQ(drawn[i].color.a, want.alpha) << i;
            EXPECT_FLOAT_EQ(drawn[i].size, want.lineWidth) << i;
        }
    }
};

TEST_F(ShapeLayerDraw, FillThenBorderOrOutlineOnly) {
    for (const DrawCase& c : kDrawCases) {
        SCOPED_TRACE(c.what);
        {
            SCOPED_TRACE("rectangle");
            expectShapes(draw<CCLayerRectangle>(c), c.rectangle, 4);
        }
        {
            SCOPED_TRACE("round");
            // Each of the four corners is an arc of n segments and so has n + 1 points; 8 segments
            // would make 36 in all.
            expectShapes(draw<CCLayerRound>(c), c.round, 4 * CCLayerRound::kDefaultSegments + 4);
        }
    }
}

TEST_F(ShapeLayerDraw, RoundLayerWithoutCornerSegmentsIsAPlainColourLayer) {
    CCLayerRound* layer = CCLayerRound::create();
    layer->setContentSize(CCSize(100, 50));
    layer->m_bFilled = true;
    layer->m_bBordered = true;
    layer->SetCornerSegments(0);
    scene->addChild(layer);
    engine.step();
    // Both flags are set, yet neither a fill nor a border primitive appears; the single quad is
    // the whole drawing.
    EXPECT_TRUE(renderer->primitives.empty());
    EXPECT_EQ(renderer->quads.size(), 1u);
}

}  // namespace
