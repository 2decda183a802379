#include "platform/win/vqMessageBoxLayout.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>

namespace {

// A message font of 32-pixel lines whose characters are 20 pixels wide.
int lines(const std::string& text, int width) {
    const int perLine = std::max(1, width / 20);
    return static_cast<int>((text.size() + perLine - 1) / perLine) * 32;
}

vqMessageBoxDescription parsed(const std::string& json) {
    vqMessageBoxDescription description;
    EXPECT_TRUE(vqMessageBoxDescription::Parse(json, &description)) << json;
    return description;
}

TEST(MessageBoxLayout, SizesTheBoxByItsParts) {
    using Rect = vqMessageBoxLayout::Rect;
    const struct Case {
        const char* json;
        int mainWidth;
        int width, height;
        Rect message;
    } cases[] = {
        // Only a message: 40 below its bottom, the measured height even when under 72.
        {R"({"msg":"short"})", 1000, 560, 36 + 32 + 40, {40, 36, 520, 68}},
        // A main window narrower than 580 gives a box 20 narrower than it.
        {R"({"msg":"short"})", 500, 480, 36 + 32 + 40, {40, 36, 440, 68}},
        // An icon keeps a one-line message at 72 and moves it right by 112.
        {R"({"msg":"short","icon":1,"btns":[]})", 1000, 560, 36 + 72 + 100, {152, 36, 520, 108}},
        // A title above, an edit field, a progress bar and buttons below.
        {R"({"title":"T","msg":"short","bEdit":true,"bPercent":true,"btns":[{"id":1,"text":"OK"}]})",
         1000,
         560,
         68 + 36 + 32 + 96 + 50 + 100,
         {40, 104, 520, 136}},
        // A long text grows the area past 72, up to its limit.
        {R"({"msg":"0123456789012345678901234567890123456789012345678901234567890123456789","icon":0})",
         1000,
         560,
         36 + 128 + 40,
         {152, 36, 520, 164}},
    };
    for (const Case& c : cases) {
        const vqMessageBoxLayout layout = vqMessageBoxLayout::Lay(parsed(c.json), c.mainWidth, lines);
        EXPECT_EQ(layout.width, c.width) << c.json;
        EXPECT_EQ(layout.height, c.height) << c.json;
        EXPECT_EQ(layout.message, c.message) << c.json;
    }
    const vqMessageBoxLayout huge = vqMessageBoxLayout::Lay(parsed(R"({"msg":"x"})"), 1000,
                                                            [](const std::string&, int) { return 1 << 30; });
    EXPECT_EQ(huge.message.height(), vqMessageBoxLayout::kMaxMessageHeight);
    const vqMessageBoxLayout tiny = vqMessageBoxLayout::Lay(parsed(R"({"msg":"x"})"), -5, lines);
    EXPECT_EQ(tiny.width, vqMessageBoxLayout::kMinWidth);
    const vqMessageBoxLayout lowest = vqMessageBoxLayout::Lay(parsed(R"({"msg":"x"})"), INT_MIN + 2, lines);
    EXPECT_EQ(lowest.width, vqMessageBoxLayout::kMinWidth) << "no overflow below the smallest width";
    const vqMessageBoxLayout highest = vqMessageBoxLayout::Lay(parsed(R"({"msg":"x"})"), INT_MAX, lines);
    EXPECT_EQ(highest.width, vqMessageBoxLayout::kMaxWidth);
}

TEST(MessageBoxLayout, ButtonsShareTheRowAndAreFoundUnderThePointer) {
    const vqMessageBoxLayout layout =
        vqMessageBoxLayout::Lay(parsed(R"({"msg":"m","btns":[{"id":1},{"id":2},{"id":3}]})"), 1000, lines);
    ASSERT_EQ(layout.buttonCount, 3);
    const int y = layout.buttons.top + 10;
    EXPECT_EQ(layout.ButtonAt(0, y), 0);
    EXPECT_EQ(layout.ButtonAt(185, y), 0);
    EXPECT_EQ(layout.ButtonAt(186, y), 1);
    EXPECT_EQ(layout.ButtonAt(559, y), 2);
    EXPECT_EQ(layout.ButtonAt(560, y), -1);
    EXPECT_EQ(layout.ButtonAt(100, layout.buttons.top - 1), -1) << "above the row";
    EXPECT_EQ(layout.ButtonRect(1).left, 185);
    EXPECT_EQ(layout.ButtonRect(1).right, 373);
}

TEST(MessageBoxLayout, DescriptionsFromPagesAreBounded) {
    vqMessageBoxDescription description;
    EXPECT_FALSE(vqMessageBoxDescription::Parse("not json", &description));
    EXPECT_FALSE(vqMessageBoxDescription::Parse("", &description));

    std::string buttons;
    for (int i = 0; i < 300; ++i)
        buttons += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"text":"b"})";
    description = parsed(R"({"btns":[)" + buttons + "]}");
    EXPECT_EQ(description.buttons.size(), vqMessageBoxDescription::kMaxButtons);

    description = parsed(R"({"msg":")" + std::string(100000, 'x') + R"(","title":")" +
                         std::string(2000, 'y') + R"(","icon":"x","btns":[1,"two",{"text":"三"}]})");
    EXPECT_EQ(description.message.size(), vqMessageBoxDescription::kMaxMessageBytes);
    EXPECT_EQ(description.title.size(), vqMessageBoxDescription::kMaxTitleBytes);
    ASSERT_EQ(description.buttons.size(), 1u) << "only objects are buttons";
    EXPECT_EQ(description.buttons[0].id, -1);
    EXPECT_EQ(description.buttons[0].text, "三");

    // A cut never splits a character.
    description = parsed(R"({"title":")" + std::string(511, 'a') + "中" + R"("})");
    EXPECT_EQ(description.title, std::string(511, 'a'));
}

}  // namespace
