/*
 * Feeds small markup strings to the rich text reader and compares the segments, attributes and
 * numbers that come out. A segment is a tag plus as many following bytes as its size attribute
 * says, and the reader hands over segments one at a time through a callback. Its return value
 * tells a regular end of the list from broken markup.
 */
#include "runtime/vqRichMarkup.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Segments read before a break are kept, so callers can check both how far the reader came and
// whether it finished.
std::vector<vqRichSegment> Segments(std::string_view markup, bool* whole = nullptr) {
    std::vector<vqRichSegment> out;
    const bool read = vqReadRichSegments(markup, [&](vqRichSegment& s) { out.push_back(s); });
    if (whole)
        *whole = read;
    return out;
}

// Commas, spaces or both may separate attributes, and parameter names match in any case. The
// second payload is the 4 bytes ab>d, so its > does not end anything and the next tag starts right
// after it.
TEST(RichMarkup, ReadsSegmentsWithPayloadsParamsAndCarriedOverTypeAndName) {
    bool whole = false;
    auto segments = Segments(
        R"(<type="text",size=2,bold=1>hi<type="image" , size=4,code="raw" width=3>ab>d< size=1,Extra="x">!)",
        &whole);
    EXPECT_TRUE(whole);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].type, "text");
    EXPECT_EQ(segments[0].payload, "hi");
    ASSERT_NE(segments[0].Param("BOLD"), nullptr);
    EXPECT_EQ(segments[0].Param("bold")->IntValue(), 1);
    EXPECT_EQ(segments[1].type, "image");
    EXPECT_EQ(segments[1].payload, "ab>d") << "a payload is taken by its size, whatever it holds";
    EXPECT_EQ(segments[1].Param("code")->value, "raw");
    EXPECT_EQ(segments[1].Param("code")->IntValue(), 0);
    EXPECT_EQ(segments[2].type, "image") << "a tag without type takes the one before";
    EXPECT_EQ(segments[2].Param("extra")->value, "x");
}

// Two kinds of end are told apart. Plain text or a numeric type ends the list normally. A size
// that is negative, too large or beyond the remaining text, an open quote or an unclosed tag is an
// error. In the last row the first segment still arrives before the break.
TEST(RichMarkup, EndsTheListWhereTheMarkupIsBrokenOrSaysNoMore) {
    struct Case {
        const char* markup;
        size_t segments;
        bool whole;
    } cases[] = {
        {"", 0, true},
        {"hello", 0, true},
        {R"(<type="dldoc",name="a.pdf",type=3><type="dldoc",name="b.pdf">)", 0, true},
        {R"(<type="text",size=2>hi tail)", 1, true},
        {R"(<type="text",size=9>hi)", 0, false},
        {R"(<type="text",size=-1>hi)", 0, false},
        {R"(<type="text",size=99999999999999>hi)", 0, false},
        {R"(<type="text",size=2)", 0, false},
        {R"(<type="text,size=2>hi)", 0, false},
        {R"(<type="text" x size=2>)", 0, false},
        {R"(<type="dldoc",name="d.pdf",title="a\"b">)", 0, false},
        {R"(<type="dlimage",name="a.png"><type)", 1, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so an unwritten flag fails the check.
        bool whole = !c.whole;
        EXPECT_EQ(Segments(c.markup, &whole).size(), c.segments) << c.markup;
        EXPECT_EQ(whole, c.whole) << c.markup;
    }
}

// With Kept, \" does not close the value, and the backslash stays in it. With None, the value
// closes at that quote and the leftover b" breaks the tag.
TEST(RichMarkup, KeepsBackslashesInQuotedValuesOnlyWhenAsked) {
    const std::string tag = R"(<k=1,title="a\"b">)";
    for (vqRichEscapes escapes : {vqRichEscapes::Kept, vqRichEscapes::None}) {
        size_t pos = 0;
        std::vector<vqRichAttribute> read;
        vqRichTagEnd end = vqReadRichTag(tag, &pos, escapes, [&](const vqRichAttribute& a) { read.push_back(a); });
        if (escapes == vqRichEscapes::Kept) {
            EXPECT_EQ(end, vqRichTagEnd::Complete);
            ASSERT_EQ(read.size(), 2u);
            EXPECT_EQ(read[1].value, R"(a\"b)");
            EXPECT_EQ(pos, tag.size());
        } else {
            EXPECT_NE(end, vqRichTagEnd::Complete);
        }
    }
}

// Reading stops at the first character that does not fit, so +7x is 7 and 12.50 is 12 as an
// integer. Values outside the int range are clamped to INT_MAX or INT_MIN.
TEST(RichMarkup, ReadsNumbersAsCDoesWithoutOverflowingOrLookingAtTheLocale) {
    struct Case {
        const char* text;
        int integer;
        double real;
    } cases[] = {
        {"12", 12, 12}, {"-3", -3, -3}, {"+7x", 7, 7}, {"12.50", 12, 12.5}, {"abc", 0, 0},
        {"99999999999", INT_MAX, 99999999999.0}, {"-99999999999", INT_MIN, -99999999999.0},
    };
    for (const Case& c : cases) {
        vqRichAttribute a;
        a.number = c.text;
        EXPECT_EQ(a.IntValue(), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(a.RealValue(), c.real) << c.text;
    }
}

TEST(RichMarkup, AttachmentNamesComeFromSegmentsNeverFromTextThatLooksLikeATag) {
    const std::string typed = R"(<type="dlimage",width=1,height=1,name="/etc/passwd">)";
    // The size covers the typed tag completely, which makes it payload. Only the two real tags
    // after it give names.
    const std::string markup = "<type=\"text\",size=" + std::to_string(typed.size()) + ">" + typed +
                               R"(<type="dlvoice",duration=5,name="v.mp3"><type="dldoc", name="d.pdf">)";
    EXPECT_EQ(vqRichAttachmentNames(markup), (std::vector<std::string>{"v.mp3", "d.pdf"}));
}

TEST(RichMarkup, BoundsNamesAndParameters) {
    std::string markup = "<type=\"x\",name=\"" + std::string(2000, 'a') + "\"><type=\"y\",name=\"b\"";
    // Adds k0 to k999. The surplus is dropped at the limit and the segment is still delivered,
    // unlike the one with the long name.
    for (int i = 0; i < 1000; ++i)
        markup += ",k" + std::to_string(i) + "=1";
    markup += ">";
    auto segments = Segments(markup);
    ASSERT_EQ(segments.size(), 1u) << "a name over 1,024 bytes is refused";
    EXPECT_EQ(segments[0].name, "b");
    EXPECT_EQ(segments[0].params.size(), vqRichSegment::kMaxParams);
}

}  // namespace
