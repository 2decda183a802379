/*
 * Checks two ways of drawing shapes by the primitives a recording renderer receives. A draw node
 * stores its polygons and sends them again in each frame until it is cleared. The immediate
 * functions are called from inside a node's draw(), take colour and line width from state set just
 * before, and add to a per-frame draw count. Both tests put a node in the scene, step the engine
 * and compare mode, points, colour and size.
 */
#include "engine/core/CCDrawNode.h"

#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace cocos2d {
namespace {

using enginetest::DrawnPrimitive;
using enginetest::RecordingRenderer;

using DrawingTest = enginetest::RecordingSceneTest;

TEST_F(DrawingTest, DrawNodeDrawsItsPolygonsEveryFrameWhereItStands) {
    CCDrawNode* node = CCDrawNode::create();
    CCPoint square[4] = {CCPoint(0, 0), CCPoint(10, 0), CCPoint(10, 10), CCPoint(0, 10)};
    const ccColor4F fill{1, 0, 0, 1};
    const ccColor4F border{0, 0, 1, 1};
    node->drawPolygon(square, 4, fill, 2, border);
    // With a border width of 0 the border colour is ignored. The two polygons therefore give three
    // primitives: fill and outline for the first, fill alone for the second.
    node->drawPolygon(square, 4, ccColor4F{0, 0, 0, 0}, 0, border);  // a stencil shape: fill only
    node->setPosition(CCPoint(50, 60));
    scene->addChild(node);
    // The second frame shows that the polygons are kept by the node, and that the count is still 3
    // because the recorder holds one frame at a time.
    for (int frame = 0; frame < 2; ++frame) {
        engine.step();
        ASSERT_EQ(renderer->primitives.size(), 3u);
        const DrawnPrimitive& filled = renderer->primitives[0];
        EXPECT_EQ(filled.mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
        ASSERT_EQ(filled.points.size(), 4u);
        // The corner (10, 10) moved by the node's position (50, 60) gives (60, 70).
        EXPECT_EQ(filled.points[2], CCPoint(60, 70));
        EXPECT_EQ(renderer->primitives[1].mode, static_cast<GLenum>(GL_LINE_LOOP));
        EXPECT_FLOAT_EQ(renderer->primitives[1].size, 2);
        EXPECT_FLOAT_EQ(renderer->primitives[1].color.b, 1);
        EXPECT_EQ(renderer->primitives[2].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    }
    node->clear();
    engine.step();
    EXPECT_TRUE(renderer->primitives.empty());
}

// A node whose draw() uses the immediate primitives, as shaped layers do.
class PrimitiveNode : public CCNode {
public:
    CREATE_FUNC(PrimitiveNode);
    unsigned int countedBefore = 0;
    unsigned int countedAfter = 0;
    void draw() override {
        // The count is read inside draw() because it is 0 outside a frame. Taking it before and
        // after lets the test compare the difference, whatever else the frame has drawn.
        countedBefore = ccDrawCallCount();
        ccDrawColor4B(255, 0, 0, 255);
        ccLineWidth(3);
        ccDrawLine(CCPoint(0, 0), CCPoint(5, 5));
        ccDrawRect(CCPoint(0, 0), CCPoint(4, 2));
        const CCPoint triangles[6] = {CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(1, 1), CCPoint(2, 1),
                                      CCPoint(1, 2)};
        ccDrawSolidPoly(triangles, 6, ccColor4F{0, 1, 0, 1}, GL_TRIANGLES);
        ccDrawSolidRect(CCPoint(0, 0), CCPoint(3, 3), ccColor4F{0, 0, 1, 1});
        // Adds a draw by hand, as code that calls GL itself would, without sending a primitive to
        // the renderer.
        CC_INCREMENT_GL_DRAWS(1);
        countedAfter = ccDrawCallCount();
    }
};

TEST_F(DrawingTest, PrimitivesUseTheDrawingStateAndCountDraws) {
    PrimitiveNode* node = PrimitiveNode::create();
    scene->addChild(node);
    engine.step();
    // The line and the outlined rectangle take the state's red (255 becomes 1) and width 3. The
    // two solid shapes carry their own colour and report size 0, so the state must not leak into
    // them.
    struct Expected {
        GLenum mode;
        std::size_t points;
        float red, green, blue, size;
    } expected[] = {
        {GL_LINES, 2, 1, 0, 0, 3},
        {GL_LINE_LOOP, 4, 1, 0, 0, 3},
        {GL_TRIANGLES, 6, 0, 1, 0, 0},
        {GL_TRIANGLE_FAN, 4, 0, 0, 1, 0},
    };
    ASSERT_EQ(renderer->primitives.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(renderer->primitives[i].mode, expected[i].mode);
        EXPECT_EQ(renderer->primitives[i].points.size(), expected[i].points);
        EXPECT_FLOAT_EQ(renderer->primitives[i].color.r, expected[i].red);
        EXPECT_FLOAT_EQ(renderer->primitives[i].color.g, expected[i].green);
        EXPECT_FLOAT_EQ(renderer->primitives[i].color.b, expected[i].blue);
        EXPECT_FLOAT_EQ(renderer->primitives[i].size, expected[i].size);
    }
    // Four primitives and the one counted by hand make 5, while the renderer saw only 4.
    EXPECT_EQ(node->countedAfter - node->countedBefore, 5u);
    ccDrawFree();
    EXPECT_EQ(ccDrawCallCount(), 0u) << "outside a frame nothing is counted";
}

}  // namespace
}  // namespace cocos2d
