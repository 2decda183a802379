#include "ui/common/vqLabelFitting.h"

#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"
#include "testing/EngineHarness.h"
#include "testing/FakeScreenState.h"
#include "ui/common/CVQLabelTTF.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// With the fixed-metrics font ASCII is half the size wide, anything else the size; lines are 1.2 sizes high.
constexpr float kSize = 20;

std::string Prefix(const std::string& text, int chars) {
    return text.substr(0, vq_utf8_prefix_bytes(text.c_str(), chars));
}

// The Part's way: drop one character at a time until the label fits.
std::string EllipsisOneByOne(const std::string& text, float maxWidth) {
    auto width = [](const std::string& shown) {
        return cocos2d::CCLabelTTF::create(shown.c_str(), "宋体", kSize)->getContentSize().width;
    };
    if (width(text) <= maxWidth)
        return text;
    for (int i = vq_utf8_char_count(text.c_str()) - 1; i > 0; --i) {
        if (width(Prefix(text, i) + "...") <= maxWidth)
            return Prefix(text, i) + "...";
    }
    return "...";
}

TEST(EllipsisLabel, KeepsFittingTextsAndShortensOthersWithDots) {
    vqtest::EngineHarness harness;
    EXPECT_STREQ(CreateEllipsisLabel("ab中", false, kSize, 40)->getString(), "ab中");
    EXPECT_STREQ(CreateEllipsisLabel("中文中文", false, kSize, 70)->getString(), "中文...");
    // Not even the first character fits with the dots.
    EXPECT_STREQ(CreateEllipsisLabel("中文", false, kSize, 35)->getString(), "...");
    EXPECT_TRUE(CreateEllipsisLabel("ab", true, kSize, 1)->isBold());
}

TEST(EllipsisLabel, HalvingGivesWhatDroppingOneByOneGives) {
    vqtest::EngineHarness harness;
    std::mt19937 random(116);
    const char* const pieces[] = {"a", "中", "W", " "};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 25)(random);
        for (int i = 0; i < length; ++i)
            text += pieces[std::uniform_int_distribution<int>(0, 3)(random)];
        const float width = std::uniform_int_distribution<int>(0, 300)(random);
        EXPECT_EQ(CreateEllipsisLabel(text.c_str(), false, kSize, width)->getString(),
                  EllipsisOneByOne(text, width))
            << "'" << text << "' in " << width;
    }
}

TEST(HeightLimitedLabel, ShortensWrappedTextsToTheHeight) {
    vqtest::EngineHarness harness;
    const std::string text = "中文中文中文中文中文";  // two characters a line at width 40: five lines of 24
    cocos2d::CCLabelTTF* whole = CreateHeightLimitedLabel(text.c_str(), kSize, 0, "…", 40, 200);
    EXPECT_EQ(whole->getString(), text);
    cocos2d::CCLabelTTF* cut = CreateHeightLimitedLabel(text.c_str(), kSize, 0, "…", 40, 50);
    EXPECT_EQ(std::string(cut->getString()), "中文中…");
    EXPECT_LE(cut->getContentSize().height, 50);
    EXPECT_EQ(std::string(CreateHeightLimitedLabel(text.c_str(), kSize, 0, nullptr, 40, 50)->getString()),
              "中文中文");
    EXPECT_EQ(cut->getDimensions().width, 40);
}

TEST(FontFittedLabel, TakesTheLargestSizeThatFitsBelowTheMaximum) {
    vqtest::EngineHarness harness;
    const struct {
        const char* text;
        float scale;
        float maxFontSize;
        float chosen;
    } cases[] = {
        // Box 200 x 100, usable 150 x 75. Four characters of size s: one line while 4s <= 150 and 1.2s <= 75.
        {"中文中文", 1, 200, 35},  // 20, 25, 30, 35 fit; 40 does not
        {"中文中文", 1, 31, 30},   // 35 would reach the maximum
        {"", 1, 200, 20},          // no text: the given size
        {"中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文", 1, 200, 20},  // not even the first
        // A window 200 pixels high: the design scale is below 0.2, and the step at least one point.
        {"中文中文", 200.0f / 1080 * 0.8f, 200, 37},  // one point a step: 37 fits, 38 not
    };
    for (const auto& c : cases) {
        vqtest::FakeScreenState screenState;
        screenState.designScale = c.scale;
        CVQLabelTTF* label = CreateFontFittedLabel(c.text, kSize, cocos2d::CCSize(200, 100), c.maxFontSize);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontSize(), c.chosen) << c.text << " scale " << c.scale;
        EXPECT_EQ(label->getDimensions(), cocos2d::CCSize(200, 100));
    }
}

}  // namespace
