/*
 * Checks how SplitSpeechText cuts a text at its bars into words and pauses, and the length from
 * which it refuses a text. Describe folds a whole split into one string, so a table row can
 * compare words, pauses and order at once.
 */
#include "platform/win/speech/vqSpeechSegments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Segments as text: words as they are, pauses as "<tenths>".
std::string Describe(const std::vector<vqSpeechSegment>& segments) {
    std::string out;
    for (const vqSpeechSegment& s : segments) {
        if (!out.empty())
            out += " ";
        // Whole tenths of a second: 100000 microseconds print as <1>, and the integer division
        // drops any remainder.
        out += s.pause ? "<" + std::to_string(s.pauseMicroseconds / 100000) + ">" : "[" + s.text + "]";
    }
    return out;
}

TEST(SpeechSegments, BarsSeparateTextsAndMakePauses) {
    struct Case {
        const char* text;
        const char* segments;
    };
    const Case cases[] = {
        {"good morning", "[good morning]"},
        {"one|two", "[one] [two]"},
        {"one||two", "[one] <1> [two]"},
        {"one|||two", "[one] <2> [two]"},
        {"|one", "[one]"},
        {" \t||one|two", "[one] [two]"},
        {"one|", "[one] <1>"},
        {"one||", "[one] <2>"},
        {"", ""},
        {"|||", ""},
    };
    for (const Case& c : cases) {
        std::vector<vqSpeechSegment> segments;
        ASSERT_TRUE(SplitSpeechText(c.text, &segments)) << c.text;
        EXPECT_EQ(c.segments, Describe(segments)) << c.text;
    }
}

TEST(SpeechSegments, ATextOf8191BytesIsSpokenAndOneOf8192IsRefused) {
    std::vector<vqSpeechSegment> segments;
    EXPECT_TRUE(SplitSpeechText(std::string(8191, 'a'), &segments));
    ASSERT_EQ(1u, segments.size());
    EXPECT_EQ(8191u, segments[0].text.size());
    // The vector still holds the segment of the call before, so finding it empty afterwards shows
    // that a refusal clears the output.
    EXPECT_FALSE(SplitSpeechText(std::string(8192, 'a'), &segments));
    EXPECT_TRUE(segments.empty());
}

}  // namespace
