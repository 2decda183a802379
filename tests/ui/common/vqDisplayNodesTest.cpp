/*
 * Builds star rows, arrows and clipped pictures and checks them in two ways: by reading node
 * properties such as texture, scale and position, and by drawing a frame and sampling its pixels.
 * Star kinds are recognised by comparing texture pointers with freshly made star sprites, so those
 * checks rely on equal kinds sharing one texture object. The clip tests must add their node to the
 * fixture's scene before they take the frame.
 */
#include "ui/common/vqDisplayNodes.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "tests/engine/gl/RenderFixture.h"
#include "tests/ui/common/ProgramResources.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class DisplayNodes : public render_test::SceneRenderTest {
protected:
    // The kind of each star of a row, told by its picture.
    std::vector<int> kindsOf(cocos2d::CCNode* row) {
        std::vector<int> kinds;
        for (int i = 0; i < 5; ++i) {
            // The stars are found by their tags, 0 to 4 from the left. A missing child or an
            // unknown picture leaves -1, which matches no expected kind.
            auto* star = static_cast<cocos2d::CCSprite*>(row->getChildByTag(i));
            int kind = -1;
            for (int k = 0; k < 5; ++k) {
                cocos2d::CCSprite* picture = CreateStarSprite(k);
                if (star && picture && star->getTexture() == picture->getTexture())
                    kind = k;
            }
            kinds.push_back(kind);
        }
        return kinds;
    }

    uicommontest::ProgramResources resources;
};

TEST_F(DisplayNodes, StarRowsShowWholeAndHalfStars) {
    const struct {
        float rating;
        std::vector<int> kinds;
    } cases[] = {
        {3.5f, {kStarFull, kStarFull, kStarFull, kStarHalf, kStarEmpty}},
        {3.4f, {kStarFull, kStarFull, kStarFull, kStarEmpty, kStarEmpty}},
        {0.5f, {kStarHalf, kStarEmpty, kStarEmpty, kStarEmpty, kStarEmpty}},
        {5, {kStarFull, kStarFull, kStarFull, kStarFull, kStarFull}},
        {0, {kStarEmpty, kStarEmpty, kStarEmpty, kStarEmpty, kStarEmpty}},
    };
    // A fraction of one half earns a half star and a smaller one earns nothing: 3.5 shows three
    // whole stars and a half, 3.4 only the three.
    for (const auto& c : cases) {
        cocos2d::CCNode* row = CreateStarRatingNode(c.rating, 40);
        EXPECT_EQ(kindsOf(row), c.kinds) << c.rating;
        // Stars of 40 stand 50 apart, so five stars and four gaps of 10 make 240.
        EXPECT_EQ(row->getContentSize(), CCSize(5 * 40 + 40, 40));
        auto* fourth = static_cast<cocos2d::CCNode*>(row->getChildByTag(3));
        EXPECT_EQ(fourth->getPosition(), CCPoint(3 * 50, 0));
        // The content size stays that of the picture; the scale brings the star to the width asked
        // for.
        EXPECT_FLOAT_EQ(fourth->getContentSize().width * fourth->getScale(), 40);
    }
    const int lights[5] = {kStarLight, kStarDark, kStarLight, kStarDark, kStarLight};
    EXPECT_EQ(kindsOf(CreateStarRow(lights, 20)), std::vector<int>(lights, lights + 5));
    // Star kinds run from 0 to 4, and the numbers just outside that range give null.
    EXPECT_EQ(CreateStarSprite(5), nullptr);
    EXPECT_EQ(CreateStarSprite(-1), nullptr);
}

TEST_F(DisplayNodes, ArrowsTurnByDirectionAndSitAtTheLabelsEnd) {
    const struct {
        int direction;
        float rotation;
    } cases[] = {{0, 270}, {1, 90}, {3, 180}, {2, 0}, {9, 0}};
    // Directions 0, 1 and 3 each have their own turn; 2 and an unknown number such as 9 leave the
    // picture as drawn.
    for (const auto& c : cases) {
        cocos2d::CCSprite* arrow = CreateArrowSprite({10, 20, 30}, c.direction, nullptr);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getRotation(), c.rotation) << c.direction;
        EXPECT_EQ(arrow->getColor().g, 20);
    }
    EXPECT_EQ(CreateArrowSprite({0, 0, 0}, 0, "images/none.png"), nullptr);

    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create("中文中文中", "宋体", 20);  // 100 x 24
    ASSERT_TRUE(AddArrowToLabel(label, {1, 2, 3}));
    auto* arrow = static_cast<cocos2d::CCSprite*>(label->getChildren()->objectAtIndex(0));
    // The factor that makes the arrow's picture as high as the label, 24.
    const float s = 24.0f / arrow->getContentSize().height;
    EXPECT_FLOAT_EQ(arrow->getPositionX(), 100 - arrow->getContentSize().width * s / 2);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 12);
    // The place is worked out from the factor s, but the arrow is drawn 1.8 times as large about
    // its centre, so it reaches past the label's end by 0.4 of its width at s.
    EXPECT_FLOAT_EQ(arrow->getScale(), 1.8f * s);
    EXPECT_EQ(arrow->getAnchorPoint(), CCPoint(0.5f, 0.5f));
}

TEST_F(DisplayNodes, RectangleClipCoversAndCentres) {
    cocos2d::CCLayerColor* picture = cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 0, 0, 255), 50, 25);
    cocos2d::CCClippingNode* clip = CreateRectClipNode(CCSize(100, 100), picture);
    EXPECT_EQ(clip->getContentSize(), CCSize(100, 100));
    // The larger of the two ratios is taken, 100 / 25 = 4 rather than 100 / 50 = 2, so no part of
    // the rectangle stays bare. The picture becomes 200 wide, and (100 - 200) / 2 = -50 centres
    // it.
    EXPECT_EQ(picture->getScale(), 4);
    EXPECT_EQ(picture->getPosition(), CCPoint(-50, 0));
    // Drawn only inside the rectangle.
    clip->setScale(0.5f);
    // The rectangle now covers 10 to 60 on both axes, while the picture would reach from -15 to 85
    // across. The point (5, 30) therefore lies on the picture but outside the clip, and only
    // clipping keeps it black.
    clip->setPosition(CCPoint(10, 10));
    scene->addChild(clip);
    cocos2d::image::Pixels pixels = frame();
    EXPECT_TRUE(render_test::near(render_test::pixelAt(pixels, 30, 30), render_test::kRed));
    EXPECT_TRUE(render_test::near(render_test::pixelAt(pixels, 5, 30), render_test::kBlack));
}

TEST_F(DisplayNodes, CircleClipShowsOnlyTheDisc) {
    cocos2d::CCLayerColor* picture = cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 0, 0, 255), 32, 32);
    // The clip node must take the scaled size, 64, and not the content size of 32.
    picture->setScale(2);
    cocos2d::CCClippingNode* clip = CreateCircleClipNode(picture);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getContentSize(), CCSize(64, 64));
    // The disc's centre is at (64, 64) with radius 32. The point (34, 34) is about 42 away from
    // it, yet still inside the picture's square.
    clip->setPosition(CCPoint(32, 32));
    scene->addChild(clip);
    cocos2d::image::Pixels pixels = frame();
    EXPECT_TRUE(render_test::near(render_test::pixelAt(pixels, 64, 64), render_test::kRed));
    EXPECT_TRUE(
        render_test::near(render_test::pixelAt(pixels, 34, 34), render_test::kBlack));  // outside the disc
}

}  // namespace
