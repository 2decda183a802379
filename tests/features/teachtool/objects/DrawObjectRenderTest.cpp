/*
 * Renders teaching-tool objects read from JSON records and checks single pixels of the finished
 * frame. Each test parses a record, has ReadDrawObject build the object, centres it near (64, 64),
 * redraws it, adds it to the fixture's scene and then takes the frame. The first two tests share
 * place() for this, while the coordinate system is set up by hand because its scale is changed
 * before the redraw.
 */
#include "base/vqJson.h"
#include "features/teachtool/board/objects/vqDrawObjectFactory.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/objects/CTTDrawObjectCoord.h"
#include "tests/engine/gl/RenderFixture.h"

#include <gtest/gtest.h>

using namespace render_test;

namespace {

class DrawObjectRender : public SceneRenderTest {
protected:
    // A failed ASSERT leaves only this helper, so the calling test still goes on to take its
    // frame, without the object.
    void place(const char* text) {
        vqJson record;
        ASSERT_TRUE(record.parse(text));
        CTTDrawObjectBase* object = ReadDrawObject(&record, 1, 1);
        ASSERT_NE(object, nullptr);
        object->setPosition(cocos2d::CCPoint(64, 64));
        object->RebuildNow();
        scene->addChild(object);
    }
    static bool lit(const Rgba& p) { return p.r + p.g + p.b > 200; }
};

TEST_F(DrawObjectRender, FilledTrianglesShowTheirFillInsideTheOutline) {
    place(R"({"type":300,"pts":[0,0,100,0,50,100],"w":100,"h":100,"lc":5003,"f":1,"fc":6006})");
    cocos2d::image::Pixels pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, 64, 64), Rgba{255, 192, 0, 255}, 4));
    EXPECT_TRUE(near(pixelAt(pixels, 64, 50), Rgba{255, 192, 0, 255}, 4));
    EXPECT_FALSE(lit(pixelAt(pixels, 22, 100))) << "outside the outline";
    // The triangle's centroid (50, 33.3) rests on (64, 64), which puts the base at about 64 - 33.3
    // = 30.7.
    EXPECT_TRUE(near(pixelAt(pixels, 64, 31), Rgba{255, 255, 255, 255}, 40)) << "the white base edge";
}

TEST_F(DrawObjectRender, CuboidsDashTheirHiddenEdgesOnly) {
    place(R"({"type":701,"pts":[0,0,0,100,100,100,100,0],"w":100,"h":100,"lc":5003})");
    cocos2d::image::Pixels pixels = frame();
    // The object spans 14..114; the hidden back edge runs along y = 39, the front top edge along y = 89.
    int hiddenLit = 0, hiddenDark = 0, frontLit = 0;
    // The back face starts a quarter in, at 14 + 25 = 39, so these 68 samples stay between its
    // ends at 39 and 114.
    for (int x = 42; x < 110; ++x) {
        (lit(pixelAt(pixels, x, 39)) ? hiddenLit : hiddenDark)++;
    }
    for (int x = 16; x < 86; ++x) {
        frontLit += lit(pixelAt(pixels, x, 89));
    }
    EXPECT_GT(hiddenLit, 20);
    EXPECT_GT(hiddenDark, 15) << "the back edge has gaps";
    EXPECT_EQ(frontLit, 70) << "a front edge is solid";
}

// The axes cross at the origin and the curve of y = x runs through the box's diagonal in its colour.
TEST_F(DrawObjectRender, CoordinateSystemsDrawTheirAxesAndCurves) {
    vqJson record;
    ASSERT_TRUE(record.parse(
        R"({"type":800,"pts":[0,0,100,0,100,100,0,100],"w":100,"h":100,"lc":5003,)"
        R"("UnitPos":1,"UnitValue":1,"ShowScale":0,"ox":50,"oy":50,"func":[{"cr":"248,111,117","exp":"x"}]})"));
    // The cast of a null result is null too, so one check covers both a failed read and a wrong
    // type.
    auto* object = dynamic_cast<CTTDrawObjectCoord*>(ReadDrawObject(&record, 1, 1));
    ASSERT_NE(object, nullptr);
    object->pixelsPerUnit = 20;
    object->setPosition(cocos2d::CCPoint(64, 64));
    object->Redraw(true);
    scene->addChild(object);
    cocos2d::image::Pixels pixels = frame();
    EXPECT_TRUE(lit(pixelAt(pixels, 64, 100))) << "the y-axis";
    EXPECT_TRUE(lit(pixelAt(pixels, 30, 64))) << "the x-axis";
    // The origin lies at (64, 64), so this pixel is 30 left and 30 down: x = y = -1.5 at 20 pixels
    // per unit.
    EXPECT_TRUE(near(pixelAt(pixels, 34, 34), Rgba{248, 111, 117, 255}, 60)) << "the curve";
    EXPECT_FALSE(lit(pixelAt(pixels, 40, 90))) << "nothing off the curve and the axes";
}

}  // namespace
