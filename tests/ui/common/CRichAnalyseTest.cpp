/*
 * Parses rich text markup into a list of segments and checks their fields, the counts and the
 * plain text. The size in a tag tells how many characters after it belong to the segment, so "hi"
 * and "QUJD" are cut out by length. Tags that are not text add nothing to the plain text.
 */
#include "ui/common/CRichAnalyse.h"

#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(RichAnalyse, ListsSegmentsInOrderWithCountsAndThePlainText) {
    vqtest::EngineHarness harness;
    CRichAnalyse* analyse = CRichAnalyse::create();
    // The upper case TEXT counts as text too, which makes two text segments and two others.
    ASSERT_TRUE(analyse->Parse(R"(<type="text",size=2>hi<type="image",size=4,width=2,height=2>QUJD)"
                               R"(<type="TEXT",size=1>!<type="dlvoice",duration=1234,name="v.mp3",dir=2>)"));
    ASSERT_EQ(analyse->segments->count(), 4u);
    EXPECT_EQ(analyse->textCount, 2);
    EXPECT_EQ(analyse->otherCount, 2);
    EXPECT_EQ(analyse->GetPlainText(), "hi!");
    auto* voice = static_cast<CRichSegmentInfo*>(analyse->segments->objectAtIndex(3));
    EXPECT_EQ(voice->type, "dlvoice");
    EXPECT_EQ(voice->name, "v.mp3");
    // The name has a field of its own, so just duration and dir are left as parameters.
    ASSERT_EQ(voice->params->count(), 2u);
    auto* duration = static_cast<CRichSegmentParamInfo*>(voice->params->objectAtIndex(0));
    EXPECT_EQ(duration->key, "duration");
    EXPECT_EQ(duration->intValue, 1234);
    auto* image = static_cast<CRichSegmentInfo*>(analyse->segments->objectAtIndex(1));
    EXPECT_EQ(image->size, 4);
    EXPECT_EQ(image->payload, "QUJD");

    // Parsing again appends to the same lists. Empty and null input succeed and add nothing, so
    // the fifth segment is the question mark.
    EXPECT_TRUE(analyse->Parse(R"(<type="text",size=1>?)"));
    EXPECT_EQ(analyse->textCount, 3) << "counts keep growing over parses";
    EXPECT_TRUE(analyse->Parse(""));
    EXPECT_TRUE(analyse->Parse(nullptr));
    EXPECT_EQ(analyse->segments->count(), 5u);
}

// Stored texts come both as markup (what the editors write) and as plain text (older records).
TEST(RichAnalyse, PlainTextOfAStoredTextReadsMarkupAndKeepsPlainText) {
    vqtest::EngineHarness harness;
    // A lone "<" does not make a text markup: "2 < 3 holds" comes back whole.
    const struct {
        std::string stored;
        std::string plain;
    } cases[] = {
        {"", ""},
        {"Bring a ruler.", "Bring a ruler."},
        {"2 < 3 holds", "2 < 3 holds"},
        {R"(<type="text",size=21,fontsize=42.00>For the maths lesson.)", "For the maths lesson."},
        {R"(<type="text",size=3>See<type="dlimage",width=9,height=9,name="a.png"><type="text",size=1>!)",
         "See!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRichAnalyse::PlainTextOf(c.stored), c.plain) << c.stored;
}

}  // namespace
