#include "ui/common/YUVSprite.h"

#include "engine/core/CCLayerColor.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "engine/core/CCShaderCache.h"
#include "tests/engine/gl/RenderFixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using render_test::near;
using render_test::pixelAt;
using render_test::Rgba;

namespace {

// A picture of one colour, its rows padded past the picture's width.
struct Frame {
    Frame(int width, int height, int y, int u, int v)
        : w(width), h(height), lines{width + 8, width / 2 + 4, width / 2 + 4},
          ys(static_cast<size_t>(lines[0]) * height, static_cast<unsigned char>(y)),
          us(static_cast<size_t>(lines[1]) * (height / 2), static_cast<unsigned char>(u)),
          vs(static_cast<size_t>(lines[2]) * (height / 2), static_cast<unsigned char>(v)) {}
    YUVSprite* sprite() const {
        const unsigned char* planes[3] = {ys.data(), us.data(), vs.data()};
        return YUVSprite::create(w, h, planes, lines);
    }
    // As a player hands it over: the planes shared with the holder, not copied.
    static vqVideoFrame Shared(const std::shared_ptr<const Frame>& holder) {
        vqVideoFrame shared;
        shared.width = holder->w;
        shared.height = holder->h;
        const std::vector<unsigned char>* planes[3] = {&holder->ys, &holder->us, &holder->vs};
        for (int i = 0; i < 3; ++i) {
            shared.lineSizes[i] = holder->lines[i];
            shared.planes[i].Share(holder, planes[i]->data(), planes[i]->size());
        }
        return shared;
    }
    int w, h;
    int lines[3];
    std::vector<unsigned char> ys, us, vs;
};

class YUVSpriteDraw : public render_test::SceneRenderTest {
protected:
    // The sprite at the bottom-left corner of a blue layer that fills the frame.
    YUVSprite* ShownOnBlue(YUVSprite* sprite) {
        cocos2d::CCLayerColor* holder =
            cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 255, 255), kSize, kSize);
        scene->addChild(holder);
        if (sprite) {
            sprite->setAnchorPoint(CCPoint(0, 0));
            holder->addChild(sprite);
        }
        return sprite;
    }
};

// Frames of a video, each a new sprite in the old one's place: each shows its own picture where the first
// was put, and the renderer keeps the planes of the one on screen only.
TEST_F(YUVSpriteDraw, EachFrameTakesThePlaceAndThePlanesOfTheOneBefore) {
    const struct {
        int y, u, v;
        Rgba expected;
    } frames[] = {
        {255, 128, 128, {255, 255, 255, 255}},
        {76, 85, 255, {221, 19, 0, 255}},
        {0, 128, 128, {0, 0, 0, 255}},
        {128, 128, 128, {128, 128, 128, 255}},
    };
    cocos2d::CCLayerColor* holder = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 255, 255), 128, 128);
    scene->addChild(holder);
    YUVSprite* shown = nullptr;
    for (const auto& f : frames) {
        YUVSprite* next = Frame(32, 16, f.y, f.u, f.v).sprite();
        ASSERT_NE(next, nullptr);
        if (shown) {
            next->TakePlaceOf(shown);
            EXPECT_EQ(shown->getParent(), nullptr);
            shown->release();
        } else {
            next->setAnchorPoint(CCPoint(0, 0));
            next->setPosition(CCPoint(16, 8));
            next->setScale(2);
            holder->addChild(next);
        }
        next->retain();
        shown = next;
        const cocos2d::image::Pixels pixels = frame();
        EXPECT_TRUE(near(pixelAt(pixels, 20, 12), f.expected, 8)) << f.y;
        EXPECT_TRUE(near(pixelAt(pixels, 76, 38), f.expected, 8)) << f.y;
        EXPECT_TRUE(near(pixelAt(pixels, 84, 44), render_test::kBlue, 8)) << f.y;
        EXPECT_EQ(holder->getChildrenCount(), 1u);
        EXPECT_EQ(gl->textures().planeSetsMade(), 1u);
        EXPECT_EQ(gl->textures().size(), 1u);
    }
    shown->release();
}

TEST_F(YUVSpriteDraw, PicturesWhoseSizesDoNotAddUpMakeNoSprite) {
    Frame good(8, 4, 100, 128, 128);
    const unsigned char* planes[3] = {good.ys.data(), good.us.data(), good.vs.data()};
    const struct {
        int width, height;
        int lines[3];
        bool missingPlane;
    } cases[] = {
        {8, 4, {7, 6, 6}, false},   // Y rows shorter than the picture
        {8, 4, {16, 3, 6}, false},  // U rows shorter than half of it
        {8, 1, {16, 8, 8}, false},  // no chroma row
        {0, 4, {16, 8, 8}, false},
        {8, 4, {16, 8, 8}, true},
        {20000, 4, {20000, 10000, 10000}, false},
    };
    for (const auto& c : cases) {
        const unsigned char* given[3] = {planes[0], planes[1], c.missingPlane ? nullptr : planes[2]};
        EXPECT_EQ(YUVSprite::create(c.width, c.height, given, c.lines), nullptr) << c.width << "x" << c.height;
    }
    YUVSprite* sprite = good.sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 8);
    EXPECT_EQ(sprite->getContentSize().height, 4);

    // A player's frame whose planes hold fewer bytes than their rows need is not read past their end.
    const struct {
        int plane;
        size_t bytes;
    } shortPlanes[] = {{0, 16 * 4 - 1}, {1, 8 * 2 - 1}, {2, 0}};
    for (const auto& c : shortPlanes) {
        vqVideoFrame frame = Frame::Shared(std::make_shared<Frame>(good));
        frame.planes[c.plane].assign(c.bytes, '\x80');
        EXPECT_EQ(YUVSprite::create(frame), nullptr) << "plane " << c.plane;
    }
}

// A player's picture is shown from the decoder's own bytes: the sprite keeps them after the frame that
// brought them is gone, and the picture comes out as its planes give it.
TEST_F(YUVSpriteDraw, APlayersPictureIsShownFromItsOwnPlanesAfterTheFrameIsGone) {
    std::weak_ptr<const Frame> planes;
    YUVSprite* sprite = nullptr;
    {
        auto holder = std::make_shared<const Frame>(32, 16, 76, 85, 255);
        planes = holder;
        const vqVideoFrame frame = Frame::Shared(holder);
        sprite = YUVSprite::create(frame);
    }
    ASSERT_NE(ShownOnBlue(sprite), nullptr);
    EXPECT_FALSE(planes.expired()) << "the sprite holds the planes it shows";
    EXPECT_TRUE(near(pixelAt(frame(), 8, 8), Rgba{221, 19, 0, 255}, 8));
}

// A picture drawn opaque covers what is below it; faded, what is below still shows through.
TEST_F(YUVSpriteDraw, AFadedPictureLetsWhatIsBelowShowThrough) {
    const struct {
        int opacity;
        Rgba expected;
    } cases[] = {{255, {0, 0, 0, 255}}, {128, {0, 0, 127, 255}}};
    for (const auto& c : cases) {
        scene->removeAllChildren();
        YUVSprite* black = ShownOnBlue(Frame(32, 16, 0, 128, 128).sprite());
        ASSERT_NE(black, nullptr);
        black->setOpacity(static_cast<GLubyte>(c.opacity));
        EXPECT_TRUE(near(pixelAt(frame(), 8, 8), c.expected, 8)) << c.opacity;
        EXPECT_TRUE(near(pixelAt(frame(), 40, 8), render_test::kBlue, 8)) << c.opacity;
    }
}

// Chroma planes of an odd height have height / 2 rows: exactly that much is read, and the picture fills
// the sprite to its last row.
TEST_F(YUVSpriteDraw, APictureOfOddHeightShowsToItsLastRow) {
    YUVSprite* sprite = ShownOnBlue(Frame(32, 15, 76, 85, 255).sprite());
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(4);
    const cocos2d::image::Pixels pixels = frame();
    for (int y : {2, 30, 57})
        EXPECT_TRUE(near(pixelAt(pixels, 64, y), Rgba{221, 19, 0, 255}, 8)) << y;
    EXPECT_TRUE(near(pixelAt(pixels, 64, 62), render_test::kBlue, 8));
}

// Where GL rasterises on the CPU the picture is converted before its upload: its colours stay within a level
// of the YUV program's. The test picture is a grid of flat patches of 8 by 8 pixels, 16 levels of Y by
// 16 pairs of U and V from one end of their range to the other, each probed inside its patch.
TEST_F(YUVSpriteDraw, PicturesConvertedBeforeTheirUploadShowTheProgramsColours) {
    using Conversion = engine::gl::GlRenderer::YuvConversion;
    constexpr int kPatch = 8, kPatches = kSize / kPatch;
    Frame grid(kSize, kSize, 0, 0, 0);
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const int across = column / kPatch, down = row / kPatch;
            grid.ys[static_cast<size_t>(row * grid.lines[0] + column)] =
                static_cast<unsigned char>(17 * across);
            const size_t chroma = static_cast<size_t>(row / 2 * grid.lines[1] + column / 2);
            grid.us[chroma] = static_cast<unsigned char>(85 * (down % 4));
            grid.vs[chroma] = static_cast<unsigned char>(85 * (down / 4));
        }
    }
    cocos2d::image::Pixels shown[2];
    for (Conversion conversion : {Conversion::WhileDrawing, Conversion::BeforeUpload}) {
        gl->setYuvConversion(conversion);
        scene->removeAllChildren();
        ASSERT_NE(ShownOnBlue(grid.sprite()), nullptr);
        shown[conversion == Conversion::BeforeUpload] = frame();
    }
    for (int down = 0; down < kPatches; ++down) {
        for (int across = 0; across < kPatches; ++across) {
            const int x = across * kPatch + 3, y = kSize - 1 - (down * kPatch + 3);
            EXPECT_TRUE(near(pixelAt(shown[1], x, y), pixelAt(shown[0], x, y), 1))
                << "Y " << 17 * across << " U " << 85 * (down % 4) << " V " << 85 * (down / 4);
        }
    }
}

// Drawn at a third of its size, the picture is scaled down in its conversion: a flat picture still shows
// the YUV program's colour within a level.
TEST_F(YUVSpriteDraw, PicturesConvertedSmallerThanTheirSizeKeepTheProgramsColours) {
    using Conversion = engine::gl::GlRenderer::YuvConversion;
    const struct {
        int y, u, v;
    } colours[] = {{255, 128, 128}, {0, 128, 128}, {76, 85, 255},   {150, 44, 21},
                   {29, 255, 107},  {128, 0, 0},   {200, 255, 255}, {17, 170, 85}};
    for (const auto& c : colours) {
        const Frame flat(96, 96, c.y, c.u, c.v);
        Rgba shown[2];
        for (Conversion conversion : {Conversion::WhileDrawing, Conversion::BeforeUpload}) {
            gl->setYuvConversion(conversion);
            scene->removeAllChildren();
            YUVSprite* sprite = ShownOnBlue(flat.sprite());
            ASSERT_NE(sprite, nullptr);
            sprite->setScale(1.0f / 3);
            const cocos2d::image::Pixels pixels = frame();
            shown[conversion == Conversion::BeforeUpload] = pixelAt(pixels, 16, 16);
            EXPECT_TRUE(near(pixelAt(pixels, 40, 16), render_test::kBlue, 8)) << "drawn at a third";
        }
        EXPECT_TRUE(near(shown[1], shown[0], 1)) << "Y " << c.y << " U " << c.u << " V " << c.v;
    }
}

// A player's picture shows the pixels it was converted to ahead where they are of the size and order its
// draw converts to, and tells the player what that is; converted ahead otherwise, it converts as it draws.
TEST_F(YUVSpriteDraw, APlayersPictureConvertedAheadShowsThosePixelsWhereTheyFit) {
    gl->setYuvConversion(engine::gl::GlRenderer::YuvConversion::BeforeUpload);
    const auto holder = std::make_shared<const Frame>(kSize, kSize, 255, 128, 128);
    const auto told = std::make_shared<engine::Renderer::DrawnSize>();
    const engine::Renderer::PixelOrder order = gl->textures().convertedOrder();
    const struct {
        const char* name;
        int width;
        Rgba shown;
    } cases[] = {
        {"at the drawn size", kSize, render_test::kGreen},
        {"at another size", kSize / 2, Rgba{255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        vqVideoFrame frame = Frame::Shared(holder);
        // Green in either order.
        std::string green(static_cast<size_t>(c.width) * c.width * 4, '\0');
        for (size_t i = 1; i < green.size(); i += 4)
            green[i] = green[i + 2] = '\xff';
        frame.converted.assign(std::move(green));
        frame.convertedWidth = frame.convertedHeight = c.width;
        frame.convertedOrder = order;
        frame.drawnSize = told;
        scene->removeAllChildren();
        ASSERT_NE(ShownOnBlue(YUVSprite::create(frame)), nullptr);
        EXPECT_TRUE(near(pixelAt(this->frame(), 10, 10), c.shown, 1)) << c.name;
        int width = 0, height = 0;
        engine::Renderer::PixelOrder toldOrder{};
        ASSERT_TRUE(told->get(width, height, toldOrder)) << c.name;
        EXPECT_EQ(width, kSize) << c.name;
        EXPECT_EQ(height, kSize) << c.name;
        EXPECT_EQ(toldOrder, order) << c.name;
    }
}

// A sprite made without planes is an empty one: it draws nothing where it stands.
TEST_F(YUVSpriteDraw, ASpriteWithoutPlanesDrawsNothing) {
    cocos2d::CCLayerColor* holder = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 255, 255), 64, 64);
    scene->addChild(holder);
    YUVSprite* empty = YUVSprite::create(32, 16, nullptr, nullptr);
    ASSERT_NE(empty, nullptr);
    empty->setAnchorPoint(CCPoint(0, 0));
    empty->setTextureRect(cocos2d::CCRect(0, 0, 32, 16));
    holder->addChild(empty);
    const cocos2d::image::Pixels pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, 8, 8), render_test::kBlue, 8));
    EXPECT_EQ(gl->textures().planeSetsMade(), 0u);
}

// The window's context is made again: a sprite of the old one draws nothing, the next frame's sprite shows
// its picture, and the shader cache names the new context's program under the same entry.
TEST_F(YUVSpriteDraw, AfterTheContextIsMadeAgainOnlyNewSpritesDraw) {
    YUVSprite* old = ShownOnBlue(Frame(32, 16, 255, 128, 128).sprite());
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(near(pixelAt(frame(), 8, 8), Rgba{255, 255, 255, 255}, 8));
    cocos2d::CCGLProgram* named =
        cocos2d::CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Yuv420p);
    ASSERT_NE(named, nullptr);

    ASSERT_TRUE(drawInNewContext());
    EXPECT_TRUE(near(pixelAt(frame(), 8, 8), render_test::kBlue, 8)) << "the old sprite draws nothing";

    YUVSprite* next = Frame(32, 16, 76, 85, 255).sprite();
    ASSERT_NE(next, nullptr);
    next->TakePlaceOf(old);
    EXPECT_TRUE(near(pixelAt(frame(), 8, 8), Rgba{221, 19, 0, 255}, 8));
    EXPECT_EQ(cocos2d::CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Yuv420p), named);
    EXPECT_TRUE(glIsProgram(named->getProgram()));
}

}  // namespace
