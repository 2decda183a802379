/*
 * Checks the live feature's text helpers: prices from hundredths, lesson times under a pinned
 * local clock, and account lists cut into names. Tables of inputs and exact results drive the
 * three tests, and the helpers write into strings or vectors that the caller hands over.
 */
#include "features/live/vqLiveFormats.h"

#include "testing/PinnedLocalTime.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int64_t Noon() {
    return vqtest::PinnedLocalTime::kTodayStart + 12 * 3600;
}

using LiveTexts = live_test::LiveFixture;

TEST_F(LiveTexts, PricesShowWholeUnitsOrOneDecimal) {
    // Five hundredths come out as "0.1", so the one decimal is rounded, not cut, while 300 loses
    // its decimal altogether.
    const std::pair<int, const char*> cases[] = {
        {250, "2.5"}, {300, "3"}, {0, "0"}, {5, "0.1"}, {-150, "-1.5"}};
    for (auto [hundredths, expected] : cases) {
        std::string text;
        vqLiveVideoV2::FormatLivePrice(&text, hundredths);
        EXPECT_EQ(expected, text) << hundredths;
    }
}

TEST_F(LiveTexts, TimeTextsNameTheDateOnceForOneDay) {
    vqtest::PinnedLocalTime pinned(Noon);
    // Five past nine on the pinned day; an hour more gives 10:05 on the same date.
    const int64_t start = vqtest::PinnedLocalTime::kTodayStart + 9 * 3600 + 5 * 60;
    struct Case {
        int64_t end;
        const char* time;
        const char* span;
    };
    const Case cases[] = {
        {start + 3600, "2023-03-28 09:05-10:05", "2023-03-28 09:05-10:05"},
        {start + 24 * 3600, "2023-03-28 09:05", "2023-03-28 09:05 to 09:05"},
    };
    for (const Case& c : cases) {
        std::string time;
        std::string span;
        vqLiveVideoV2::FormatLiveTime(&time, start, c.end);
        vqLiveVideoV2::FormatLiveTimeSpan(&span, start, c.end);
        EXPECT_EQ(c.time, time);
        EXPECT_EQ(c.span, span);
    }
}

TEST_F(LiveTexts, AccountListsAreCutAtTheSeparatorsInListOrder) {
    struct Case {
        std::string text;
        bool valid;
        std::vector<std::string> tokens;
    };
    // A false result can leave names behind: "teacher_li,,aide_wang" stops at the empty name after
    // storing the first, so callers must look at the result before the tokens. In
    // "teacher_li,aide_wang;host_zhao" the comma cuts first, and the rest, now without commas, is
    // cut at the semicolon.
    const Case cases[] = {
        {"", false, {}},
        {"teacher_li", true, {"teacher_li"}},
        {"13800138000", true, {"13800138000"}},
        {"teacher_li,aide_wang,13800138000", true, {"teacher_li", "aide_wang", "13800138000"}},
        {"teacher_li;aide_wang", true, {"teacher_li", "aide_wang"}},
        // Commas are tried first wherever they stand, so "teacher_li;aide_wang" is one token, no login name.
        {"teacher_li;aide_wang,host_zhao", false, {}},
        {"teacher_li,aide_wang;host_zhao", true, {"teacher_li", "aide_wang", "host_zhao"}},
        {"teacher_li,,aide_wang", false, {"teacher_li"}},
        {"1abcde", false, {}},
        {std::string(1 << 20, 'a'), false, {}},
    };
    for (const Case& c : cases) {
        // Shortened so that the case of a million letters does not flood the trace.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::vector<std::string> tokens;
        EXPECT_EQ(c.valid, vqLiveVideoV2::SplitAccountList(c.text, &tokens));
        EXPECT_EQ(c.tokens, tokens);
    }
}

}  // namespace
