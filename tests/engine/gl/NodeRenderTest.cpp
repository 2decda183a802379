/*
 * Builds small scenes from nodes, renders them through the fixture and compares chosen pixels of
 * the resulting frame with expected colours. Where a picture file is needed, the test writes one
 * into the engine's home and loads it by path, so that decoding and drawing are checked together.
 * Coordinates given to pixelAt count upwards from the bottom left, like node positions, whereas
 * the picture generators count rows from the top. Tests that run several cases in one scene take
 * the earlier node out before the next frame, because a node still attached would be drawn again.
 */
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCProgressTimer.h"
#include "engine/core/CCRenderTexture.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "engine/core/text/FontProvider.h"
#include "engine/core/text/FreeTypeFontProvider.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/engine/gl/RenderFixture.h"

#include <cstdlib>
#include <string>

using namespace cocos2d;
using namespace render_test;

namespace {

// Adds two helpers to the scene fixture: one turns a per-pixel function into a file a sprite can
// load, the other measures how much of a region was drawn, for text whose exact pixels depend on
// the font.
class NodeRender : public SceneRenderTest {
protected:
    // The pixel function gets x from the left and y from the top row. The returned string is the
    // path of the written file, ready for a create call; names need to differ only where one test
    // wants two pictures at once.
    std::string png(const std::string& name, int w, int h, const std::function<enginetest::Rgba(int, int)>& pixel)
    {
        std::vector<std::uint8_t> bytes = enginetest::makePng(w, h, pixel);
        return engine.home().writeFile(name, std::string(bytes.begin(), bytes.end())).string();
    }
    // Pixels in the box that differ from the black background.
    static int inkIn(const image::Pixels& pixels, int x0, int y0, int x1, int y1)
    {
        // The box is half-open: x1 and y1 are excluded, so (x, 66, x + 1, 67) tests exactly one
        // pixel and an empty box gives 0.
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Rgba p = pixelAt(pixels, x, y);
                // The threshold on the channel sum drops faint edge smoothing: grey 15 sums to 45
                // and is ignored, grey 25 sums to 75 and counts. Alpha plays no part.
                if (p.r + p.g + p.b > 60) ++ink;
            }
        }
        return ink;
    }
};

}  // namespace

TEST_F(NodeRender, SpriteFromPngShowsItsPictureUprightWithStraightAlphaBlended)
{
    // 20x20: top half red, bottom half blue, right quarter half-transparent white.
    std::string path = png("two.png", 20, 20, [](int x, int y) -> enginetest::Rgba {
        // Tested before the halves, so the translucent strip runs the full height over both
        // colours.
        if (x >= 15) return {255, 255, 255, 128};
        return y < 10 ? enginetest::Rgba{255, 0, 0, 255} : enginetest::Rgba{0, 0, 255, 255};
    });
    CCSprite* sprite = CCSprite::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(CCPoint(64, 64));  // anchor in the middle: covers 54..74
    scene->addChild(sprite);
    image::Pixels pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, 58, 70), kRed));
    EXPECT_TRUE(near(pixelAt(pixels, 58, 58), kBlue));
    // Column 72 is picture column 18, inside the strip. White at alpha 128 over black gives 255 *
    // 128 / 255 = 128; if alpha were applied twice, the result would be about 64.
    EXPECT_TRUE(near(pixelAt(pixels, 72, 64), Rgba{128, 128, 128, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, 50, 64), kBlack));
}

TEST_F(NodeRender, SpriteShowsNewPixelsAfterItsTextureChanges)
{
    std::string path = png("one.png", 8, 8, [](int, int) { return enginetest::Rgba{255, 0, 0, 255}; });
    CCSprite* sprite = CCSprite::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(CCPoint(64, 64));
    scene->addChild(sprite);
    // This frame has to come before the update: it makes the renderer use the red pixels once, so
    // the green seen later proves that a texture already drawn was refreshed.
    EXPECT_TRUE(near(pixelAt(frame(), 64, 64), kRed));
    image::Pixels green{8, 8, {}};
    // 64 pixels of four bytes fill the 8x8 picture exactly.
    for (int i = 0; i < 64; ++i) green.rgba.insert(green.rgba.end(), {0, 255, 0, 255});
    sprite->getTexture()->updatePixels(green);
    EXPECT_TRUE(near(pixelAt(frame(), 64, 64), kGreen));
}

// A status line starts empty and is set as the program goes: each text must show whole, at its new
// width, centred where the label stands. Fixed metrics draw each character as a solid 5-pixel box at
// size 10 and leave spaces empty, so a row through "ab cd" is lit 10 columns, dark 5, lit 10.
TEST_F(NodeRender, LabelSetToLongerTextsShowsEachWholeAndCentred)
{
    CCLabelTTF* label = CCLabelTTF::create("", "", 10);
    ASSERT_NE(label, nullptr);
    label->setPosition(CCPoint(64, 64));
    scene->addChild(label);
    // Draws once while the text is still empty, so that the first real text has to replace an
    // already rendered empty label.
    frame();
    for (const std::string text : {"ab", "ab cd ef", "ab cd ef gh ij kl mn"}) {
        label->setString(text.c_str());
        const int width = static_cast<int>(text.size()) * 5;
        ASSERT_EQ(label->getContentSize().width, width);
        // The texts are 10, 40 and 100 pixels wide, all even, so halving is exact: "ab cd ef"
        // starts at 64 - 20 = 44.
        const int left = 64 - width / 2;
        image::Pixels pixels = frame();
        int wrong = 0;
        for (int x = 0; x < kSize; ++x) {
            // Two boxes and a space repeat every 15 columns. For "ab cd ef", columns 44 to 53 are
            // lit, 54 to 58 dark and 59 to 68 lit again; columns outside the label must be dark
            // too, which catches remains of a wider or misplaced text.
            const bool lit = x >= left && x < left + width && (x - left) % 15 < 10;
            // Mismatches are summed so that a bad text gives one failure with a column count
            // instead of one per column.
            wrong += (inkIn(pixels, x, 66, x + 1, 67) == 1) != lit;
        }
        EXPECT_EQ(wrong, 0) << text;
    }
}

TEST_F(NodeRender, Scale9SpriteKeepsItsCornersAndStretchesTheCentre)
{
    // 30x30 with a 10-pixel red frame around a green centre.
    std::string path = png("frame.png", 30, 30, [](int x, int y) -> enginetest::Rgba {
        bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
        return border ? enginetest::Rgba{255, 0, 0, 255} : enginetest::Rgba{0, 255, 0, 255};
    });
    auto* box = extension::CCScale9Sprite::create(path.c_str(), CCRect(0, 0, 30, 30), CCRect(10, 10, 10, 10));
    ASSERT_NE(box, nullptr);
    box->setAnchorPoint(CCPoint(0, 0));
    box->setPosition(CCPoint(10, 20));
    // With its origin at (10, 20) the box covers 10..110 by 20..80, and the probes below are
    // chosen from those edges.
    box->setPreferredSize(CCSize(100, 60));
    scene->addChild(box);
    image::Pixels pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, 15, 25), kRed));    // bottom-left corner
    EXPECT_TRUE(near(pixelAt(pixels, 105, 75), kRed));   // top-right corner
    // This point is 15 pixels in from the left. Plain scaling by 100 / 30 would widen the frame to
    // about 33 pixels and make it red here.
    EXPECT_TRUE(near(pixelAt(pixels, 25, 50), kGreen));  // just inside the frame: corners kept 10 wide
    EXPECT_TRUE(near(pixelAt(pixels, 60, 50), kGreen));  // the stretched centre
    EXPECT_TRUE(near(pixelAt(pixels, 60, 75), kRed));    // the stretched top edge
    EXPECT_TRUE(near(pixelAt(pixels, 60, 85), kBlack));
}

TEST_F(NodeRender, LabelsDrawRealCjkAndLatinTextWithSynthesisedBold)
{
    const char* root = std::getenv("VQ_SOURCE_DIR");
    // Installed before the labels are created, because they are to be measured and drawn with real
    // fonts. Without the environment variable the path is relative, so the test must then run from
    // the directory that holds res.
    text::setFontProvider(std::make_shared<text::FreeTypeFontProvider>(std::string(root ? root : ".") + "/res/fonts.conf"));
    struct Case {
        const char* text;
        bool bold;
    } cases[] = {
        {"中文 Ab", false},
        {"中文 Ab", true},
        {"\xee\x80\x80\xee\x80\x81 Ab", false},  // code points no font has: drawn as missing-glyph boxes
    };
    // Both vectors are indexed in case order: 0 plain, 1 bold, 2 missing glyphs. The comparisons
    // after the loop rely on that order, and cases 0 and 1 share their text so that only the
    // weight differs.
    std::vector<image::Pixels> frames;
    std::vector<int> ink;
    for (const Case& c : cases) {
        CCLabelTTF* label = CCLabelTTF::create(c.text, "宋体", 24, c.bold, false, 700);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(CCPoint(0, 0));
        label->setPosition(CCPoint(4, 40));
        scene->addChild(label);
        CCSize size = label->getContentSize();
        EXPECT_GT(size.width, 40);
        frames.push_back(frame());
        ink.push_back(inkIn(frames.back(), 0, 0, kSize, kSize));
        EXPECT_GT(ink.back(), 60) << c.text;
        // Nothing outside the label's box.
        EXPECT_EQ(inkIn(frames.back(), 0, 0, kSize, 38), 0);
        // The label stands at y = 40, and two rows of slack are allowed on both sides. For a
        // height of 30, rows 0 to 37 and rows from 72 upwards must be empty.
        EXPECT_EQ(inkIn(frames.back(), 0, 42 + static_cast<int>(size.height), kSize, kSize), 0);
        // A label left in the scene would add its ink to the next case's count.
        label->removeFromParent();
    }
    EXPECT_GT(ink[1], ink[0]) << "bold draws more ink";
    // The CJK font the aliases point to has the characters: they are not missing-glyph boxes.
    EXPECT_NE(inkIn(frames[0], 0, 0, 50, kSize), inkIn(frames[2], 0, 0, 50, kSize));
}

TEST_F(NodeRender, ClippingNodeShowsItsChildOnlyInsideTheStencilShape)
{
    struct Case {
        bool inverted;
        bool insideShown;
        bool outsideShown;
    } cases[] = {{false, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        // A diamond stencil around (64, 64).
        CCDrawNode* diamond = CCDrawNode::create();
        // The shape holds the points with |x - 64| + |y - 64| up to 40. The probe (30, 30) gives
        // 68, so it is outside the diamond yet within its bounding box 24..104; clipping to a
        // plain rectangle would fail there.
        CCPoint points[4] = {{64, 24}, {104, 64}, {64, 104}, {24, 64}};
        diamond->drawPolygon(points, 4, ccColor4F{1, 1, 1, 1}, 0, ccColor4F{});
        CCClippingNode* clip = CCClippingNode::create(diamond);
        clip->setInverted(c.inverted);
        clip->addChild(Swatch::create(kGreenF, CCRect(0, 0, kSize, kSize)));
        scene->addChild(clip);
        image::Pixels pixels = frame();
        EXPECT_EQ(near(pixelAt(pixels, 64, 64), kGreen), c.insideShown);
        EXPECT_EQ(near(pixelAt(pixels, 30, 30), kGreen), c.outsideShown);  // the diamond's cut corner
        // Not green is not enough for the inverted case: the white stencil shape itself showing up
        // would also pass the first check, so the middle must be black.
        EXPECT_EQ(near(pixelAt(pixels, 64, 64), kBlack), !c.insideShown);
        clip->removeFromParent();
    }
}

TEST_F(NodeRender, RoundPictureStencilWithThresholdZeroClipsToTheCircle)
{
    // A 40x40 picture: an opaque disc on a transparent square, as round avatars are cut.
    std::string path = png("disc.png", 40, 40, [](int x, int y) -> enginetest::Rgba {
        // Radius 18 around (20, 20), which leaves the corners of the square transparent.
        bool inside = (x - 20) * (x - 20) + (y - 20) * (y - 20) <= 18 * 18;
        return {255, 255, 255, static_cast<std::uint8_t>(inside ? 255 : 0)};
    });
    struct Case {
        float threshold;
        bool cornerShown;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        CCSprite* disc = CCSprite::create(path.c_str());
        ASSERT_NE(disc, nullptr);
        disc->setPosition(CCPoint(64, 64));  // covers 44..84
        CCClippingNode* clip = CCClippingNode::create(disc);
        // At 0 the transparent pixels are left out of the stencil and the disc clips; at 1 the
        // whole square of the sprite does.
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(Swatch::create(kGreenF, CCRect(0, 0, kSize, kSize)));
        scene->addChild(clip);
        image::Pixels pixels = frame();
        EXPECT_TRUE(near(pixelAt(pixels, 64, 64), kGreen)) << c.threshold;
        // This is picture column 2 and row 37 from the top: 18 * 18 + 17 * 17 = 613, beyond 324,
        // so it lies in the transparent corner.
        EXPECT_EQ(near(pixelAt(pixels, 46, 46), kGreen), c.cornerShown) << c.threshold;  // square, not disc
        // Outside the sprite's square, so it stays black in both cases and shows that clipping is
        // still on when the threshold is 1.
        EXPECT_TRUE(near(pixelAt(pixels, 20, 20), kBlack)) << c.threshold;
        clip->removeFromParent();
    }
}

TEST_F(NodeRender, RenderTextureDrawsNodesAndReadsThemBackTopRowFirst)
{
    CCRenderTexture* canvas = CCRenderTexture::create(32, 16);
    ASSERT_NE(canvas, nullptr);
    scene->addChild(canvas);
    // What is visited between this call and end() goes into the canvas. The stroke is not added to
    // the scene, so it is visited by hand, and the canvas is read back only after end().
    canvas->beginWithClear(0, 0, 1, 1);
    Swatch* stroke = Swatch::create(kRedF, CCRect(0, 0, 32, 4));  // the bottom four rows
    stroke->visit();
    canvas->end();
    CCImage* image = canvas->newCCImage();
    ASSERT_NE(image, nullptr);
    const image::Pixels& pixels = image->pixels();
    ASSERT_EQ(pixels.width, 32);
    ASSERT_EQ(pixels.height, 16);
    EXPECT_TRUE(near(Rgba{pixels.rgba[0], pixels.rgba[1], pixels.rgba[2], pixels.rgba[3]}, kBlue));  // top row first
    // pixelAt counts from the bottom, so row 1 falls in the stroke, while the first bytes of the
    // buffer belong to the top row and are blue.
    EXPECT_TRUE(near(pixelAt(pixels, 16, 1), kRed));
    // Released only after the last read, because pixels is a reference obtained from this image.
    image->release();

    // Its sprite shows the result in the frame.
    canvas->setPosition(CCPoint(64, 64));
    image::Pixels shown = frame();
    EXPECT_TRUE(near(pixelAt(shown, 64, 58), kRed));  // covers 48..80 x 56..72
    EXPECT_TRUE(near(pixelAt(shown, 64, 66), kBlue));
}

TEST_F(NodeRender, DrawsChildrenInTheirParentsSpaceAndNothingWithTheDrawFlagOff)
{
    Swatch* parent = Swatch::create(kRedF, CCRect(10, 10, 30, 30));
    parent->addChild(Swatch::create(kGreenF, CCRect(5, 5, 10, 10)));
    scene->addChild(parent);
    image::Pixels pixels = frame();
    // The child covers 15..25 in the frame. Placed in scene space instead, it would cover 5..15
    // and turn this point green.
    EXPECT_TRUE(near(pixelAt(pixels, 12, 12), kRed));
    EXPECT_TRUE(near(pixelAt(pixels, 20, 20), kGreen));
    EXPECT_TRUE(near(pixelAt(pixels, 50, 50), kBlack));

    parent->setPosition(CCPoint(60, 60));
    // The parent has already moved, so red at its old place can only be the earlier picture;
    // turning the flag on again lets the move show.
    engine.director().setDrawFlag(false);
    EXPECT_TRUE(near(pixelAt(frame(), 12, 12), kRed));  // not redrawn
    engine.director().setDrawFlag(true);
    pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, 12, 12), kBlack));
    EXPECT_TRUE(near(pixelAt(pixels, 62, 62), kRed));
}

TEST_F(NodeRender, ColourLayersAndGradientsFillTheirRectangles)
{
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 40, 40);
    layer->setPosition(CCPoint(10, 10));
    scene->addChild(layer);
    CCLayerGradient* gradient = CCLayerGradient::create(ccc4(255, 0, 0, 255), ccc4(0, 0, 255, 255));
    gradient->setContentSize(CCSize(40, 100));
    gradient->setPosition(CCPoint(80, 10));
    scene->addChild(gradient);
    image::Pixels pixels = frame();
    // 255 * 128 / 255 = 128 in the red channel.
    EXPECT_TRUE(near(pixelAt(pixels, 30, 30), Rgba{128, 0, 0, 255}));  // half-transparent red over black
    EXPECT_TRUE(near(pixelAt(pixels, 60, 30), kBlack));
    // The gradient runs from y = 10 to 110, so a point about 2.5 pixels from an end is already
    // some 6 levels off the pure colour; the tolerance of 12 allows for that.
    EXPECT_TRUE(near(pixelAt(pixels, 100, 107), kRed, 12));   // the start colour at the top
    EXPECT_TRUE(near(pixelAt(pixels, 100, 12), kBlue, 12));   // the end colour at the bottom
    EXPECT_TRUE(near(pixelAt(pixels, 100, 60), Rgba{128, 0, 128, 255}, 8));
}

TEST_F(NodeRender, GifSpriteShowsEachFrameWhenItsDelayHasPassed)
{
    // Red for 100 ms, then green.
    std::vector<std::uint8_t> gif = enginetest::makeGif(8, 8, {{0, 0, 8, 8, 1, 10}, {0, 0, 8, 8, 2, 10}});
    std::string path = engine.home().writeFile("blink.gif", std::string(gif.begin(), gif.end())).string();
    CCSprite* sprite = CCSprite::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->isGifSprite());
    sprite->setPosition(CCPoint(64, 64));
    scene->addChild(sprite);
    // Read before time is advanced, while the first picture is still due.
    EXPECT_TRUE(near(pixelAt(frame(), 64, 64), kRed));
    engine.advance(0.1f, 0.05f);
    EXPECT_TRUE(near(pixelAt(frame(), 64, 64), kGreen));
}

namespace {

// Draws with the immediate primitives from its draw(), as shaped layers and borders do.
class Shapes : public CCNode {
public:
    CREATE_FUNC(Shapes);
    void draw() override
    {
        // Two separate triangles share the diagonal of the square 10..50. The test probes (30,
        // 30), on that diagonal, where a gap between them would show.
        const CCPoint triangles[6] = {{10, 10}, {50, 10}, {50, 50}, {10, 10}, {50, 50}, {10, 50}};
        ccDrawSolidPoly(triangles, 6, ccColor4F{1, 0, 0, 1}, GL_TRIANGLES);
        // The half-pixel offset puts the lines on pixel centres: a width of 5 around y = 10.5
        // spans 8 to 13, that is rows 8 to 12. Row 12, which the test reads, is the last one lit.
        const CCPoint square[4] = {{70.5f, 10.5f}, {110.5f, 10.5f}, {110.5f, 50.5f}, {70.5f, 50.5f}};
        ccDrawColor4B(0, 255, 0, 255);
        ccLineWidth(5);
        ccDrawPoly(square, 4, true);
        // The width is drawing state that outlasts this call, so it is put back for whatever draws
        // lines next.
        ccLineWidth(1);
    }
};

}  // namespace

TEST_F(NodeRender, DrawingPrimitivesFillPolygonsAndDrawWideOutlines)
{
    scene->addChild(Shapes::create());
    image::Pixels pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, 30, 30), kRed));
    EXPECT_TRUE(near(pixelAt(pixels, 90, 10), kGreen));
    EXPECT_TRUE(near(pixelAt(pixels, 90, 12), kGreen));  // five pixels wide
    EXPECT_TRUE(near(pixelAt(pixels, 90, 30), kBlack));  // an outline only
}

TEST_F(NodeRender, ProgressTimerShowsTheSectorOrBoxOfItsPercentage)
{
    // Offsets from the middle of a 40x40 white sprite: up-right, up-left, down-right, and two below-left
    // points either side of 225 degrees clockwise from twelve o'clock.
    const CCPoint probes[] = {{10, 10}, {-10, 10}, {10, -10}, {-4, -11}, {-11, -4}};
    // The last two probes lie at about 200 and 250 degrees. A radial timer at 62.5 percent ends at
    // 0.625 * 360 = 225 degrees, so it lights the first and not the second.
    const struct {
        CCProgressTimerType type;
        float percent;
        bool reverse;
        CCPoint midpoint, rate;
        // In the order of the probes above. For the bar at 50 percent the sprite is lit from 44 to
        // 64, so the probes with a negative x offset are on, and reversing swaps them.
        bool lit[5];
    } cases[] = {
        {kCCProgressTimerTypeRadial, 0, false, {0.5f, 0.5f}, {1, 1}, {false, false, false, false, false}},
        {kCCProgressTimerTypeRadial, 25, false, {0.5f, 0.5f}, {1, 1}, {true, false, false, false, false}},
        {kCCProgressTimerTypeRadial, 25, true, {0.5f, 0.5f}, {1, 1}, {false, true, false, false, false}},
        {kCCProgressTimerTypeRadial, 62.5f, false, {0.5f, 0.5f}, {1, 1}, {true, false, true, true, false}},
        {kCCProgressTimerTypeRadial, 100, true, {0.5f, 0.5f}, {1, 1}, {true, true, true, true, true}},
        // A bar growing rightwards from the left edge, and in reverse the part it has not reached.
        {kCCProgressTimerTypeBar, 50, false, {0, 0.5f}, {1, 0}, {false, true, false, true, true}},
        {kCCProgressTimerTypeBar, 50, true, {0, 0.5f}, {1, 0}, {true, false, true, false, false}},
    };
    std::string path = png("white.png", 40, 40, [](int, int) { return enginetest::Rgba{255, 255, 255, 255}; });
    for (const auto& c : cases) {
        // Clears the previous case's timer first, since its lit pixels could hide a dark sector of
        // this one.
        scene->removeAllChildren();
        CCProgressTimer* timer = CCProgressTimer::create(CCSprite::create(path.c_str()));
        ASSERT_NE(timer, nullptr);
        timer->setType(c.type);
        timer->setReverseProgress(c.reverse);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        timer->setPosition(CCPoint(64, 64));
        scene->addChild(timer);
        image::Pixels pixels = frame();
        for (int i = 0; i < 5; ++i) {
            // The offsets are whole numbers, so the casts lose nothing, and all five points stay
            // inside the sprite's 44..84 square: a dark one is cut by the timer, not missed by the
            // picture.
            const Rgba got = pixelAt(pixels, 64 + static_cast<int>(probes[i].x), 64 + static_cast<int>(probes[i].y));
            EXPECT_TRUE(near(got, c.lit[i] ? Rgba{255, 255, 255, 255} : kBlack))
                << "type " << c.type << " at " << c.percent << "% reverse " << c.reverse << ", probe " << i;
        }
    }
}
