/*
 * Checks text measuring and the search for the longest prefix that fits a box. The first part uses
 * the fixed-metrics font, so widths and counts can be worked out by hand, and it compares the
 * search with a plain one-by-one count over random texts. The second part sets a real font and
 * compares measurements with each other and with the limits asked for, not with exact numbers. An
 * EngineHarness is alive in each test before any text is measured.
 */
#include "ui/common/vqTextFit.h"

#include "base/vqText.h"
#include "engine/core/text/FreeTypeFontProvider.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

using cocos2d::CCSize;

namespace {

// With the fixed-metrics font an ASCII character is half the size wide and any other one the whole size.
constexpr float kSize = 20;

TEST(MeasureText, OneLineOrWrappedAtTheGivenWidth) {
    vqtest::EngineHarness harness;
    CCSize line(0, 0);
    // The size is both input and output: a width of 0 asks for a single line, and the call
    // overwrites it with what was measured.
    MeasureText("ab中文", "", kSize, &line);
    EXPECT_FLOAT_EQ(line.width, 2 * 10 + 2 * 20);

    // A width of 40 holds two full-size characters, so six of them need three lines.
    CCSize wrapped(40, 0);
    MeasureText("中文中文中文", "", kSize, &wrapped);
    EXPECT_LE(wrapped.width, 40);
    EXPECT_GE(wrapped.height, 3 * line.height);
}

TEST(FitTextCharCount, WholeTextThatFitsGivesItsCharacterCount) {
    vqtest::EngineHarness harness;
    // 60 is exactly the width of this text, so reaching the limit still counts as fitting. With
    // the suffix "ab..." takes 50 and "ab中..." takes 70, which leaves 2.
    EXPECT_EQ(FitTextCharCount("ab中文", "", kSize, 60, 0, 0, "...", false), 4);
    // The whole text is not tried: the longest prefix that fits with the suffix.
    EXPECT_EQ(FitTextCharCount("ab中文", "", kSize, 60, 0, 0, "...", true), 2);
}

TEST(FitTextCharCount, LongSingleLinesAreNotMeasuredWhole) {
    vqtest::EngineHarness harness;
    // 100 characters at 30 would fit the width, but 100 x 30 reaches 2048; with "..." at most 65 + 3 do not.
    const std::string text(100, 'a');
    // The suffix counts towards the limit: 68 x 30 = 2040 stays below 2048, while 69 x 30 = 2070
    // does not.
    EXPECT_EQ(FitTextCharCount(text.c_str(), "", 30, 1e6f, 0, 0, "...", false), 65);
}

TEST(FitTextCharCount, NoWidthOrNoTextGivesTheMinimum) {
    vqtest::EngineHarness harness;
    EXPECT_EQ(FitTextCharCount("abc", "", kSize, 0, 0, 2, "...", false), 2);
    EXPECT_EQ(FitTextCharCount("abc", "", kSize, -5, 0, 1, "...", false), 1);
    EXPECT_EQ(FitTextCharCount(nullptr, "", kSize, 100, 0, 3, "...", false), 3);
    // Nothing beyond the minimum fits: the minimum, even when it alone is too wide.
    EXPECT_EQ(FitTextCharCount("中文中文中文", "", kSize, 10, 0, 2, "...", false), 2);
}

// The longest prefix that fits, tried one by one.
int CountOneByOne(const std::string& text, float maxWidth, float maxHeight, int minChars,
                  const char* suffix) {
    auto fits = [&](const std::string& candidate) {
        // With a height limit the text is wrapped at maxWidth and only its height is compared;
        // without one it is measured as a single line.
        CCSize size(maxHeight > 0 ? maxWidth : 0, 0);
        MeasureText(candidate.c_str(), "", kSize, &size);
        if (maxHeight > 0)
            return size.height <= maxHeight;
        return vq_utf8_char_count(candidate.c_str()) * kSize < 2048 && size.width <= maxWidth;
    };
    const int count = vq_utf8_char_count(text.c_str());
    if (fits(text))
        return count;
    // The whole text was tried without the suffix; shorter prefixes must leave room for it. The
    // loop stops above minChars, which is returned unmeasured.
    for (int chars = count - 1; chars > minChars; --chars) {
        if (fits(text.substr(0, vq_utf8_prefix_bytes(text.c_str(), chars)) + suffix))
            return chars;
    }
    return minChars;
}

TEST(FitTextCharCount, HalvingSearchAgreesWithTryingEveryPrefix) {
    vqtest::EngineHarness harness;
    // The fixed seed repeats the same rounds on each run, so a failure can be reproduced.
    std::mt19937 random(24);
    const char* const pieces[] = {"a", "W", " ", "中", "文", "字"};
    for (int round = 0; round < 150; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 40)(random);
        for (int i = 0; i < length; ++i)
            text += pieces[std::uniform_int_distribution<int>(0, 5)(random)];
        const float width = std::uniform_int_distribution<int>(1, 500)(random);
        // Every third round limits the height and so tests wrapping; a height of 0 selects the
        // single-line rule.
        const float height = round % 3 == 0 ? std::uniform_int_distribution<int>(1, 120)(random) : 0;
        const int minChars = std::uniform_int_distribution<int>(0, 3)(random);
        SCOPED_TRACE("text '" + text + "' width " + std::to_string(width) + " height " +
                     std::to_string(height) + " min " + std::to_string(minChars));
        EXPECT_EQ(FitTextCharCount(text.c_str(), "", kSize, width, height, minChars, "...", false),
                  CountOneByOne(text, width, height, minChars, "..."));
    }
}

}  // namespace

namespace {

// The installed CJK font: only relations hold across font versions.
class RealFont : public ::testing::Test {
protected:
    // The harness member is built before SetUp runs, so this font provider is set after the
    // harness has started and is the one the tests measure with.
    void SetUp() override {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::text::setFontProvider(std::make_shared<cocos2d::text::FreeTypeFontProvider>(
            std::string(source ? source : ".") + "/res/fonts.conf"));
    }

    vqtest::EngineHarness harness;
};

float Width(const std::string& text, float size) {
    CCSize measured(0, 0);
    MeasureText(text.c_str(), "宋体", size, &measured);
    return measured.width;
}

TEST_F(RealFont, FittedPrefixesFitAndOneMoreCharacterDoesNot) {
    const std::string text = "今天的作业是阅读课文第三段并回答后面的五个问题 and write a short summary";
    for (float maxWidth : {60.0f, 150.0f, 333.0f}) {
        const int chars = FitTextCharCount(text.c_str(), "宋体", 24, maxWidth, 0, 0, "...", false);
        // These bounds keep the next steps meaningful: the text really was cut, and a prefix of
        // chars + 1 characters exists.
        ASSERT_GT(chars, 0) << maxWidth;
        ASSERT_LT(chars, vq_utf8_char_count(text.c_str())) << maxWidth;
        const std::string prefix = text.substr(0, vq_utf8_prefix_bytes(text.c_str(), chars));
        const std::string longer = text.substr(0, vq_utf8_prefix_bytes(text.c_str(), chars + 1));
        EXPECT_LE(Width(prefix + "...", 24), maxWidth);
        EXPECT_GT(Width(longer + "...", 24), maxWidth);
    }
}

TEST_F(RealFont, WrappedTextIsTallerAndNoWiderThanItsWidth) {
    const std::string text = "同学们请在周五之前提交实验报告";
    CCSize line(0, 0);
    MeasureText(text.c_str(), "宋体", 24, &line);
    CCSize wrapped(100, 0);
    MeasureText(text.c_str(), "宋体", 24, &wrapped);
    EXPECT_GT(line.width, 100);
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, 2 * line.height);
    EXPECT_LT(Width("iiii", 24), Width("中中中中", 24));
}

}  // namespace
