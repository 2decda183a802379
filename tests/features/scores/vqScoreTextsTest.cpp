/*
 * Checks how vqScoreQueryHelper turns scores, score pairs and exam kinds into display text and
 * colours, and how its label helpers write such text into controls found by name. The fallback
 * words come from a small text table that the fixture installs, so "absent", "n/a" and "other" in
 * the expectations are that table's entries. Three tests call the formatting functions directly;
 * the last builds a panel and reads back what was written.
 */
#include "features/scores/vqScoreQueryHelper.h"

#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

// The text tables are set through a free function and not held here, so each test installs them
// first and clears them afterwards; otherwise one test's words would stay in force for the next.
class ScoreTexts : public ::testing::Test {
protected:
    void SetUp() override {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings": {"scorequery_lost_test": "absent", "scorequery_no_statics": "n/a",
                          "scorequery_exam_other": "other", "scorequery_exam_final": "final",
                          "scorequery_exam_quiz": "quiz"}})");
        vqSetTextTables(std::move(tables));
    }
    void TearDown() override { vqSetTextTables(nullptr); }

    // The labels are engine objects: the harness's frames let them go while the services are there.
    vqtest::EngineHarness harness;
};

}  // namespace

TEST_F(ScoreTexts, ScoresFollowTheScoreRule) {
    // At most one decimal is shown, and a fraction below a tenth is dropped, not rounded: 85.06
    // gives 85 where rounding would give 85.1. -999.99 loses its whole fraction. The two values
    // from 2147483647 up, the largest 32-bit int, keep their ".0", and NaN and infinity become a
    // dash.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {60.0, "60"},
        {59.5, "59.5"},
        {59.04, "59"},
        {85.1, "85.1"},
        {85.06, "85"},
        {-999.99, "-999"},
        {0, "0"},
        {1e30, "1000000000000000019884624838656.0"},
        {2147483647.0, "2147483647.0"},
        {std::numeric_limits<double>::quiet_NaN(), "-"},
        {std::numeric_limits<double>::infinity(), "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqScoreQueryHelper::scoreText(c.value), c.text) << c.value;
    // -1000 gives the text for a lost test, while -999.99, just above it, is still formatted as a
    // number.
    EXPECT_EQ(vqScoreQueryHelper::formatScore(-1000), "absent");
    EXPECT_EQ(vqScoreQueryHelper::formatScore(-999.99), "-999");
    EXPECT_EQ(vqScoreQueryHelper::formatScore(92.5), "92.5");
}

TEST_F(ScoreTexts, PairsAreWholeOnlyTogether) {
    // Both halves share one format: 92.5 needs a decimal, so 78 becomes 78.0, while 78.04 counts
    // as whole beside 92. A missing half takes no part in that choice, and two missing halves give
    // a single "n/a".
    struct Case {
        int flags;
        double a;
        double b;
        const char* text;
    } cases[] = {
        {0, 78, 92.5, "78.0/92.5"},
        {0, 78, 92, "78/92"},
        {0, 78.04, 92, "78/92"},
        {vqScoreQueryHelper::kMissingA, 0, 88, "n/a/88"},
        {vqScoreQueryHelper::kMissingA, 0, 88.5, "n/a/88.5"},
        {vqScoreQueryHelper::kMissingB, 71, 0, "71/n/a"},
        {vqScoreQueryHelper::kMissingB, 71.5, 0, "71.5/n/a"},
        {vqScoreQueryHelper::kMissingA | vqScoreQueryHelper::kMissingB, 1, 2, "n/a"},
        // Bits the flag word carries for other purposes change nothing.
        {0x1 | 0x100, 78, 92, "78/92"},
    };
    for (const Case& c : cases) {
        if (c.flags == 0) {
            EXPECT_EQ(vqScoreQueryHelper::pairText(c.a, c.b), c.text) << c.a << "/" << c.b;
        }
        EXPECT_EQ(vqScoreQueryHelper::pairTextFlags(c.flags, c.a, c.b), c.text) << c.flags;
    }
}

TEST_F(ScoreTexts, ExamKindsHaveTheirNamesAndColours) {
    EXPECT_EQ(vqScoreQueryHelper::examKindName(1), "final");
    EXPECT_EQ(vqScoreQueryHelper::examKindName(7), "quiz");
    // Kinds 1 to 7 have a colour of their own; 0, 8, 9 and -1 share one fallback colour.
    struct Case {
        int kind;
        cocos2d::ccColor3B colour;
    } cases[] = {{1, {247, 124, 123}}, {2, {115, 182, 226}}, {3, {210, 184, 148}}, {4, {133, 138, 195}},
                 {5, {248, 141, 185}}, {6, {252, 205, 98}},  {7, {90, 201, 148}},   {0, {179, 202, 210}},
                 {8, {179, 202, 210}}, {9, {179, 202, 210}}, {-1, {179, 202, 210}}};
    for (const Case& c : cases)
        EXPECT_TRUE(vqScoreQueryHelper::examKindColour(c.kind) == c.colour) << c.kind;
    for (int kind : {0, 8, 9, -3})
        EXPECT_EQ(vqScoreQueryHelper::examKindName(kind), "other") << kind;
}

// The label helpers write into the named text control and leave everything else alone.
TEST_F(ScoreTexts, LabelHelpersWriteOnlyIntoNamedTexts) {
    CLCLayout* panel = CLCLayout::create();
    // setRankRatioLabel takes no control name, so this label must carry the exact name it looks
    // for.
    CLCText* ratio = CLCText::create();
    ratio->name = "Label_50_0_4_5";
    panel->addChild(ratio);
    CLCText* count = CLCText::create();
    count->name = "count";
    panel->addChild(count);
    CLCLayout* other = CLCLayout::create();
    other->name = "not_a_text";
    panel->addChild(other);
    const cocos2d::ccColor3B red = {200, 0, 0};
    struct Case {
        std::function<void()> write;
        CLCText* label;
        const char* text;
    } cases[] = {
        {[&] { vqScoreQueryHelper::setRankRatioLabel(panel, 3, 40, red); }, ratio, "3/40"},
        {[&] { vqScoreQueryHelper::setRankRatioLabel(panel, 3, 0, red); }, ratio, "absent"},
        {[&] { vqScoreQueryHelper::setLabelCount(panel, "count", 12, red); }, count, "12"},
        {[&] { vqScoreQueryHelper::setLabelCount(panel, "count", 0, red); }, count, "absent"},
        {[&] { vqScoreQueryHelper::setLabelStat(panel, true, "count", 5, red); }, count, "n/a"},
        {[&] { vqScoreQueryHelper::setLabelStat(panel, false, "count", 5.25, red); }, count, "5.2"},
        {[&] { vqScoreQueryHelper::setLabelPairFlags(panel, vqScoreQueryHelper::kMissingB, "count", 7, 1, red); },
         count, "7/n/a"},
    };
    for (const Case& c : cases) {
        // Resetting the text keeps one row's result from passing for the next row's.
        c.label->SetText("before");
        c.write();
        EXPECT_EQ(c.label->GetDisplayText(), c.text);
        EXPECT_TRUE(c.label->textColor == red);
    }
    // An unknown name, a control that is no text, an empty name and a null panel must leave the
    // count label as it was.
    count->SetText("kept");
    vqScoreQueryHelper::setLabelText(panel, "missing", "x", red);
    vqScoreQueryHelper::setLabelText(panel, "not_a_text", "x", red);
    vqScoreQueryHelper::setLabelText(panel, "", "x", red);
    vqScoreQueryHelper::setLabelText(nullptr, "count", "x", red);
    EXPECT_EQ(count->GetDisplayText(), "kept");
    harness.step();
}
