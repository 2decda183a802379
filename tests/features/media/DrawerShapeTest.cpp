/*
 * Checks the geometry and text rules of drawn shapes without a window or a font. Shapes are built
 * directly from a kind, a size and points, then asked whether they are too small, for their arrow
 * head, for a default text box or for the effect of typing. Wrapping is tested with a made-up text
 * measure, so each row and extent can be worked out by hand.
 */
#include "features/media/tools/DrawerShape.h"
#include "features/media/tools/vqWrappedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Point = DrawerShape::Point;

DrawerShape Shape(int kind, int size, std::vector<Point> points) {
    DrawerShape shape;
    shape.kind = kind;
    shape.size = size;
    shape.points = std::move(points);
    return shape;
}

TEST(DrawerShape, TooSmallDependsOnPenWidthAndPointCount) {
    // Eleven points run from x = 0 out to 50 and back to 0. First and last point coincide, so only
    // the number of points can save this shape from counting as too small.
    std::vector<Point> loop;
    for (int i = 0; i < 11; ++i)
        loop.push_back({i < 6 ? i * 10 : (10 - i) * 10, 0});
    // Reaching the limit exactly is enough: 4 pixels pass with size 2, and 20 pass with size 10.
    struct Case {
        DrawerShape shape;
        bool tooSmall;
    } cases[] = {
        {Shape(100, 2, {{0, 0}}), true},
        {Shape(100, 2, {{0, 0}, {3, 0}}), true},  // below 2 x 2
        {Shape(100, 2, {{0, 0}, {4, 0}}), false},
        {Shape(100, 10, {{0, 0}, {19, 0}}), true},  // below min(20, 20)
        {Shape(100, 10, {{0, 0}, {20, 0}}), false},
        {Shape(103, 2, loop), false},  // more than ten points ending where they began
        {Shape(103, 2, std::vector<Point>(10, Point{5, 5})), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shape.IsTooSmall(), c.tooSmall) << c.shape.size << " " << c.shape.points.size();
    }
}

TEST(DrawerShape, ArrowHeadsOfThinPensAreAsLargeAsFivePixelOnes) {
    const DrawerShape thin = Shape(102, 2, {{0, 0}, {100, 0}});
    const DrawerShape five = Shape(102, 5, {{0, 0}, {100, 0}});
    EXPECT_EQ(thin.ArrowHead(), five.ArrowHead());
    // The tip comes first, then two corners lying twice the size back and one size to each side:
    // for size 5 that is 100 - 10 = 90 and -5 or 5. Size 10 doubles both, and size 2 is treated as
    // 5.
    EXPECT_EQ(five.ArrowHead(), (std::vector<Point>{{100, 0}, {90, -5}, {90, 5}}));
    EXPECT_EQ(Shape(102, 10, {{0, 0}, {100, 0}}).ArrowHead(),
              (std::vector<Point>{{100, 0}, {80, -10}, {80, 10}}));
    EXPECT_EQ(Shape(102, 5, {{7, 7}, {7, 7}}).ArrowHead().size(), 3u) << "no division by a zero length";
}

TEST(DrawerShape, DefaultTextBoxStaysFivePixelsInsideThePanel) {
    DrawerShape box = Shape(104, 14, {{50, 40}, {50, 40}});
    box.MakeDefaultTextBox(400, 300);
    // The default box is 100 x 30, so (50, 40) leads to (150, 70). From (380, 290) it would reach
    // (480, 320) and is cut to (395, 295), which leaves just 15 x 5.
    EXPECT_EQ(box.points, (std::vector<Point>{{50, 40}, {150, 70}}));
    EXPECT_TRUE(box.autoSize);
    DrawerShape corner = Shape(104, 14, {{380, 290}, {380, 290}});
    corner.MakeDefaultTextBox(400, 300);
    EXPECT_EQ(corner.points.back(), (Point{395, 295}));
    EXPECT_TRUE(corner.IsTooSmall()) << "a box in the corner cannot grow and is dropped";
}

TEST(DrawerShape, TypingKeepsWholeCharacters) {
    DrawerShape box = Shape(104, 14, {});
    box.Backspace();
    EXPECT_EQ(box.text, "") << "backspace on an empty text does nothing";
    box.AppendText("a\xF0\x9F\x98\x80");  // outside the basic plane: stored whole
    box.AppendText("b");
    // The literal is split because a b directly after \x80 would be read as another hex digit.
    EXPECT_EQ(box.text,
              "a\xF0\x9F\x98\x80"
              "b");
    box.Backspace();
    // The first backspace took the b; this one takes all four bytes of the emoji.
    box.Backspace();
    EXPECT_EQ(box.text, "a");
    box.AppendText("\n\x01\xFF\xC3");  // a line break stays; control bytes and broken UTF-8 do not
    EXPECT_EQ(box.text, "a\n");
    box.AppendText(std::string(1 << 20, 'x'));
    // The 2 bytes are the "a\n" already there: the limit applies to one insertion, not to the
    // whole text.
    EXPECT_EQ(box.text.size(), 2 + DrawerShape::kMaxInsert) << "a huge paste is cut";
}

TEST(DrawerShape, SettingsOutOfRangeReadAsTheFirst) {
    EXPECT_EQ(vqDrawerPenWidth(1), 5);
    EXPECT_EQ(vqDrawerPenWidth(2), 10);
    EXPECT_EQ(vqDrawerPenWidth(7), 2);
    EXPECT_EQ(vqDrawerColour(5), 0x000000u);
    EXPECT_EQ(vqDrawerColour(-1), 0xFE6553u);
}

// Ten pixels a character, twenty a row.
vqTextSize FixedMetrics(const std::string& text) {
    int characters = 0;
    for (char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return {characters * 10, 20};
}

// An empty line becomes a row holding one space, and so does an empty text. The extent starts at
// the box corner (10, 100), its right side follows the last row and its bottom the number of rows.
// For "abcdefghijkl" the last row "kl" gives 10 + 20 = 30, and three rows give 100 + 60 = 160.
TEST(WrappedText, LinesBreakAtTheBoxAndAtLineBreaks) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> rows;
        int right, bottom;
    } cases[] = {
        {"hello", 100, {"hello"}, 60, 120},
        {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}, 30, 160},
        {"ab\n\ncd", 100, {"ab", " ", "cd"}, 30, 160},
        {"abc", 10, {"abc"}, 40, 120},  // fewer than four characters stay whole
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97\xE5\x91\xA2\xE5\x95\x8A",
         30,  // CJK, cut by characters
         {"\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", "\xE5\x91\xA2\xE5\x95\x8A"},
         30,
         140},
        {"", 100, {" "}, 20, 120},
    };
    for (const Case& c : cases) {
        const vqWrappedText wrapped = vqWrapText({10, 100, 10 + c.width, 400}, c.text, FixedMetrics);
        std::vector<std::string> rows;
        for (const vqWrappedRow& row : wrapped.rows)
            rows.push_back(row.text);
        EXPECT_EQ(rows, c.rows) << c.text;
        EXPECT_EQ(wrapped.extent, (os::ScreenRect{10, 100, c.right, c.bottom})) << c.text;
    }
}

}  // namespace
