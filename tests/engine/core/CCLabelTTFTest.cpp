/*
 * Checks that a text label measures, styles and draws its text as expected, using fixed font
 * metrics so that sizes can be worked out by hand. Setting the string, font size or dimensions
 * measures again at once, while the picture may wait until the label can be seen or its texture is
 * asked for. LabelTest works on labels outside a scene. LabelPictureTest adds a recording
 * renderer, so it can tell measured size from what is really drawn. A changed text gets a new
 * texture, and earlier textures keep their content for whoever still holds them.
 */
#include "engine/core/CCLabelTTF.h"

#include "engine/core/CCNode.h"
#include "testing/EngineHarness.h"
#include "tests/engine/core/OverhangingFontProvider.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace cocos2d {
namespace {

// The harness measures with fixed metrics: at size 20 ASCII is 10 wide, CJK 20, lines 24 high.
class LabelTest : public ::testing::Test {
protected:
    ::vqtest::EngineHarness engine{CCSize(800, 600)};
};

TEST_F(LabelTest, ContentSizeIsTheMeasuredText) {
    // With no dimensions the size is that of the text: "你好 ok" is 2 * 20 + 3 * 10 = 70 wide. A
    // given width wraps and is itself the reported width: 60 holds one word of 50 per line, so
    // three lines make 72, and 45 holds two CJK characters per line, again three lines. A given
    // height replaces the measured one, as in "boxed".
    struct Case {
        const char* text;
        CCSize dimensions;
        CCSize expected;
    } cases[] = {
        {"hello", CCSizeZero, CCSize(50, 24)},
        {"你好 ok", CCSizeZero, CCSize(70, 24)},
        {"two\nlines", CCSizeZero, CCSize(50, 48)},
        {"hello world again", CCSize(60, 0), CCSize(60, 72)},
        {"一二三四五六", CCSize(45, 0), CCSize(45, 72)},
        {"boxed", CCSize(200, 100), CCSize(200, 100)},
        {"", CCSizeZero, CCSizeZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CCLabelTTF* label = CCLabelTTF::create(c.text, "宋体", 20, c.dimensions, kCCTextAlignmentLeft);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.expected);
    }
}

TEST_F(LabelTest, ChangesMeasureAgainAndFontSizesAreWholeNumbers) {
    CCLabelTTF* label = CCLabelTTF::create("abc", "宋体", 20.7f, false, false, 700);
    ASSERT_NE(label, nullptr);
    // The size 20.7 is cut to 20, not rounded to 21, so "abc" is 3 * 10 = 30 wide.
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getContentSize(), CCSize(30, 24));
    label->setString("abcdef");
    EXPECT_EQ(label->getContentSize(), CCSize(60, 24));
    label->setFontSize(10.9f);
    EXPECT_EQ(label->getFontSize(), 10);
    // At size 10 the metrics are halved: six letters of 5 make 30, and a line is 12 high.
    EXPECT_EQ(label->getContentSize(), CCSize(30, 12));
    label->setDimensions(CCSize(20, 0));
    // A width of 20 holds four letters of 5, so the single word is broken inside and takes two
    // lines of 12.
    EXPECT_EQ(label->getContentSize(), CCSize(20, 24));
    EXPECT_STREQ(label->getString(), "abcdef");
}

// The title bar shrinks a title by 5% at a time, the label cutting the size to a whole number,
// until it fits in 95% of the width or reaches half the first size: this must always end.
TEST_F(LabelTest, TitleFittingLoopEnds) {
    // The loop ends because a whole size times 0.95, cut again, loses at least 1 per round. From 3
    // it goes to 2.85, cut to 2, then 1.9, cut to 1, which is below half of 3. Rounding to the
    // nearest number instead would turn 2.85 back into 3 and never finish.
    struct Case {
        const char* title;
        float initial;
        float width;
    } cases[] = {
        {"短标题", 40, 1000}, {"一个非常非常非常非常长的标题文字", 40, 300}, {"x", 1, 0}, {"wide", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CCLabelTTF* label = CCLabelTTF::create("", "宋体", c.initial);
        float size = c.initial;
        int rounds = 0;
        while (true) {
            label->setFontSize(size);
            label->setString(c.title);
            // Turns a loop that does not end into a failed test instead of a hanging one.
            ASSERT_LT(++rounds, 100);
            if (label->getContentSize().width > 0.95f * c.width && label->getFontSize() >= c.initial / 2) {
                // Shrinks from the size the label reports, not from the one last requested, so the
                // cut is carried into the next round.
                size = label->getFontSize() * 0.95f;
            } else {
                break;
            }
        }
        // The opposite of the loop's condition: either the title fits or the size has dropped
        // below half the first one.
        EXPECT_TRUE(label->getContentSize().width <= 0.95f * c.width || label->getFontSize() < c.initial / 2);
    }
}

TEST_F(LabelTest, SpritesMadeFromTheTextureKeepTheTextTheyWereMadeWith) {
    CCLabelTTF* label = CCLabelTTF::create("first", "宋体", 20);
    CCTexture2D* before = label->getTexture();
    ASSERT_NE(before, nullptr);
    // The sprite shares the label's texture. It stays right only if the label makes a new texture
    // for new text rather than redrawing the old one in place.
    CCSprite* copy = CCSprite::createWithTexture(before);
    label->setString("second text");
    EXPECT_NE(label->getTexture(), before);
    EXPECT_EQ(copy->getTexture(), before);
    EXPECT_EQ(copy->getContentSize(), CCSize(50, 24));
    // "second text" has 11 characters, so the new texture is 110 pixels wide while the copy stays
    // at 50.
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 110u);
    label->setString("");
    // Empty text has no texture at all, so callers must be ready for null here.
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), CCSizeZero);
}

TEST_F(LabelTest, StyleOverloadsKeepBoldAndItalic) {
    // Passing 700 while the bold flag is false must leave the label plain; the flag decides, not
    // the number.
    CCLabelTTF* plain = CCLabelTTF::create("t", "宋体", 20, CCSize(100, 0), kCCTextAlignmentRight,
                                           kCCVerticalTextAlignmentCenter, false, false, 700);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isBold());
    EXPECT_EQ(plain->getHorizontalAlignment(), kCCTextAlignmentRight);
    EXPECT_EQ(plain->getVerticalAlignment(), kCCVerticalTextAlignmentCenter);
    plain->enableBold(700);
    plain->enableItalic();
    EXPECT_TRUE(plain->isBold());
    EXPECT_TRUE(plain->isItalic());
    CCLabelTTF* bold = CCLabelTTF::create("t", "宋体", 20, CCSize(100, 0), kCCTextAlignmentLeft, true, false, 700);
    EXPECT_TRUE(bold->isBold());
}

// The program's styled label sets bold and italic before it initialises the engine label, and
// draws through its own updateTexture override.
class StyledLabel : public CCLabelTTF {
public:
    int updates = 0;
    bool updateTexture() override {
        ++updates;
        return CCLabelTTF::updateTexture();
    }
};

TEST_F(LabelTest, StyleSetBeforeInitialisationIsKept) {
    // Made with new instead of create, so the test holds the reference itself and gives it up with
    // release() at the end.
    auto* label = new StyledLabel();
    label->enableBold(700);
    label->enableItalic();
    EXPECT_EQ(label->updates, 0) << "nothing is drawn before the label is initialised";
    // Initialisation must keep the style set before it and call the override once. A second call
    // would mean that the text is drawn twice for one change.
    ASSERT_TRUE(label->initWithString("abc", "宋体", 20, CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop));
    EXPECT_TRUE(label->isBold());
    EXPECT_TRUE(label->isItalic());
    EXPECT_EQ(label->updates, 1);
    EXPECT_EQ(label->getContentSize(), CCSize(30, 24));
    label->setString("abcd");
    EXPECT_EQ(label->updates, 2);
    label->release();
}

// A label's picture is drawn only where it can show: inside the 800 x 600 view and the scissor box in
// force. One placed away keeps no texture until it comes in, or until its texture is asked for.
class LabelPictureTest : public enginetest::RecordingSceneTest {};

TEST_F(LabelPictureTest, IsDrawnOnlyWhereItCanShowOrWhenItsTextureIsAsked) {
    // The label is 50 x 24 and, anchored at its corner, reaches right and up from the given point.
    // One at y 600 only touches the view's edge and still counts as shown. The scissor box ends at
    // x 400, so a label starting at x 600 is in the view but cut away entirely.
    struct Case {
        const char* name;
        CCPoint at;
        bool cut;  // a scissor box around the view's left half
        bool drawn;
    } cases[] = {
        {"in the view", CCPoint(100, 100), false, true},
        {"touching the view's top edge", CCPoint(100, 600), false, true},
        {"below the view", CCPoint(100, -100), false, false},
        {"right of the view", CCPoint(900, 100), false, false},
        {"inside the scissor box", CCPoint(100, 100), true, true},
        {"in the view but outside the scissor box", CCPoint(600, 100), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCLabelTTF* label = CCLabelTTF::create("names", "宋体", 20);
        label->setAnchorPoint(CCPointZero);
        label->setPosition(c.at);
        // The frame is opened by hand, not through the engine, so that the scissor box can be in
        // force before the label is visited.
        renderer->beginFrame(CCSize(800, 600));
        if (c.cut)
            renderer->pushScissor(CCRect(0, 0, 400, 600));
        label->visit();
        renderer->endFrame();
        EXPECT_EQ(renderer->quads.size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(label->getContentSize(), CCSize(50, 24));  // measured either way
        // Asked for after the quads are counted, because the request itself makes the picture. It
        // must succeed even for the labels that were not drawn.
        ASSERT_NE(label->getTexture(), nullptr);
    }
}

TEST_F(LabelPictureTest, AChangeDrawsTheNewTextWhenNextShownAndEarlierTexturesKeepTheirs) {
    CCLabelTTF* label = CCLabelTTF::create("old", "宋体", 20);
    scene->addChild(label);
    CCTexture2D* earlier = label->getTexture();
    ASSERT_NE(earlier, nullptr);
    // The label may let go of this texture when its text changes. The extra reference keeps it
    // alive for the width check below and is released at the end.
    earlier->retain();
    label->setString("newer");
    EXPECT_EQ(label->getContentSize(), CCSize(50, 24));
    engine.step();
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_NE(label->getTexture(), earlier);
    // Five letters of 10 for "newer" against three for "old": the earlier texture was left alone.
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 50u);
    EXPECT_EQ(earlier->getPixelsWide(), 30u);
    earlier->release();
}

// A slanted last letter keeps its top: the picture runs past the label's size, which stays the measured
// text, so the label sits and aligns as before.
TEST_F(LabelPictureTest, InkPastTheLastAdvanceShowsWithoutMovingTheLabel) {
    text::setFontProvider(std::make_shared<enginetest::OverhangingFontProvider>());
    // Both texts measure 4 * 10 = 40. Only the first ends in a letter whose ink runs past its
    // advance, so only its picture is wider than the label.
    struct Case {
        const char* text;
        float measured;
        float drawnWidth;
    } cases[] = {
        {"half", 40, 40 + enginetest::OverhangingFontProvider::kOverhang},
        {"1min", 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CCLabelTTF* label = CCLabelTTF::create(c.text, "宋体", 20);
        label->setPosition(CCPoint(400, 300));  // anchored at its centre
        renderer->beginFrame(CCSize(800, 600));
        label->visit();
        renderer->endFrame();
        EXPECT_EQ(label->getContentSize(), CCSize(c.measured, 24));
        ASSERT_EQ(renderer->quads.size(), 1u);
        const enginetest::DrawnQuad& quad = renderer->quads.front();
        // The left edge is 400 - 40 / 2 = 380 in both cases. Centring on the drawn width would
        // shift the first label to the left; the extra ink may grow to the right only.
        EXPECT_FLOAT_EQ(quad.corners[0].x, 400 - c.measured / 2);
        EXPECT_FLOAT_EQ(quad.corners[1].x - quad.corners[0].x, c.drawnWidth);
        EXPECT_FLOAT_EQ(quad.corners[2].y - quad.corners[0].y, 24);
    }
}

}  // namespace
}  // namespace cocos2d
