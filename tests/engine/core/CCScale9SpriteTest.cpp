/*
 * Checks how a picture is cut into a grid of up to nine parts and stretched to a chosen size. The
 * first test reads the computed cells: corners keep their size while they fit, and the parts cover
 * the whole area. The second draws a sprite in a running scene and checks the place and tint of
 * the resulting quads. Both rely on the order of the parts, with the bottom-left one first and the
 * top-right one last.
 */
#include "engine/core/extensions/CCScale9Sprite.h"

#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "tests/engine/core/RecordingRenderer.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

namespace cocos2d::extension {
namespace {

using enginetest::makePng;
using enginetest::RecordingRenderer;
using enginetest::Rgba;

class Scale9Test : public ::testing::Test {
protected:
    // Writes an opaque picture under one fixed name, so a second call in the same test would
    // replace the first file.
    std::string picture(int width, int height) {
        const auto png = makePng(width, height, [](int, int) { return Rgba{1, 1, 1, 255}; });
        return engine.home().writeFile("button.png", std::string(png.begin(), png.end())).string();
    }
    ::vqtest::EngineHarness engine{CCSize(800, 600)};
};

TEST_F(Scale9Test, CornersKeepTheirSizeAndShrinkOnlyWhenTheyDoNotFit) {
    // A 64 x 64 picture with 10-pixel borders, drawn at several sizes.
    struct Case {
        // Two borders need 10 + 10 = 20 points. At a width of 20 the middle column vanishes and 2
        // x 3 = 6 parts remain. At 10 x 8 both middles vanish and the corners shrink to 10 / 2 = 5
        // and 8 / 2 = 4.
        CCSize size;
        float left, bottom;  // size of the bottom-left corner as drawn
        std::size_t parts;
    } cases[] = {
        {CCSize(200, 100), 10, 10, 9},
        {CCSize(64, 64), 10, 10, 9},
        {CCSize(20, 100), 10, 10, 6},
        {CCSize(10, 8), 5, 4, 4},
    };
    // The empty first rectangle stands for the whole picture, and the second is the stretchable
    // middle: 10 + 44 + 10 = 64.
    CCScale9Sprite* sprite = CCScale9Sprite::create(picture(64, 64).c_str(), CCRectZero, CCRect(10, 10, 44, 44));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOriginalSize(), CCSize(64, 64));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width);
        sprite->setPreferredSize(c.size);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        const auto cells = sprite->cells();
        ASSERT_EQ(cells.size(), c.parts);
        const auto& bottomLeft = cells.front();
        // The destination counts y upwards from the bottom and the source counts rows from the
        // top, so the bottom corner comes from row 64 - 10 = 54. The source stays 10 x 10 even
        // when the corner is drawn smaller.
        EXPECT_EQ(bottomLeft.destination, CCRect(0, 0, c.left, c.bottom));
        // The picture's bottom-left corner is its last rows.
        EXPECT_EQ(bottomLeft.source, CCRect(0, 54, 10, 10));
        const auto& topRight = cells.back();
        EXPECT_FLOAT_EQ(topRight.destination.getMaxX(), c.size.width);
        EXPECT_FLOAT_EQ(topRight.destination.getMaxY(), c.size.height);
        EXPECT_EQ(topRight.source, CCRect(54, 0, 10, 10));
        // A gap or an overlap would change the sum. For 10 x 8 the four parts of 5 x 4 add up to
        // 80.
        float area = 0;
        for (const auto& cell : cells) area += cell.destination.size.width * cell.destination.size.height;
        EXPECT_FLOAT_EQ(area, c.size.width * c.size.height);
    }
}

TEST_F(Scale9Test, DrawsEveryPartTintedAtItsPlace) {
    auto recording = std::make_unique<RecordingRenderer>();
    RecordingRenderer* renderer = recording.get();
    engine.director().setRenderer(std::move(recording));
    CCScene* scene = CCScene::create();
    engine.director().runWithScene(scene);
    // This overload takes the middle first: 3 + 26 + 3 = 32, the side of the picture.
    CCScale9Sprite* sprite = CCScale9Sprite::create(CCRect(3, 3, 26, 26), picture(32, 32).c_str());
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(CCPointZero);
    sprite->setPosition(CCPoint(100, 200));
    sprite->setPreferredSize(CCSize(300, 60));
    sprite->setColor(ccc3(0, 0, 255));
    // A fully transparent sprite must still send its nine quads, with alpha 0, rather than be
    // skipped.
    sprite->setOpacity(0);
    scene->addChild(sprite);
    engine.step();
    ASSERT_EQ(renderer->quads.size(), 9u);
    EXPECT_EQ(renderer->quads.front().corners[0], CCPoint(100, 200));
    // The far corner of the last part is the position plus the preferred size: 100 + 300 and 200 +
    // 60.
    EXPECT_EQ(renderer->quads.back().corners[3], CCPoint(400, 260));
    for (const auto& q : renderer->quads) {
        EXPECT_EQ(q.texture, sprite->getTexture());
        EXPECT_FLOAT_EQ(q.color.b, 1.0f);
        EXPECT_FLOAT_EQ(q.color.a, 0.0f);
    }
    EXPECT_EQ(CCScale9Sprite::create((engine.home().root() / "none.png").c_str()), nullptr);
}

}  // namespace
}  // namespace cocos2d::extension
