/*
 * Checks how the full mark of an exam is found from its total or the highest scores, and how a
 * full mark is cut into four default bands. The second test passes its full marks in directly, so
 * the two steps are checked apart.
 */
#include "features/scores/vqScoreBands.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(ScoreBands, FullMarkIsRaisedToARoundValueAboveTheHighs) {
    using Scope = vqScoreBands::Scope;
    // A given total wins over the highs, with its fraction dropped: 110.9 gives 110. Without one
    // the highs decide: 120.5 still gives 120, and 720 gives 750 for a whole exam but 800 for a
    // subject. NaN with a negative high gives 0.
    struct Case {
        double total;
        double classHigh;
        double gradeHigh;
        Scope scope;
        int fullMark;
    } cases[] = {
        {100, 95, 98, Scope::WholeExam, 100},
        {0, 135, 0, Scope::WholeExam, 150},
        {0, 118, 120.5, Scope::Subject, 120},
        {0, 280, 0, Scope::Subject, 300},
        {0, 720, 0, Scope::WholeExam, 750},
        {0, 720, 0, Scope::Subject, 800},
        {0, 900, 0, Scope::WholeExam, 900},
        {0, 901, 0, Scope::WholeExam, 1000},
        {110, 95, 98, Scope::Subject, 110},
        {110.9, 0, 0, Scope::Subject, 110},
        {0, 1e30, 0, Scope::WholeExam, vqScoreBands::kMaxMark},
        {1e30, 2147483647.0, 0, Scope::Subject, vqScoreBands::kMaxMark},
        {std::numeric_limits<double>::quiet_NaN(), -5, 0, Scope::Subject, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqScoreBands::FullMark(c.total, c.classHigh, c.gradeHigh, c.scope), c.fullMark)
            << c.total << " " << c.classHigh << " " << c.gradeHigh;
}

TEST(ScoreBands, FourBandsUnderTheFullMark) {
    // The cuts are at 60, 75 and 85 percent with fractions dropped: for 150 they are 90, 112.5 and
    // 127.5, shown as 90, 112 and 127. Each band starts where the one before it stops.
    struct Case {
        int fullMark;
        const char* bands;
    } cases[] = {
        {100, "0-60 60-75 75-85 85-100"},
        {150, "0-90 90-112 112-127 127-150"},
        {110, "0-66 66-82 82-93 93-110"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<vqJson> settings = vqScoreBands::MakeDefault(9, c.fullMark);
        EXPECT_EQ(settings->getInt("id", 0), 9);
        std::string shown;
        for (vqJsonNode* band : *settings->getArray("sections")) {
            vqJson* section = band->value.object;
            shown += (shown.empty() ? "" : " ") + std::to_string(section->getInt("start", -1)) + "-" +
                     std::to_string(section->getInt("stop", -1));
        }
        EXPECT_EQ(shown, c.bands) << c.fullMark;
    }
}
