/*
 * Renders nodes to pixels, picture files and sprites, and checks sizes, colours and that the
 * source node is left as it was. Most cases start from one red layer whose content size, 40 x 20,
 * differs from its size on screen, 20 x 40, so a result shows which of the two a function worked
 * from. Files go to the engine's home folder and are read back through the image decoder, while
 * sprites are checked by size or by drawing them in the scene.
 */
#include "ui/common/vqNodeRendering.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "testing/RecordingAppFolders.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/engine/gl/RenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using render_test::kRed;
using render_test::near;
using render_test::Rgba;

namespace {

class NodeRendering : public render_test::SceneRenderTest {
protected:
    // A red layer of 40 x 20, placed and scaled as a screen would have it.
    cocos2d::CCLayerColor* redLayer() {
        cocos2d::CCLayerColor* layer = cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 0, 0, 255), 40, 20);
        layer->setAnchorPoint(CCPoint(0.5f, 0.5f));
        layer->setPosition(CCPoint(30, 30));
        // The uneven scale gives 40 x 0.5 = 20 wide and 20 x 2 = 40 high, so swapping the sides or
        // ignoring the scale cannot go unnoticed.
        layer->setScaleX(0.5f);
        layer->setScaleY(2);
        scene->addChild(layer);
        return layer;
    }
    std::string path(const char* name) { return (engine.home().root() / name).string(); }

    static Rgba pixel(const unsigned char* rgba, int width, int x, int y) {
        // Rows follow each other without padding, four bytes to a pixel. At width 20 the pixel
        // (10, 20) starts at byte (20 x 20 + 10) x 4 = 1640.
        const unsigned char* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    }
};

TEST_F(NodeRendering, RendersANodeToPixelsAtEachScaleAndPutsItBack) {
    // A zero side means not given. When one side is given, the other follows the content size of
    // 40 x 20 and not the scaled look: 80 wide gives 40 high, and 60 high gives 120 wide.
    const struct {
        float width;
        float height;
        int outWidth;
        int outHeight;
    } cases[] = {
        {0, 0, 20, 40},    // the node's own scale
        {80, 0, 80, 40},   // a width keeps the proportions
        {80, 10, 80, 10},  // both stretch
        {0, 60, 120, 60},  // a height alone
    };
    cocos2d::CCLayerColor* layer = redLayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        int length = 0;
        int width = 0;
        int height = 0;
        unsigned char* pixels = RenderNodeToPixels(layer, &length, false, c.width, c.height, &width, &height);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(width, c.outWidth);
        EXPECT_EQ(height, c.outHeight);
        // The length is in bytes, four for a pixel: 20 x 40 x 4 = 3200 in the first case.
        EXPECT_EQ(length, c.outWidth * c.outHeight * 4);
        EXPECT_TRUE(near(pixel(pixels, width, width / 2, height / 2), kRed));
        // The last pixel of the last row is red too, so the node fills the picture to its far
        // corner and not just the middle.
        EXPECT_TRUE(near(pixel(pixels, width, width - 1, height - 1), kRed));
        // The pixels belong to the caller, who gives them back with free and not with delete.
        std::free(pixels);
        // Rendering may move and scale the node for its own ends, but must restore the exact
        // values; the same layer serves all the cases, so a leftover would spoil the next one.
        EXPECT_EQ(layer->getAnchorPoint(), CCPoint(0.5f, 0.5f));
        EXPECT_EQ(layer->getPosition(), CCPoint(30, 30));
        EXPECT_EQ(layer->getScaleX(), 0.5f);
        EXPECT_EQ(layer->getScaleY(), 2);
    }
}

TEST_F(NodeRendering, SavesNodesAsPictureFilesThatReadBackAtTheRenderedSize) {
    cocos2d::CCLayerColor* layer = redLayer();
    // The two rounds differ just in the file's extension.
    for (const char* name : {"node.png", "node.jpg"}) {
        ASSERT_TRUE(SaveNodeToImageFile(layer, path(name).c_str())) << name;
        cocos2d::CCImage image;
        ASSERT_TRUE(image.initWithImageFile(path(name).c_str())) << name;
        EXPECT_EQ(image.getWidth(), 20) << name;
        EXPECT_EQ(image.getHeight(), 40) << name;
        // JPEG is lossy, hence the wider tolerance of 8. The pixel is read as four bytes, so both
        // decoded pictures are expected to carry an alpha byte.
        EXPECT_TRUE(near(pixel(image.getData(), 20, 10, 20), kRed, 8)) << name;
    }
    EXPECT_EQ(layer->getPosition(), CCPoint(30, 30));
}

// The picture saved has the size reported, whatever the node's scale on screen.
TEST_F(NodeRendering, SavesANodeAsAnUploadPictureOfItsContentSizeAndGivesTheTemporaryNameBack) {
    // Stands in for the application's folders and records the copies asked for and the temporary
    // names given back.
    vqtest::RecordingAppFolders folder(engine.home().root().string());
    vqtest::ScopedAppServices registration(&folder);
    std::string resource;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(SaveNodeAsDownloadPicture(redLayer(), &resource, &width, &height));
    EXPECT_EQ(resource, "0123abcd.jpg");
    // The reported size is the content size, 40 x 20, although the layer covers 20 x 40 on screen;
    // the file checked below has to agree with it.
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    ASSERT_EQ(folder.copies.size(), 1u);
    EXPECT_EQ(folder.copies[0].kind, "imfile");
    // Noted at the time of the copy: the picture has to be on disk before the copy is asked for.
    EXPECT_TRUE(folder.copies[0].sourceExisted);
    EXPECT_EQ(folder.copies[0].source.substr(folder.copies[0].source.size() - 4), ".jpg");
    cocos2d::CCImage saved;
    ASSERT_TRUE(saved.initWithImageFile(folder.copies[0].source.c_str()));
    EXPECT_EQ(saved.getWidth(), 40);
    EXPECT_EQ(saved.getHeight(), 20);
    EXPECT_EQ(folder.returned, std::vector<std::string>{folder.copies[0].source});

    // When the copy fails the call fails, yet the temporary name is still given back, which makes
    // two in all.
    folder.copySucceeds = false;
    EXPECT_FALSE(SaveNodeAsDownloadPicture(redLayer(), &resource, &width, &height));
    EXPECT_EQ(folder.returned.size(), 2u);
}

TEST_F(NodeRendering, ReducesPictureFilesOnlyWhenLarger) {
    const std::string source = path("big.png");
    ASSERT_TRUE(SaveNodeToImageFile(redLayer(), source.c_str()));  // 20 x 40
    const std::string target = path("small.png");
    // Both sides of the source must exceed the limit. The same size is refused, and so is 10 x 40,
    // where just the width of 20 is larger; neither refusal leaves a file.
    EXPECT_FALSE(SaveReducedPicture(source.c_str(), target.c_str(), CCSize(20, 40)));
    EXPECT_FALSE(SaveReducedPicture(source.c_str(), target.c_str(), CCSize(10, 40)));
    EXPECT_FALSE(std::filesystem::exists(target));
    // The result takes the asked size exactly, without keeping proportions: 20 x 40 reduced to a
    // width of 10 would otherwise be 20 high, not 15.
    ASSERT_TRUE(SaveReducedPicture(source.c_str(), target.c_str(), CCSize(10, 15)));
    cocos2d::CCImage image;
    ASSERT_TRUE(image.initWithImageFile(target.c_str()));
    EXPECT_EQ(image.getWidth(), 10);
    EXPECT_EQ(image.getHeight(), 15);
    EXPECT_FALSE(SaveReducedPicture(path("missing.png").c_str(), target.c_str(), CCSize(1, 1)));
}

TEST_F(NodeRendering, SpritesFromPicturesAndScaledToFit) {
    const std::string file = path("sprite.png");
    ASSERT_TRUE(SaveNodeToImageFile(redLayer(), file.c_str()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cocos2d::CCSprite* sprite = CreateSpriteWithImageData(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), CCSize(20, 40));
    const char garbage[] = "no picture at all";
    // The size includes the closing zero byte of the array; bytes that no decoder knows give null.
    EXPECT_EQ(CreateSpriteWithImageData(garbage, sizeof garbage), nullptr);
    EXPECT_EQ(CreateSpriteWithRGBA(bytes.data(), 0, 5), nullptr);

    // Within both limits: the sprite itself. With a width limit only: rendered again even when it fits.
    sprite->retain();
    EXPECT_EQ(ScaleSpriteToFit(sprite, true, 100, 100), sprite);
    cocos2d::CCSprite* again = ScaleSpriteToFit(sprite, true, 100, 0);
    ASSERT_NE(again, sprite);
    EXPECT_EQ(again->getContentSize(), CCSize(20, 40));
    // A width limit of 10 halves the 20 x 40 sprite to 10 x 20, in proportion.
    cocos2d::CCSprite* smaller = ScaleSpriteToFit(again, true, 10, 0);
    EXPECT_EQ(smaller->getContentSize(), CCSize(10, 20));
    scene->addChild(smaller);
    smaller->setPosition(CCPoint(64, 64));
    EXPECT_TRUE(near(render_test::pixelAt(frame(), 64, 64), kRed));
    // The scene took its own reference when the sprite was added, so this drops the one carried
    // through the scaling calls.
    smaller->release();
}

TEST_F(NodeRendering, RendersARegionOfANodeIntoASprite) {
    cocos2d::CCLayerColor* layer = cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 0, 0, 255), 40, 20);
    // The region runs from x = 30 to 50 on a layer that ends at 40, so its left ten columns are
    // red and its right ten are empty.
    cocos2d::CCSprite* region = RenderNodeRegionToSprite(layer, 30, 0, 20, 10);  // half of it off the node
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->getContentSize(), CCSize(20, 10));
    EXPECT_EQ(layer->getPosition(), CCPoint(0, 0));
    region->setPosition(CCPoint(64, 64));  // covers 54..74 x 59..69
    scene->addChild(region);
    cocos2d::image::Pixels pixels = frame();
    // The seam between the two halves lies at x = 54 + 10 = 64; the samples at 58 and 70 sit 6 to
    // either side of it.
    EXPECT_TRUE(near(render_test::pixelAt(pixels, 58, 64), kRed));
    EXPECT_TRUE(near(render_test::pixelAt(pixels, 70, 64), render_test::kBlack));
}

TEST_F(NodeRendering, ScalesSpritesToASize) {
    // The temporary vector of 8 x 4 x 4 = 128 bytes lives until the end of this statement, so the
    // pixels have to be taken over within the call.
    cocos2d::CCSprite* sprite = CreateSpriteWithRGBA(std::vector<unsigned char>(8 * 4 * 4, 255).data(), 8, 4);
    ASSERT_NE(sprite, nullptr);
    // The scale is target over content size: 16 / 8 = 2 across and 2 / 4 = 0.5 up.
    const CCSize stretch(16, 2);
    ScaleSpriteTo(sprite, &stretch);
    EXPECT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->getScaleY(), 0.5f);
    // A zero side takes the factor of the other one: 4 / 8 = 0.5 for both here, and 8 / 4 = 2 for
    // both with the height of 8 below. A null size resets the scale to 1.
    const CCSize wide(4, 0);
    ScaleSpriteTo(sprite, &wide);
    EXPECT_EQ(sprite->getScaleY(), 0.5f);
    const CCSize tall(0, 8);
    ScaleSpriteTo(sprite, &tall);
    EXPECT_EQ(sprite->getScaleX(), 2);
    ScaleSpriteTo(sprite, nullptr);
    EXPECT_EQ(sprite->getScaleX(), 1);
}

}  // namespace
