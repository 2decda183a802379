#include "engine/core/text/TextLayout.h"

#include "engine/core/text/FixedMetricsFontProvider.h"
#include "engine/core/text/FreeTypeFontProvider.h"
#include "engine/core/text/Utf8.h"
#include "tests/engine/core/OverhangingFontProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace cocos2d::text {
namespace {

// Fixed metrics at size 20: ASCII 10 wide, other characters 20, lines 24 high.
const FontSpec kFont{"宋体", 20.0f};

std::vector<std::string> linesOf(const TextBlock& block) {
    std::vector<std::string> out;
    for (const auto& line : block.lines) out.push_back(encodeUtf8(line.text));
    return out;
}

TEST(TextLayout, MeasuresUnwrappedText) {
    FixedMetricsFontProvider fixed;
    struct Case {
        const char* text;
        float width, height;
    } cases[] = {
        {"abc", 30, 24}, {"你好", 40, 24}, {"a你", 30, 24}, {"", 0, 0}, {"a\nbcd", 30, 48}, {"ab\r\n\n", 20, 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextBlock block = layoutText(c.text, kFont, fixed, {});
        EXPECT_FLOAT_EQ(block.width, c.width);
        EXPECT_FLOAT_EQ(block.height, c.height);
    }
}

TEST(TextLayout, WrapsAtSpacesForWordsAndAnywhereInCjk) {
    FixedMetricsFontProvider fixed;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"hello world", 60, {"hello", "world"}},
        {"hello world", 110, {"hello world"}},
        {"one two three", 80, {"one two", "three"}},
        {"一二三四五", 45, {"一二", "三四", "五"}},
        {"ab一二三", 50, {"ab一", "二三"}},
        {"一二abc", 60, {"一二", "abc"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"a    b", 20, {"a", "b"}},
        {"para one\n一二三", 40, {"para", "one", "一二", "三"}},
        {"x", 1, {"x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextBlock block = layoutText(c.text, kFont, fixed, {c.width, 0});
        EXPECT_EQ(linesOf(block), c.lines);
        EXPECT_FLOAT_EQ(block.width, c.width);
        EXPECT_FLOAT_EQ(block.height, 24.0f * static_cast<float>(c.lines.size()));
    }
}

TEST(TextLayout, AlignsLinesInsideTheBox) {
    FixedMetricsFontProvider fixed;
    struct Case {
        HAlign h;
        VAlign v;
        float firstX, secondX, top;
    } cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0, 0},
        {HAlign::Center, VAlign::Center, 35, 25, 26},
        {HAlign::Right, VAlign::Bottom, 70, 50, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        // Lines "abc" (30) and "abcde" (50) in a 100 x 100 box; text is 48 high.
        const TextBlock block = layoutText("abc\nabcde", kFont, fixed, {100, 100, c.h, c.v});
        ASSERT_EQ(block.lines.size(), 2u);
        EXPECT_FLOAT_EQ(block.lines[0].x, c.firstX);
        EXPECT_FLOAT_EQ(block.lines[1].x, c.secondX);
        EXPECT_FLOAT_EQ(block.top, c.top);
        EXPECT_FLOAT_EQ(block.width, 100);
        EXPECT_FLOAT_EQ(block.height, 100);
    }
}

TEST(TextLayout, DrawsGlyphsWhereTheLayoutPutsThem) {
    FixedMetricsFontProvider fixed;
    const TextBlock block = layoutText("a\nbb", kFont, fixed, {40, 0, HAlign::Right});
    const TextBitmap bitmap = renderText(block, kFont, fixed);
    ASSERT_EQ(bitmap.width, 40);
    ASSERT_EQ(bitmap.height, 48);
    auto alphaAt = [&](int x, int y) { return bitmap.rgba[(static_cast<size_t>(y) * 40 + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(35, 10), 255);  // "a" is right-aligned in the first line
    EXPECT_EQ(alphaAt(5, 10), 0);
    EXPECT_EQ(alphaAt(25, 34), 255);  // "bb" in the second line
    EXPECT_EQ(alphaAt(15, 34), 0);
}

// Ink running past the last glyph's advance widens the picture; the block and where each glyph sits stay.
TEST(TextLayout, ThePictureHoldsInkPastTheLastAdvance) {
    enginetest::OverhangingFontProvider fonts;
    struct Case {
        const char* text;
        TextBox box;
        float blockWidth;
        int pictureWidth;
        std::vector<int> inkedColumns;  // on the first line, from its left edge
    } cases[] = {
        {"af", {}, 20, 26, {0, 9, 10, 25}},
        {"fa", {}, 20, 20, {0, 19}},
        {"af", {40, 0, HAlign::Right}, 40, 46, {20, 29, 30, 45}},
        {"af", {50, 0, HAlign::Center}, 50, 50, {15, 24, 25, 40}},
        {"f\na", {}, 10, 16, {0, 15}},
        {"ab", {}, 20, 20, {0, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextBlock block = layoutText(c.text, kFont, fonts, c.box);
        EXPECT_EQ(block.width, c.blockWidth);
        const TextBitmap bitmap = renderText(block, kFont, fonts);
        ASSERT_EQ(bitmap.width, c.pictureWidth);
        auto alphaAt = [&](int x, int y) {
            return bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4 + 3];
        };
        for (int x : c.inkedColumns)
            EXPECT_EQ(alphaAt(x, 10), 255) << "column " << x;
        const int firstInk = c.inkedColumns.front();
        if (firstInk > 0) {
            EXPECT_EQ(alphaAt(firstInk - 1, 10), 0) << "the text moved left";
        }
    }
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
    EXPECT_EQ(decodeUtf8("a你\xF0\x9F\x98\x80"), (std::u32string{U'a', U'你', 0x1F600}));
    EXPECT_EQ(decodeUtf8("\xE4\xBD"), std::u32string(1, 0xFFFD));
    EXPECT_EQ(decodeUtf8("\xC0\xAF" "b"), (std::u32string{0xFFFD, U'b'}));
    EXPECT_EQ(decodeUtf8("\xFF" "c"), (std::u32string{0xFFFD, U'c'}));
    EXPECT_EQ(encodeUtf8(decodeUtf8("ok 好 \xF0\x9F\x98\x80")), "ok 好 \xF0\x9F\x98\x80");
}

// The one check on real fonts: the program's font names reach an installed CJK font, and
// measuring does not depend on the order of calls.
TEST(FreeTypeFonts, MapsTheProgramsFontNamesAndMeasuresConsistently) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    FreeTypeFontProvider fonts(std::string(source) + "/res/fonts.conf");
    const std::string simsun = fonts.fileFor("宋体");
    ASSERT_FALSE(simsun.empty());
    EXPECT_EQ(fonts.fileFor("Times New Roman"), simsun);
    const FontSpec font{"宋体", 24.0f};
    EXPECT_GT(fonts.advance(font, U'测'), fonts.advance(font, U'i'));
    const TextBlock first = layoutText("测试 text", font, fonts, {});
    const TextBlock wrapped = layoutText("测试 text 测试 text", font, fonts, {first.width + 1, 0});
    EXPECT_EQ(linesOf(wrapped), (std::vector<std::string>{"测试 text", "测试 text"}));
    EXPECT_FLOAT_EQ(wrapped.lines[1].width, first.width);
    const TextBitmap bitmap = renderText(first, font, fonts);
    int covered = 0;
    for (size_t i = 3; i < bitmap.rgba.size(); i += 4) covered += bitmap.rgba[i] > 128;
    EXPECT_GT(covered, 50);
}

// A character the program's face lacks is drawn by another installed face that has it, not as the
// missing-glyph box; a character the face has stays its own.
TEST(FreeTypeFonts, ACharacterTheFaceLacksComesFromAnotherFaceThatHasIt) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    FreeTypeFontProvider fonts(std::string(source) + "/res/fonts.conf");
    const FontSpec program{"宋体", 32.0f};
    const FontSpec latin{"DejaVu Sans", 32.0f};
    ASSERT_NE(fonts.fileFor(latin.name), fonts.fileFor(program.name));
    // No installed face has a character of the last private-use plane: its box is the face's own.
    GlyphBitmap box;
    ASSERT_TRUE(fonts.rasterize(program, U'\U0010FFFD', box));
    const float boxAdvance = fonts.advance(program, U'\U0010FFFD');
    auto same = [](const GlyphBitmap& a, const GlyphBitmap& b) {
        return a.width == b.width && a.height == b.height && a.left == b.left && a.alpha == b.alpha;
    };
    struct Case {
        const char* what;
        char32_t codepoint;
        bool faceLacksIt;
    } cases[] = {{"Armenian capital Ayb", U'\u0531', true},
                 {"Georgian letter An", U'\u10D0', true},
                 {"Latin capital A", U'A', false},
                 {"digit two", U'2', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlyphBitmap drawn;
        ASSERT_TRUE(fonts.rasterize(program, c.codepoint, drawn));
        if (c.faceLacksIt) {
            EXPECT_FALSE(same(drawn, box));
            EXPECT_NE(fonts.advance(program, c.codepoint), boxAdvance);
        } else {
            GlyphBitmap otherFace;
            ASSERT_TRUE(fonts.rasterize(latin, c.codepoint, otherFace));
            EXPECT_FALSE(same(drawn, otherFace));
        }
    }
}

// A character from another face is measured and drawn at that face's own advance for the label's pixel
// size, whatever size or face was asked for before; the line's pen moves by those advances, so the
// characters after it keep their distance.
TEST(FreeTypeFonts, AFallbackCharacterTakesItsOwnFacesAdvanceAtTheLabelsSize) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    FreeTypeFontProvider fonts(std::string(source) + "/res/fonts.conf");
    auto same = [](const GlyphBitmap& a, const GlyphBitmap& b) {
        return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top &&
               a.alpha == b.alpha;
    };
    for (float size : {13.0f, 24.0f, 36.6f, 60.0f}) {
        for (bool bold : {false, true}) {
            const FontSpec program{"宋体", size, bold};
            const FontSpec own{"DejaVu Sans", size, bold};
            for (char32_t c : {U'\u0531', U'\u10D1'}) {
                SCOPED_TRACE(testing::Message() << "size " << size << (bold ? " bold" : "") << " U+"
                                                << std::hex << static_cast<int>(c));
                // Another size of the same face asked first must not leak into this one.
                fonts.advance({"DejaVu Sans", size * 2, bold}, c);
                const float measured = fonts.advance(program, c);
                GlyphBitmap drawn;
                GlyphBitmap direct;
                ASSERT_TRUE(fonts.rasterize(program, c, drawn));
                ASSERT_TRUE(fonts.rasterize(own, c, direct));
                ASSERT_TRUE(same(drawn, direct)) << "drawn from DejaVu Sans at the label's size";
                EXPECT_FLOAT_EQ(measured, fonts.advance(own, c));
            }
            const std::u32string text = U"A\u0531\u10D1A";
            float pen = 0;
            for (char32_t c : text)
                pen += fonts.advance(program, c);
            const TextBlock line = layoutText(encodeUtf8(text), program, fonts, {});
            EXPECT_FLOAT_EQ(line.width, pen) << "the line is measured with each character's own advance";
        }
    }
}

// fontconfig alone would look for a relative file in its own folder.
TEST(FreeTypeFonts, ReadsAnAliasFileNamedRelativeToTheWorkingFolder) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(source);
    FreeTypeFontProvider relative("res/fonts.conf");
    std::filesystem::current_path(before);
    FreeTypeFontProvider absolute(std::string(source) + "/res/fonts.conf");
    EXPECT_EQ(relative.fileFor("宋体"), absolute.fileFor("宋体"));
}

}  // namespace
}  // namespace cocos2d::text
