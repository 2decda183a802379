/*
 * Exercises the string helpers with tables of inputs and expected outputs: entity and tag removal,
 * searches, integer lists, record times and local dates. Most cases stand alone, but the date test
 * changes the process's time zone and clock source and has to put both back.
 */
#include "runtime/vqStringFunctions.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "tests/runtime/InstalledTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Decoded output is not scanned again: &amp;lt; becomes &lt; and stays so. Unknown or unfinished
// entities are copied unchanged.
TEST(StringFunctions, EntitiesAreDecodedInOnePass) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"&lt;b&gt; &amp; &#039;x&#039; &quot;q&quot;&nbsp;", "<b> & 'x' \"q\" "},
        {"&amp;lt;", "&lt;"},
        {"a & b &unknown; &am", "a & b &unknown; &am"},
        {"&", "&"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeHtmlEntities(c.in), c.out) << c.in;
}

TEST(StringFunctions, TagsAreStrippedUpToAnUnclosedOne) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<p>one</p> <b>two</b>", "one two"},
        {"a<b", "a<b"},
        {"x<i>y</i>z<unclosed more", "xyz<unclosed more"},
        {"a>b", "a>b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripTags(c.in), c.out) << c.in;
    EXPECT_EQ(StripTags(nullptr), "");
}

TEST(StringFunctions, SearchesAndIntegerLists) {
    const char* text = "A-A-B";
    // The match at offset 0 fails on its third character, so the search must start again inside
    // the text it has already compared to find offset 2.
    EXPECT_EQ(FindNoCase(text, "a-b"), text + 2);
    EXPECT_EQ(FindNoCase("abc", "x"), nullptr);
    // Bytes beyond ASCII compare as they are.
    const char* chinese = "中文Abc";
    // The two Chinese characters take three bytes each in UTF-8, which puts the match at byte 6.
    EXPECT_EQ(FindNoCase(chinese, "aBC"), chinese + 6);

    EXPECT_STREQ(SkipUrlScheme("https://a.b/c://d"), "a.b/c://d");
    EXPECT_STREQ(SkipUrlScheme("a.b/c"), "a.b/c");

    EXPECT_EQ(JoinIntList({1, -2, 3}), "1,-2,3");
    EXPECT_EQ(JoinIntList({}), "");
    std::vector<int> list = {4, 5};
    // Source and target are the same list here, so clearing the target before copying would lose
    // the values.
    CopyIntList(list, list);
    EXPECT_EQ(list, (std::vector<int>{4, 5}));
    std::vector<int> copy = {9};
    CopyIntList(copy, list);
    EXPECT_EQ(copy, list);
    EXPECT_TRUE(ContainsInt(list, 5));
    EXPECT_FALSE(ContainsInt(list, 6));
    EXPECT_TRUE(IsGreaterInt(2, 1));
    EXPECT_FALSE(IsGreaterInt(1, 1));

    std::string name = "a&b*c?d|e/../f:g";
    RemoveFileNameChars(name);
    EXPECT_EQ(name, "abcde/../f:g");
}

// The text form holds milliseconds, so 1700000000000 gives 1700000000 seconds. It must begin with
// /Date( and its digits must fit; otherwise the result is 0, the same as for an absent field.
TEST(StringFunctions, InTimeFromNumbersAndDateTexts) {
    const struct {
        const char* json;
        int64_t seconds;
    } cases[] = {
        {R"({"in_time": 1700000001})", 1700000001},
        {R"({"in_time": "/Date(1700000000000)/"})", 1700000000},
        {R"({"in_time": "x/Date(1700000000000)/"})", 0},
        {R"({"in_time": "/Date()/"})", 0},
        {R"({"in_time": "/Date(99999999999999999999999)/"})", 0},
        {R"({"in_time": "/Da"})", 0},
        {R"({"other": 5})", 0},
        {R"({"in_time": 0})", 0},
    };
    for (const auto& c : cases) {
        vqJson record;
        ASSERT_TRUE(record.parse(c.json)) << c.json;
        EXPECT_EQ(GetInTime(&record), c.seconds) << c.json;
    }
    EXPECT_EQ(GetInTime(nullptr), 0);
}

int64_t PinnedNow() {
    return 1700000000;  // 2023-11-15 06:13:20 in Shanghai
}

TEST(StringFunctions, DatesInTheLocalZone) {
    const char* zone = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::optional<std::string> saved = zone ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    vq_set_now_source(PinnedNow);
    {
        runtime_test::InstalledTables tables(
            R"({"RscStrings": {}, "MsgStrings": {"msg_export_onlydate_string": "%d/%d/%d"}})");
        const int64_t newYearsEve = 1704038400 - 1;  // 2023-12-31 23:59:59 in Shanghai, 15:59:59 UTC
        EXPECT_EQ(FormatDate(&newYearsEve), "2023/12/31");
        // One second later the Shanghai date changes, while in UTC it is still 16:00 on 31
        // December. A formatter using UTC would fail here.
        const int64_t newYear = 1704038400;
        EXPECT_EQ(FormatDate(&newYear), "2024/1/1");
        // A null time means now, which the pinned clock makes predictable.
        EXPECT_EQ(FormatDate(nullptr), "2023/11/15");
    }
    vq_set_now_source(nullptr);
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
