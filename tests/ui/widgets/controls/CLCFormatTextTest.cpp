/*
 * Checks how a paragraph reads the style header in angle brackets at the start of its text, and
 * how it shows what follows. ParseFormatTextHeader is tested alone first, filling a style and
 * returning the header's length. The tests of CLCFormatText then go through Init, which turns the
 * remaining text into a label only if there is some and the reader is meant to see it. The
 * resulting style can be handed to the next paragraph's Init, which is how a header without text
 * still has an effect.
 */
#include "ui/widgets/controls/CLCFormatText.h"

#include "engine/core/CCLabelTTF.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/controls/vqFormatTextStyle.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::ccColor3B;

namespace {

// The returned length counts both brackets, so it is also the offset at which the text starts. It
// is 0 if the text does not open with a bracket or the bracket is not closed, and the style then
// keeps its defaults.
TEST(FormatTextHeaderTest, ReadsTheKeysItKnowsAndStopsAtAMalformedPair) {
    // Three hundred letters are more than the parser takes. As a key they end the parsing, so the
    // align=right behind them is lost; as a url they leave the link empty, while the align=right
    // before them holds.
    const std::string longKey(300, 'k');
    struct Case {
        // Keys and alignment words match in either case, while a font name keeps its own.
        std::string text;
        size_t header;
        // 1 is left, 2 centre and 3 right. An unknown word such as middle leaves the 1 of a fresh
        // style.
        int alignment;
        ccColor3B colour;
        float fontSize;
        float lineGap;
        int filter;
        // Percent codes are decoded, so %3D puts an equals sign into a link: x%3D1%3D2 becomes
        // x=1=2.
        const char* link;
        const char* fontName;
    } cases[] = {
        {"<align=center;color=255,0,0>word", 28, 2, {255, 0, 0}, 45, 45, -1, "", "宋体"},
        {"<fontsize=30>", 13, 1, {0, 0, 0}, 30, 45, -1, "", "宋体"},
        {"plain <b> text", 0, 1, {0, 0, 0}, 45, 45, -1, "", "宋体"},
        {"<align=center no end", 0, 1, {0, 0, 0}, 45, 45, -1, "", "宋体"},
        {"<url=a.b?x%3D1%3D2>t", 19, 1, {0, 0, 0}, 45, 45, -1, "a.b?x=1=2", "宋体"},
        {"<ALIGN=Right;FontName=Serif;LineGap=-7>x", 39, 3, {0, 0, 0}, 45, -7, -1, "", "Serif"},
        {"<filter=6;shadow=on;align=left>x", 31, 1, {0, 0, 0}, 45, 45, 6, "", "宋体"},
        // Parsing ends at the first bad pair; what came before applies.
        {"<fontsize=30;bold;align=right>x", 30, 1, {0, 0, 0}, 30, 45, -1, "", "宋体"},
        {"<=5;align=right>x", 16, 1, {0, 0, 0}, 45, 45, -1, "", "宋体"},
        {"<" + longKey + "=1;align=right>x", longKey.size() + 16, 1, {0, 0, 0}, 45, 45, -1, "", "宋体"},
        {"<align=right;url=" + longKey + ">x", longKey.size() + 18, 3, {0, 0, 0}, 45, 45, -1, "", "宋体"},
        // Colour parts held to 0-255; missing or broken parts are 0.
        {"<color=999,-1,abc>x", 18, 1, {255, 0, 0}, 45, 45, -1, "", "宋体"},
        {"<color=5>x", 9, 1, {5, 0, 0}, 45, 45, -1, "", "宋体"},
        // Font sizes no label can take keep the current one.
        {"<fontsize=99999999999>x", 22, 1, {0, 0, 0}, 45, 45, -1, "", "宋体"},
        {"<fontsize=-3;align=middle>x", 26, 1, {0, 0, 0}, 45, 45, -1, "", "宋体"},
        // Absurd gaps are held to a page's reach.
        {"<linegap=99999999>x", 18, 1, {0, 0, 0}, 45, 1000, -1, "", "宋体"},
        {"<linegap=-99999999>x", 19, 1, {0, 0, 0}, 45, -1000, -1, "", "宋体"},
    };
    for (const Case& c : cases) {
        // Parsing changes just the fields it reads, so a shared style would carry values from one
        // case into the next.
        vqFormatTextStyle style;
        EXPECT_EQ(ParseFormatTextHeader(c.text, &style), c.header) << c.text;
        EXPECT_EQ(style.alignment, c.alignment) << c.text;
        EXPECT_TRUE(style.colour == c.colour) << c.text;
        EXPECT_EQ(style.fontSize, c.fontSize) << c.text;
        EXPECT_EQ(style.lineGap, c.lineGap) << c.text;
        EXPECT_EQ(style.filter, c.filter) << c.text;
        EXPECT_EQ(style.link, c.link) << c.text;
        EXPECT_EQ(style.fontName, c.fontName) << c.text;
    }
}

class FormatTextTest : public UiSceneTest {
protected:
    vqtest::FakeScreenApp app;
};

TEST_F(FormatTextTest, ShowsTheTextAfterTheHeaderToTheReadersItIsMeantFor) {
    struct Case {
        const char* text;
        int filter;
        // The label is made when filter and mask share a bit: 6 and 4 do, 2 and 4 do not. A filter
        // of -1 has all bits set.
        int readerMask;
        // Tells whether text follows the header, and stays true when the filter hides that text.
        bool hasText;
        const char* shown;  // null: no label
        cocos2d::CCTextAlignment alignment;
        ccColor3B colour;
    } cases[] = {
        {"<align=center;color=255,0,0>word", -1, -1, true, "word", cocos2d::kCCTextAlignmentCenter, {255, 0, 0}},
        {"<fontsize=30>", -1, -1, false, nullptr, cocos2d::kCCTextAlignmentLeft, {0, 0, 0}},
        {"no <header> here", -1, -1, true, "no <header> here", cocos2d::kCCTextAlignmentLeft, {0, 0, 0}},
        {"<filter=2>for some", -1, 4, true, nullptr, cocos2d::kCCTextAlignmentLeft, {0, 0, 0}},
        {"<filter=6>for some", -1, 4, true, "for some", cocos2d::kCCTextAlignmentLeft, {0, 0, 0}},
        {"%s%n literally", -1, -1, true, "%s%n literally", cocos2d::kCCTextAlignmentLeft, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        CLCFormatText* paragraph = CLCFormatText::create();
        // Has to be set before Init, which already decides whether to make the label.
        paragraph->readerMask = c.readerMask;
        ASSERT_TRUE(paragraph->Init(400, c.text, 20, 30, 1, {0, 0, 0}, nullptr, c.filter));
        EXPECT_EQ(paragraph->hasText, c.hasText) << c.text;
        if (!c.shown) {
            EXPECT_EQ(paragraph->label, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(paragraph->label, nullptr) << c.text;
        EXPECT_STREQ(paragraph->label->getString(), c.shown);
        EXPECT_EQ(paragraph->label->getHorizontalAlignment(), c.alignment) << c.text;
        EXPECT_TRUE(paragraph->label->getColor() == c.colour) << c.text;
        EXPECT_EQ(paragraph->getContentSize().width, 400) << c.text;
        EXPECT_EQ(paragraph->getContentSize().height, paragraph->label->getContentSize().height) << c.text;
    }
}

TEST_F(FormatTextTest, TheNextParagraphCarriesTheStyleOnAndANewTextReplacesTheLabel) {
    CLCFormatText* first = CLCFormatText::create();
    ASSERT_TRUE(first->Init(400, "<fontsize=30;color=0,0,255;align=right>", 20, 30, 1, {0, 0, 0}, nullptr, -1));
    EXPECT_FALSE(first->hasText);
    // A reference into first, not a copy, so first has to stay alive until next is initialised.
    const vqFormatTextStyle& carried = first->style;
    CLCFormatText* next = CLCFormatText::create();
    ASSERT_TRUE(next->Init(400, "body", carried.fontSize, carried.lineGap, carried.alignment, carried.colour,
                           carried.fontName.c_str(), carried.filter));
    ASSERT_NE(next->label, nullptr);
    EXPECT_EQ(next->label->getFontSize(), 30);
    EXPECT_EQ(next->label->getHorizontalAlignment(), cocos2d::kCCTextAlignmentRight);

    next->SetFormatText("second");
    // One child shows that the old label was removed and not just covered by the new one.
    EXPECT_EQ(next->getChildrenCount(), 1u);
    EXPECT_STREQ(next->label->getString(), "second");

    CLCFormatText* copy = CLCFormatText::create();
    ASSERT_TRUE(copy->CopyFrom(next));
    ASSERT_NE(copy->label, nullptr);
    EXPECT_STREQ(copy->label->getString(), "second");
    EXPECT_FALSE(copy->CopyFrom(nullptr));
}

}  // namespace
