#include "engine/core/CCConfiguration.h"
#include "engine/core/CCTexture2D.h"
#include "engine/gl/GlPixels.h"
#include "tests/engine/gl/RenderFixture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace cocos2d;
using namespace render_test;

namespace {

image::Pixels picture(int w, int h, const std::vector<Rgba>& rowsTopFirst)
{
    image::Pixels p{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba& c = rowsTopFirst[static_cast<size_t>(y)];
            p.rgba.insert(p.rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                         static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
        }
    }
    return p;
}

const ccTex2F kWholeTexture[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};

}  // namespace

using GlRendererDraw = RenderTest;

TEST_F(GlRendererDraw, ColorQuadCoversItsRectangleWithYUp)
{
    begin();
    fillRect(8, 4, 24, 12, kRedF);
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 10, 6), kRed));
    EXPECT_TRUE(near(pixelAt(frame, 30, 14), kRed));
    EXPECT_TRUE(near(pixelAt(frame, 10, 20), kBlack));  // above it
    EXPECT_TRUE(near(pixelAt(frame, 40, 6), kBlack));   // right of it
}

TEST_F(GlRendererDraw, BlendsStraightAlphaColoursOver)
{
    struct Case {
        ccColor4F color;
        ccBlendFunc blend;
        Rgba expected;
    } cases[] = {
        {{1, 1, 1, 0.5f}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {128, 128, 128, 255}},
        {{1, 1, 1, 0.5f}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {128, 128, 128, 255}},
        {{0, 0, 1, 0.25f}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {191, 0, 64, 255}},  // over red
        {{0, 1, 0, 1}, {GL_ONE, GL_ONE}, {255, 255, 0, 255}},                          // additive over red
    };
    for (const Case& c : cases) {
        begin();
        if (c.expected.r > 150) fillRect(0, 0, kSize, kSize, kRedF);
        fillRect(0, 0, kSize, kSize, c.color, c.blend);
        image::Pixels frame = end();
        EXPECT_TRUE(near(pixelAt(frame, 32, 32), c.expected)) << c.blend.src << " alpha " << c.color.a;
    }
}

TEST_F(GlRendererDraw, NodeTransformMovesScalesAndRotatesQuads)
{
    begin();
    renderer->pushMatrix();
    // Move to (40, 40), turn 90 degrees anticlockwise in GL terms: +x now points up.
    renderer->multiplyMatrix(CCAffineTransformRotate(CCAffineTransformMake(1, 0, 0, 1, 40, 40), 3.14159265f / 2));
    fillRect(0, 0, 20, 6, kGreenF);
    renderer->popMatrix();
    fillRect(2, 2, 6, 6, kBlueF);
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 37, 55), kGreen));
    EXPECT_TRUE(near(pixelAt(frame, 50, 42), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 4, 4), kBlue));
}

TEST_F(GlRendererDraw, PrimitivesFillOrOutlineByMode)
{
    // Through pixel centres, so one-pixel lines land on a known row.
    const CCPoint square[4] = {{10.5f, 10.5f}, {50.5f, 10.5f}, {50.5f, 50.5f}, {10.5f, 50.5f}};
    const CCPoint triangles[6] = {square[0], square[1], square[2], square[0], square[2], square[3]};
    struct Case {
        GLenum mode;
        const CCPoint* points;
        unsigned int count;
        float lineWidth;
        bool filled;
    } cases[] = {
        {GL_TRIANGLE_FAN, square, 4, 1, true},
        {GL_TRIANGLES, triangles, 6, 1, true},
        {GL_LINE_LOOP, square, 4, 1, false},
        {GL_LINE_LOOP, square, 4, 6, false},
    };
    for (const Case& c : cases) {
        begin();
        renderer->drawPrimitive(c.mode, c.points, c.count, kGreenF, c.lineWidth);
        image::Pixels frame = end();
        EXPECT_EQ(near(pixelAt(frame, 30, 30), kGreen), c.filled) << "mode " << c.mode;
        if (!c.filled) {
            EXPECT_TRUE(near(pixelAt(frame, 30, 10), kGreen)) << "mode " << c.mode;
        }
        // A wide line reaches pixels off the geometric edge.
        EXPECT_EQ(near(pixelAt(frame, 30, 12), kGreen), c.filled || c.lineWidth > 4) << "mode " << c.mode;
    }
}

TEST_F(GlRendererDraw, RefusesUnknownPrimitiveModesAndEmptyInput)
{
    const CCPoint points[3] = {{0, 0}, {60, 0}, {0, 60}};
    begin();
    renderer->drawPrimitive(0x1234, points, 3, kGreenF, 1);
    renderer->drawPrimitive(GL_TRIANGLES, nullptr, 3, kGreenF, 1);
    renderer->drawPrimitive(GL_TRIANGLES, points, 0, kGreenF, 1);
    EXPECT_EQ(renderer->drawCalls(), 3u);
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 5, 5), kBlack));
}

TEST_F(GlRendererDraw, TexturedQuadShowsThePictureTopRowAtTheTop)
{
    begin();
    unsigned int texture =
        engine::gl::uploadTexture(picture(2, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}}), engine::gl::RowOrder::TopFirst, true);
    const CCPoint corners[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    renderer->drawGlTextureQuad(texture, 0, corners, kWholeTexture, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    image::Pixels frame = end();
    EXPECT_TRUE(near(pixelAt(frame, 32, 50), kRed));
    EXPECT_TRUE(near(pixelAt(frame, 32, 10), kBlue));
    glDeleteTextures(1, &texture);
}

TEST_F(GlRendererDraw, TextureTintAlphaAndMaskCombine)
{
    struct Case {
        Rgba texel;
        ccColor4F tint;
        int maskAlpha;  // -1: no mask
        Rgba expected;
    } cases[] = {
        {{255, 255, 255, 255}, {1, 0, 0, 1}, -1, {255, 0, 0, 255}},      // tint
        {{255, 255, 255, 128}, {1, 1, 1, 1}, -1, {128, 128, 128, 255}},  // picture alpha
        {{255, 255, 255, 255}, {1, 1, 1, 0.5f}, -1, {128, 128, 128, 255}},
        {{0, 255, 0, 255}, {1, 1, 1, 1}, 0, {0, 0, 0, 255}},  // masked away
        {{0, 255, 0, 255}, {1, 1, 1, 1}, 255, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        begin();
        unsigned int texture = engine::gl::uploadTexture(picture(1, 1, {c.texel}), engine::gl::RowOrder::TopFirst);
        unsigned int mask = c.maskAlpha < 0 ? 0
                                            : engine::gl::uploadTexture(picture(1, 1, {{0, 0, 0, c.maskAlpha}}),
                                                                        engine::gl::RowOrder::TopFirst);
        const CCPoint corners[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
        renderer->drawGlTextureQuad(texture, mask, corners, kWholeTexture, c.tint, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
        image::Pixels frame = end();
        EXPECT_TRUE(near(pixelAt(frame, 32, 32), c.expected)) << "texel alpha " << c.texel.a << " mask " << c.maskAlpha;
        glDeleteTextures(1, &texture);
        if (mask) glDeleteTextures(1, &mask);
    }
}

namespace {

// A 4x2 picture of one colour whose rows carry spare bytes of 255 past the picture's width.
struct PaddedYuv {
    PaddedYuv(unsigned int id, int y, int u, int v, int lineY = 8, int lineUV = 4)
        : ys(static_cast<size_t>(lineY) * 2, 255), us(static_cast<size_t>(lineUV), 255), vs(static_cast<size_t>(lineUV), 255)
    {
        for (int row = 0; row < 2; ++row) std::fill_n(ys.begin() + row * lineY, std::min(4, lineY), static_cast<unsigned char>(y));
        std::fill_n(us.begin(), 2, static_cast<unsigned char>(u));
        std::fill_n(vs.begin(), 2, static_cast<unsigned char>(v));
        picture.id = id;
        picture.width = 4;
        picture.height = 2;
        picture.planes[0] = ys.data();
        picture.planes[1] = us.data();
        picture.planes[2] = vs.data();
        picture.lineSizes[0] = lineY;
        picture.lineSizes[1] = lineUV;
        picture.lineSizes[2] = lineUV;
    }
    std::vector<unsigned char> ys, us, vs;
    engine::Renderer::YuvPicture picture;
};

const CCPoint kWholeFrame[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};

}  // namespace

TEST_F(GlRendererDraw, YuvPicturesConvertToRgbWithoutTheirRowPadding)
{
    struct Case {
        int y, u, v;
        Rgba expected;
    } cases[] = {
        {255, 128, 128, {255, 255, 255, 255}},
        {0, 128, 128, {0, 0, 0, 255}},
        {76, 85, 255, {221, 19, 0, 255}},
    };
    unsigned int id = 0;
    for (const Case& c : cases) {
        PaddedYuv yuv(++id, c.y, c.u, c.v);
        begin();
        renderer->drawYuvQuad(yuv.picture, kWholeFrame, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        image::Pixels frame = end();
        // Across the whole width: the spare bytes at the row ends never show.
        for (int x : {2, 30, 61}) {
            EXPECT_TRUE(near(pixelAt(frame, x, 32), c.expected, 6)) << c.y << "," << c.u << "," << c.v << " at " << x;
        }
    }
}

TEST_F(GlRendererDraw, YuvPicturesWhoseSizesDoNotAddUpDrawNothing)
{
    PaddedYuv shortRows(1, 255, 128, 128, 3, 4);  // Y rows shorter than the picture
    PaddedYuv noPlane(2, 255, 128, 128);
    noPlane.picture.planes[2] = nullptr;
    PaddedYuv tiny(3, 255, 128, 128);
    tiny.picture.height = 1;  // no chroma row at all
    for (const PaddedYuv* yuv : {&shortRows, &noPlane, &tiny}) {
        begin();
        renderer->drawYuvQuad(yuv->picture, kWholeFrame, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        image::Pixels frame = end();
        EXPECT_TRUE(near(pixelAt(frame, 32, 32), kBlack));
    }
}

TEST(GlPixels, PremultiplyRoundTripsWithinRounding)
{
    std::vector<std::uint8_t> rgba = {200, 100, 50, 128, 10, 20, 30, 0, 1, 2, 3, 255};
    engine::gl::premultiply(rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{100, 50, 25, 128, 0, 0, 0, 0, 1, 2, 3, 255}));
    engine::gl::unpremultiply(rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{199, 100, 50, 128, 0, 0, 0, 0, 1, 2, 3, 255}));
}
// A video's frames, each replacing the one before: one set of planes stays, refilled with each picture,
// until the picture changes its sizes.
TEST_F(GlRendererDraw, AVideoFrameTakesOverThePlanesOfTheFrameItReplaces)
{
    struct Case {
        int y, u, v, lineY;
        Rgba expected;
        unsigned long setsMade;
    } frames[] = {
        {255, 128, 128, 8, {255, 255, 255, 255}, 1},
        {0, 128, 128, 8, {0, 0, 0, 255}, 1},
        {76, 85, 255, 8, {221, 19, 0, 255}, 1},
        {255, 128, 128, 16, {255, 255, 255, 255}, 2},
    };
    unsigned int id = 100;
    for (const Case& c : frames) {
        PaddedYuv yuv(++id, c.y, c.u, c.v, c.lineY);
        yuv.picture.replaces = id - 1;
        begin();
        renderer->drawYuvQuad(yuv.picture, kWholeFrame, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        image::Pixels frame = end();
        EXPECT_TRUE(near(pixelAt(frame, 30, 32), c.expected, 6)) << "frame " << id;
        EXPECT_EQ(renderer->textures().size(), 1u) << "frame " << id;
        EXPECT_EQ(renderer->textures().planeSetsMade(), c.setsMade) << "frame " << id;
    }
}


TEST_F(GlRendererDraw, TextureCopiesOfUnusedTexturesAreDropped)
{
    CCTexture2D* kept = new CCTexture2D();
    CCTexture2D* dropped = new CCTexture2D();
    ASSERT_TRUE(kept->initWithPixels(picture(1, 1, {{255, 0, 0, 255}})));
    ASSERT_TRUE(dropped->initWithPixels(picture(1, 1, {{0, 255, 0, 255}})));
    const CCPoint corners[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    for (unsigned int frame = 0; frame <= engine::gl::GlTextureStore::kKeepFrames + 1; ++frame) {
        begin();
        renderer->drawTextureQuad(*kept, nullptr, corners, kWholeTexture, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        if (frame == 0) {
            renderer->drawTextureQuad(*dropped, nullptr, corners, kWholeTexture, {1, 1, 1, 1},
                                      {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
            EXPECT_EQ(renderer->textures().size(), 2u);
        }
        renderer->endFrame();
    }
    EXPECT_EQ(renderer->textures().size(), 1u);
    EXPECT_TRUE(near(pixelAt(renderer->readFrame(), 10, 10), kRed));
    kept->release();
    dropped->release();
}

// The client draws only when its picture changes, so a copy must not wait for hundreds of frames to go.
TEST_F(GlRendererDraw, TheCopyOfADestroyedTextureGoesAtTheNextFrame)
{
    CCTexture2D* kept = new CCTexture2D();
    CCTexture2D* destroyed = new CCTexture2D();
    ASSERT_TRUE(kept->initWithPixels(picture(1, 1, {{255, 0, 0, 255}})));
    ASSERT_TRUE(destroyed->initWithPixels(picture(1, 1, {{0, 255, 0, 255}})));
    const CCPoint corners[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    begin();
    renderer->drawTextureQuad(*destroyed, nullptr, corners, kWholeTexture, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    renderer->drawTextureQuad(*kept, nullptr, corners, kWholeTexture, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    renderer->endFrame();
    ASSERT_EQ(renderer->textures().size(), 2u);
    destroyed->release();
    EXPECT_EQ(renderer->textures().size(), 2u) << "GL names go only at a frame's end, with the context current";
    begin();
    renderer->drawTextureQuad(*kept, nullptr, corners, kWholeTexture, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    renderer->endFrame();
    EXPECT_EQ(renderer->textures().size(), 1u);
    EXPECT_TRUE(near(pixelAt(renderer->readFrame(), 10, 10), kRed));
    kept->release();
}

// Callers bound their render textures by what the context really takes, not by a guess.
TEST_F(GlRendererDraw, ReportsTheContextsMaximumTextureSize) {
    GLint expected = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &expected);
    ASSERT_GE(expected, kSize);
    EXPECT_EQ(CCConfiguration::sharedConfiguration()->getMaxTextureSize(), expected);
    CCConfiguration::sharedConfiguration()->setMaxTextureSize(0);
    EXPECT_EQ(CCConfiguration::sharedConfiguration()->getMaxTextureSize(),
              CCConfiguration::kPortableMaxTextureSize);
}

namespace {

using engine::Renderer;

// An opaque pixel of red and green in the order asked for.
void PaintPixel(unsigned char* p, Renderer::PixelOrder order, unsigned char red, unsigned char green) {
    const bool bgra = order == Renderer::PixelOrder::Bgra;
    p[bgra ? 2 : 0] = red;
    p[1] = green;
    p[bgra ? 0 : 2] = 0;
    p[3] = 255;
}

// Paints the picture's top half red and its bottom half green, counting its calls and keeping the size
// last asked for; or refuses.
struct CountingConverter {
    static inline int calls = 0;
    static inline int width = 0, height = 0;
    static bool Paint(const Renderer::YuvPicture&, unsigned char* rgba, int stride, int w, int h,
                      Renderer::PixelOrder order) {
        ++calls;
        width = w;
        height = h;
        for (int y = 0; y < h; ++y) {
            const bool top = y < h / 2;
            for (int x = 0; x < w; ++x)
                PaintPixel(rgba + y * stride + x * 4, order, top ? 255 : 0, top ? 0 : 255);
        }
        return true;
    }
    static bool Refuse(const Renderer::YuvPicture&, unsigned char*, int, int, int, Renderer::PixelOrder) {
        ++calls;
        return false;
    }
};

}  // namespace

// Where pictures convert before their upload, each picture converts once however often it is drawn, the
// next frame's picture reuses its texture, the first row shows at the top; a picture its converter refuses
// still shows, converted while it draws.
TEST_F(GlRendererDraw, VideoPicturesConvertOnTheCpuOncePerPicture) {
    struct Case {
        bool (*converter)(const Renderer::YuvPicture&, unsigned char*, int, int, int, Renderer::PixelOrder);
        Rgba top, bottom;
    } cases[] = {
        {&CountingConverter::Paint, kRed, kGreen},
        {&CountingConverter::Refuse, {221, 19, 0, 255}, {221, 19, 0, 255}},
    };
    renderer->setYuvConversion(engine::gl::GlRenderer::YuvConversion::BeforeUpload);
    unsigned int id = 200;
    for (const Case& c : cases) {
        CountingConverter::calls = 0;
        const unsigned long setsBefore = renderer->textures().planeSetsMade();
        for (int frame = 0; frame < 2; ++frame) {
            PaddedYuv yuv(++id, 76, 85, 255);
            yuv.picture.replaces = id - 1;
            yuv.picture.toRgba = c.converter;
            for (int redraw = 0; redraw < 2; ++redraw) {
                begin();
                renderer->drawYuvQuad(yuv.picture, kWholeFrame, {1, 1, 1, 1},
                                      {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
                image::Pixels shown = end();
                EXPECT_TRUE(near(pixelAt(shown, 30, 48), c.top, 6)) << "frame " << id;
                EXPECT_TRUE(near(pixelAt(shown, 30, 16), c.bottom, 6)) << "frame " << id;
            }
        }
        if (c.converter == &CountingConverter::Paint) {
            EXPECT_EQ(CountingConverter::calls, 2) << "once per picture, not per frame";
            EXPECT_EQ(renderer->textures().planeSetsMade() - setsBefore, 1u)
                << "the second picture refills the first's";
        }
    }
}

namespace {

// A picture of 48 by 32 the counting converter paints (its planes are never read).
struct PaintedYuv {
    explicit PaintedYuv(unsigned int id) : ys(48 * 32), chroma(24 * 16) {
        picture.id = id;
        picture.width = 48;
        picture.height = 32;
        picture.planes[0] = ys.data();
        picture.planes[1] = picture.planes[2] = chroma.data();
        picture.lineSizes[0] = 48;
        picture.lineSizes[1] = picture.lineSizes[2] = 24;
        picture.toRgba = &CountingConverter::Paint;
    }
    std::vector<unsigned char> ys, chroma;
    engine::Renderer::YuvPicture picture;
};

const CCPoint kPaintedCorners[4] = {{0, 0}, {48, 0}, {0, 32}, {48, 32}};

}  // namespace

// Where pictures convert before their upload, a picture converts at the size it shows at in pixels, the
// lengths of its edges however the quad is turned or flipped, rounded up, at least 2 by 2 and never
// larger than the picture itself.
TEST_F(GlRendererDraw, VideoPicturesConvertAtTheSizeTheyShowAt) {
    const float third = 1.0f / 3;  // 48 times it is a hair over 16
    const struct {
        const char* name;
        CCAffineTransform transform;
        int width, height;
    } cases[] = {
        {"at its own size", CCAffineTransformMake(1, 0, 0, 1, 0, 0), 48, 32},
        {"at a third", CCAffineTransformMake(third, 0, 0, third, 0, 0), 16, 11},
        {"turned a quarter at half", CCAffineTransformMake(0, 0.5f, -0.5f, 0, 40, 0), 24, 16},
        {"flipped at half", CCAffineTransformMake(-0.5f, 0, 0, 0.5f, 40, 0), 24, 16},
        {"stretched across, shrunk down", CCAffineTransformMake(1.25f, 0, 0, 0.25f, 0, 0), 48, 8},
        {"at twice its size", CCAffineTransformMake(2, 0, 0, 2, 0, 0), 48, 32},
        {"a speck", CCAffineTransformMake(0.01f, 0, 0, 0.01f, 0, 0), 2, 2},
        {"flat", CCAffineTransformMake(0, 0, 0, 0, 0, 0), 2, 2},
    };
    renderer->setYuvConversion(engine::gl::GlRenderer::YuvConversion::BeforeUpload);
    unsigned int id = 400;
    for (const auto& c : cases) {
        PaintedYuv yuv(++id);
        CountingConverter::calls = 0;
        begin();
        renderer->pushMatrix();
        renderer->multiplyMatrix(c.transform);
        renderer->drawYuvQuad(yuv.picture, kPaintedCorners, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        renderer->popMatrix();
        end();
        EXPECT_EQ(CountingConverter::calls, 1) << c.name;
        EXPECT_EQ(CountingConverter::width, c.width) << c.name;
        EXPECT_EQ(CountingConverter::height, c.height) << c.name;
    }
}

// A kept picture (a paused video) converts again when the size it shows at changes, and keeps its texture
// while that size stays (drawn larger than itself it stays at its own); what shows is the picture, the
// right way up, at each size.
TEST_F(GlRendererDraw, AKeptPictureConvertsAgainOnlyWhenItsDrawnSizeChanges) {
    renderer->setYuvConversion(engine::gl::GlRenderer::YuvConversion::BeforeUpload);
    const struct {
        float scale;
        int conversions;
    } frames[] = {{0.5f, 1}, {0.5f, 1}, {1, 2}, {1, 2}, {1.25f, 2}, {0.5f, 3}};
    PaintedYuv yuv(500);
    CountingConverter::calls = 0;
    for (const auto& f : frames) {
        begin();
        renderer->pushMatrix();
        renderer->multiplyMatrix(CCAffineTransformMake(f.scale, 0, 0, f.scale, 0, 0));
        renderer->drawYuvQuad(yuv.picture, kPaintedCorners, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        renderer->popMatrix();
        image::Pixels shown = end();
        EXPECT_EQ(CountingConverter::calls, f.conversions) << "at " << f.scale;
        const int x = static_cast<int>(24 * f.scale), top = static_cast<int>(24 * f.scale),
                  bottom = static_cast<int>(8 * f.scale);
        EXPECT_TRUE(near(pixelAt(shown, x, top), kRed, 6)) << "at " << f.scale;
        EXPECT_TRUE(near(pixelAt(shown, x, bottom), kGreen, 6)) << "at " << f.scale;
    }
}

// A picture converted ahead (by a player's decoder) at the size and order its draw would convert it to
// is uploaded as it is, its bottom row first; converted ahead otherwise, it converts as it draws. Each draw
// tells what it converts to, for the stream's next pictures.
TEST_F(GlRendererDraw, PicturesConvertedAheadAtTheDrawnSizeUploadAsTheyAre) {
    const Renderer::PixelOrder rgba = Renderer::PixelOrder::Rgba, bgra = Renderer::PixelOrder::Bgra;
    const struct {
        const char* name;
        int width, height;
        Renderer::PixelOrder order;
        bool converts;
    } cases[] = {
        {"at the drawn size", 24, 16, rgba, false},
        {"at another size", 48, 32, rgba, true},
        {"in another order", 24, 16, bgra, true},
        {"not at all", 0, 0, rgba, true},
    };
    renderer->setYuvConversion(engine::gl::GlRenderer::YuvConversion::BeforeUpload);
    unsigned int id = 800;
    for (const auto& c : cases) {
        // Blue below (in RGBA), white above: neither of the converter's colours.
        std::vector<unsigned char> ahead(static_cast<size_t>(c.width) * c.height * 4, 255);
        std::fill_n(ahead.begin(), ahead.size() / 2, 0);
        for (size_t i = 2; i < ahead.size() / 2; i += 4)
            ahead[i] = ahead[i + 1] = 255;
        PaintedYuv yuv(++id);
        yuv.picture.converted = {ahead.empty() ? nullptr : ahead.data(), c.width, c.height, c.order};
        Renderer::DrawnSize told;
        yuv.picture.drawnSize = &told;
        CountingConverter::calls = 0;
        begin();
        renderer->pushMatrix();
        renderer->multiplyMatrix(CCAffineTransformMake(0.5f, 0, 0, 0.5f, 0, 0));
        renderer->drawYuvQuad(yuv.picture, kPaintedCorners, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        renderer->popMatrix();
        image::Pixels shown = end();
        EXPECT_EQ(CountingConverter::calls, c.converts ? 1 : 0) << c.name;
        EXPECT_TRUE(near(pixelAt(shown, 12, 12), c.converts ? kRed : Rgba{255, 255, 255, 255})) << c.name;
        EXPECT_TRUE(near(pixelAt(shown, 12, 4), c.converts ? kGreen : kBlue)) << c.name;
        int width = 0, height = 0;
        Renderer::PixelOrder order = bgra;
        ASSERT_TRUE(told.get(width, height, order)) << c.name;
        EXPECT_EQ(width, 24) << c.name;
        EXPECT_EQ(height, 16) << c.name;
        EXPECT_EQ(order, renderer->textures().convertedOrder()) << c.name;
    }
}

namespace {

// Paints alternate columns red and green: sampled between two texels it shows as neither.
bool PaintColumns(const Renderer::YuvPicture&, unsigned char* rgba, int stride, int w, int h,
                  Renderer::PixelOrder order) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            PaintPixel(rgba + y * stride + x * 4, order, x % 2 ? 0 : 255, x % 2 ? 255 : 0);
    return true;
}

}  // namespace

// A converted picture shows its texels as they are where each falls on a pixel, and blends neighbours
// where it sits between pixels, as linear sampling does; turned or flipped it samples as before.
TEST_F(GlRendererDraw, ConvertedPicturesOffThePixelGridStaySmooth) {
    const Rgba blended{128, 128, 0, 255};
    const struct {
        const char* name;
        CCAffineTransform transform;
        Rgba atFirstColumn, atSecondColumn;
    } cases[] = {
        {"on whole pixels", CCAffineTransformMake(1, 0, 0, 1, 3, 2), kRed, kGreen},
        {"half a pixel across", CCAffineTransformMake(1, 0, 0, 1, 3.5f, 2), blended, blended},
        {"half a pixel up", CCAffineTransformMake(1, 0, 0, 1, 3, 2.5f), kRed, kGreen},
        {"flipped on whole pixels", CCAffineTransformMake(-1, 0, 0, 1, 51, 2), kGreen, kRed},
    };
    renderer->setYuvConversion(engine::gl::GlRenderer::YuvConversion::BeforeUpload);
    unsigned int id = 600;
    for (const auto& c : cases) {
        PaintedYuv yuv(++id);
        yuv.picture.toRgba = &PaintColumns;
        begin();
        renderer->pushMatrix();
        renderer->multiplyMatrix(c.transform);
        renderer->drawYuvQuad(yuv.picture, kPaintedCorners, {1, 1, 1, 1}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        renderer->popMatrix();
        image::Pixels shown = end();
        EXPECT_TRUE(near(pixelAt(shown, 23, 16), c.atFirstColumn, 8)) << c.name;
        EXPECT_TRUE(near(pixelAt(shown, 24, 16), c.atSecondColumn, 8)) << c.name;
    }
}

// A converted picture on the pixel grid, opaque, untinted and unclipped, is copied by a blit where the
// context has one; what shows is what its draw shows, pixel for pixel, with the picture the right way up.
// Tinted, see-through, clipped, turned or off the grid it is drawn as before.
TEST_F(GlRendererDraw, GridPicturesBlitPixelForPixelAsTheyDraw) {
    const ccBlendFunc over{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    const ccColor4F white{1, 1, 1, 1};
    const CCAffineTransform onGrid = CCAffineTransformMake(1, 0, 0, 1, 3, 2);
    enum class Cut { none, scissor, clip };
    const struct {
        const char* name;
        CCAffineTransform transform;
        ccColor4F color;
        ccBlendFunc blend;
        Cut cut;
        bool blits;
    } cases[] = {
        {"on whole pixels", onGrid, white, over, Cut::none, true},
        {"at the origin", CCAffineTransformMake(1, 0, 0, 1, 0, 0), white, over, Cut::none, true},
        {"partly outside the frame", CCAffineTransformMake(1, 0, 0, 1, 30, 40), white, over, Cut::none, true},
        {"inside a scissor box", onGrid, white, over, Cut::scissor, true},
        {"replacing", onGrid, white, {GL_ONE, GL_ZERO}, Cut::none, false},
        {"tinted", onGrid, {1, 0.5f, 1, 1}, over, Cut::none, false},
        {"see-through", onGrid, {0.5f, 0.5f, 0.5f, 0.5f}, over, Cut::none, false},
        {"clipped", onGrid, white, over, Cut::clip, false},
        {"half a pixel across", CCAffineTransformMake(1, 0, 0, 1, 3.5f, 2), white, over, Cut::none, false},
        {"flipped", CCAffineTransformMake(-1, 0, 0, 1, 51, 2), white, over, Cut::none, false},
        {"upside down", CCAffineTransformMake(1, 0, 0, -1, 3, 40), white, over, Cut::none, false},
    };
    renderer->setYuvConversion(engine::gl::GlRenderer::YuvConversion::BeforeUpload);
    unsigned int id = 700;
    for (const auto& c : cases) {
        image::Pixels frames[2];
        for (auto pictures :
             {engine::gl::GlRenderer::GridPictures::Drawn, engine::gl::GlRenderer::GridPictures::Blitted}) {
            renderer->setGridPictures(pictures);
            PaintedYuv yuv(++id);
            const unsigned long blitsBefore = renderer->picturesBlitted();
            begin();
            fillRect(0, 0, kSize, kSize, kBlueF);
            if (c.cut == Cut::scissor)
                renderer->pushScissor(CCRect(10, 8, 30, 20));
            if (c.cut == Cut::clip) {
                renderer->beginStencil(1, false);
                fillRect(0, 0, 20, kSize, kRedF);
                renderer->useStencil();
            }
            renderer->pushMatrix();
            renderer->multiplyMatrix(c.transform);
            renderer->drawYuvQuad(yuv.picture, kPaintedCorners, c.color, c.blend);
            renderer->popMatrix();
            if (c.cut == Cut::clip)
                renderer->endStencil();
            if (c.cut == Cut::scissor)
                renderer->popScissor();
            frames[pictures == engine::gl::GlRenderer::GridPictures::Blitted] = end();
            const bool blitted = renderer->picturesBlitted() > blitsBefore;
            EXPECT_EQ(blitted, c.blits && pictures == engine::gl::GlRenderer::GridPictures::Blitted)
                << c.name;
        }
        EXPECT_TRUE(frames[0].rgba == frames[1].rgba) << c.name;
    }
}

// Draws "over" that show nothing (alpha 0) are left out and wholly opaque ones are drawn without
// blending: what shows is what blending would give. A picture with one transparent pixel still blends,
// a tinted one is still tinted, and a clip's shape of alpha 0 still marks where its content shows.
TEST_F(GlRendererDraw, DrawsThatShowNothingOrCoverWhollyLookAsBlendedOnes) {
    CCTexture2D* opaque = new CCTexture2D();
    CCTexture2D* holed = new CCTexture2D();
    ASSERT_TRUE(opaque->initWithPixels(picture(1, 2, {{255, 0, 0, 255}, {255, 0, 0, 255}})));
    ASSERT_TRUE(holed->initWithPixels(picture(1, 2, {{255, 0, 0, 255}, {255, 0, 0, 0}})));
    opaque->setAliasTexParameters();
    holed->setAliasTexParameters();
    const CCPoint corners[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    const ccBlendFunc over{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    struct Case {
        const char* name;
        std::function<void()> draw;
        Rgba top, bottom;  // at (32, 48) and (32, 16)
    } cases[] = {
        {"a colour of alpha 0",
         [&] {
             fillRect(0, 0, kSize, kSize, {1, 1, 1, 0});
         },
         kBlue, kBlue},
        {"a picture of alpha 0",
         [&] {
             renderer->drawTextureQuad(*opaque, nullptr, corners, kWholeTexture, {1, 1, 1, 0}, over);
         },
         kBlue, kBlue},
        {"an opaque colour", [&] { fillRect(0, 0, kSize, kSize, kGreenF); }, kGreen, kGreen},
        {"an opaque picture",
         [&] {
             renderer->drawTextureQuad(*opaque, nullptr, corners, kWholeTexture, {1, 1, 1, 1}, over);
         },
         kRed, kRed},
        {"an opaque picture tinted",
         [&] {
             renderer->drawTextureQuad(*opaque, nullptr, corners, kWholeTexture, {0, 1, 1, 1}, over);
         },
         kBlack, kBlack},
        {"a picture with a transparent pixel",
         [&] {
             renderer->drawTextureQuad(*holed, nullptr, corners, kWholeTexture, {1, 1, 1, 1}, over);
         },
         kRed, kBlue},
        {"a clip's shape of alpha 0",
         [&] {
             renderer->beginStencil(1, false);
             fillRect(0, 32, kSize, 32, {1, 1, 1, 0});
             renderer->useStencil();
             fillRect(0, 0, kSize, kSize, kGreenF);
             renderer->endStencil();
         },
         kGreen, kBlue},
    };
    for (const Case& c : cases) {
        begin();
        fillRect(0, 0, kSize, kSize, kBlueF);
        c.draw();
        image::Pixels frame = end();
        EXPECT_TRUE(near(pixelAt(frame, 32, 48), c.top, 0)) << c.name;
        EXPECT_TRUE(near(pixelAt(frame, 32, 16), c.bottom, 0)) << c.name;
    }
    opaque->release();
    holed->release();
}
