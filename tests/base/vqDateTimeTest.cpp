/*
 * Checks the date formatting, range and parsing functions against a fixed moment in a fixed time
 * zone. The fixtures replace process-wide state, namely the TZ variable, the source of "now" and,
 * for the numeric language, the date words, and put it back after each test. Expected values are
 * therefore plain constants, mostly written as offsets from local midnight. The last test runs
 * without a fixture and compares the pinned clock with the real one.
 */
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqDateWords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// 2023-03-28 10:20:30 in Asia/Shanghai, a Tuesday.
constexpr int64_t kNow = 1679970030;
// Local midnight of the same day: kNow less 10 h 20 min 30 s, which is 37230 seconds.
constexpr int64_t kTodayStart = 1679932800;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

int64_t pinnedNow() {
    return kNow;
}

// Pins the local time zone to the servers' zone and "now" to kNow.
class LocalDates : public ::testing::Test {
protected:
    // The zone has to be in place before any formatting, since the expected texts are local times.
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied into a string because the setenv below may invalidate the pointer from getenv;
        // the optional keeps an unset TZ apart from an empty one.
        savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "Asia/Shanghai", 1);
        // Makes the C library take up the changed TZ.
        tzset();
        vq_set_now_source(pinnedNow);
    }
    void TearDown() override {
        // A null source returns "now" to the wall clock, so later tests in the process don't see
        // the pinned time.
        vq_set_now_source(nullptr);
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> savedZone_;
};

std::string dayLabel(int64_t time) {
    // Filled beforehand, so a call that writes nothing shows up as a wrong label.
    char buf[kVqDateTextSize] = "unchanged";
    vq_format_day_label(buf, &time);
    return buf;
}

// The label names only what differs from now: a word for the last three days, then the day within
// this month, month and day within this year, and the year as well for any other year, later ones
// included.
TEST_F(LocalDates, DayLabels) {
    const struct {
        int64_t time;
        const char* label;
    } cases[] = {
        {kNow - 30, "今天"},
        {kTodayStart - kHour, "昨天"},                 // 23:00 yesterday
        {kTodayStart - 2 * kDay, "前天"},              // 03-26 00:00
        {kTodayStart - 3 * kDay + 8 * kHour, "25日"},  // three days ago, same month
        {1675987200, "2月 10日"},                      // 2023-02-10
        {1672444800, "2022年 12月 31日"},
        {1704412800, "2024年 1月 5日"},  // later than now
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayLabel(c.time), c.label) << c.time;
    }
}

// A time of today shows its clock even when appendTime is false. Yesterday and the day before show
// a word, with the clock added on request, and dates further off in either direction get a
// two-digit year. Without twentyFourHour a period word precedes a 12-hour clock, so 13:05 becomes
// 下午01:05, while half past midnight stays 00:30.
TEST_F(LocalDates, RelativeTimes) {
    const struct {
        int64_t time;
        bool appendTime;
        bool twentyFourHour;
        const char* text;
    } cases[] = {
        {kTodayStart + 9 * kHour + 5 * 60, false, false, "上午09:05"},
        {kTodayStart + 9 * kHour + 5 * 60, true, true, "09:05"},
        {kTodayStart + 30 * 60, true, false, "凌晨00:30"},
        {kTodayStart - 11 * kHour + 5 * 60, true, false, "昨天 下午01:05"},
        {kTodayStart - 11 * kHour + 5 * 60, true, true, "昨天 13:05"},
        {kTodayStart - 11 * kHour + 5 * 60, false, false, "昨天"},
        {kTodayStart - 2 * kDay + 1, true, false, "前天 凌晨00:00"},
        {kTodayStart - 3 * kDay + 8 * kHour, false, false, "23-3-25"},
        {kTodayStart + 2 * kDay + 8 * kHour, true, true, "23-3-30 08:00"},
    };
    for (const auto& c : cases) {
        char buf[kVqDateTextSize] = "x";
        vq_format_relative_time(buf, &c.time, c.appendTime, c.twentyFourHour);
        EXPECT_STREQ(buf, c.text) << c.time;
    }
    // A null time gives an empty text here, whereas vq_format_date_time below takes null as now.
    char buf[kVqDateTextSize] = "x";
    vq_format_relative_time(buf, nullptr, true, true);
    EXPECT_STREQ(buf, "");
}

TEST_F(LocalDates, ClockAndDateTexts) {
    char buf[kVqDateTextSize];
    vq_format_date_time(buf, nullptr, true);
    EXPECT_STREQ(buf, "2023-03-28 10:20:30");
    const int64_t newYear = 1672444800;
    vq_format_date_time(buf, &newYear, false);
    EXPECT_STREQ(buf, "2022-12-31");

    // The parts are bits that add up: 7 is year, month and day, 8 the weekday, 0x70 the clock with
    // seconds, and 0x400 switches to dashes. So 0x43F = 0x400 + 0x30 + 8 + 7 gives the dashed
    // date, the weekday in brackets and the clock without seconds.
    const struct {
        int parts;
        const char* text;
    } dates[] = {{7, "2023年3月28日"},
                 {0x407, "2023-3-28"},
                 {0x43F, "2023-3-28(星期二) 10:20"},
                 {0x70, "10:20:30"},
                 {8, "星期二"}};
    for (const auto& d : dates) {
        vq_format_date(buf, kNow, d.parts);
        EXPECT_STREQ(buf, d.text) << d.parts;
    }

    // The short form drops what matches now: today leaves the clock alone, this year adds month
    // and day, another year adds its last two digits. The period form shows no date at all.
    const struct {
        int64_t time;
        const char* shortText;
        const char* periodText;
    } clocks[] = {
        {kNow, "10:20", "上午10:20"},
        {kTodayStart - 3 * kDay + 12 * kHour + 30 * 60, "3-25 12:30", "中午12:30"},
        {1672444800 + 11 * kHour, "22-12-31 19:00", "晚上07:00"},
    };
    for (const auto& c : clocks) {
        vq_format_short_date_time(buf, &c.time);
        EXPECT_STREQ(buf, c.shortText);
        vq_format_period_time(buf, &c.time);
        EXPECT_STREQ(buf, c.periodText);
    }
}

// Only the largest whole unit is shown, rounded down: 90 seconds give one minute and 25 hours one
// day. A moment already past counts in negative seconds.
TEST_F(LocalDates, TimeLeft) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{59, "59秒"},        {-5, "-5秒"},       {90, "1分"},        {2 * kHour, "2小时"},
                 {25 * kHour, "1天"}, {45 * kDay, "1月"}, {400 * kDay, "1年"}};
    for (const auto& c : cases) {
        char buf[kVqDateTextSize];
        vq_format_time_left(buf, kNow + c.seconds);
        EXPECT_STREQ(buf, c.text) << c.seconds;
    }
}

// The words of a language that writes dates as numbers and the clock in 24 hours.
class NumericDates : public LocalDates {
protected:
    void SetUp() override {
        LocalDates::SetUp();
        vqDateWords words;
        // With these words empty the numbers are joined by dashes, so parts 7 gives 2023-3-28 even
        // without the 0x400 bit.
        words.year = words.month = words.day = "";
        words.today = "Today";
        words.yesterday = "Yesterday";
        words.dayBeforeYesterday = "2 days ago";
        words.periods = {"", "", "", "", ""};
        words.weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        words.units = {" s", " min", " h", " d", " mo", " y"};
        vq_set_date_words(words);
    }
    void TearDown() override {
        // The words are shared by the whole process; default-constructed ones bring back the
        // Chinese texts that the LocalDates tests expect.
        vq_set_date_words(vqDateWords());
        LocalDates::TearDown();
    }
};

TEST_F(NumericDates, EveryFormatWritesTheLanguagesWordsAndNoChineseOnes) {
    char buf[kVqDateTextSize];
    const struct {
        int parts;
        const char* text;
    } dates[] = {
        {7, "2023-3-28"}, {3, "2023-3"}, {6, "3-28"}, {0x0F, "2023-3-28(Tue)"}, {0x437, "2023-3-28 10:20"}};
    for (const auto& d : dates) {
        vq_format_date(buf, kNow, d.parts);
        EXPECT_STREQ(buf, d.text) << d.parts;
    }
    // Three days ago keeps its month in the label, "3-25", where the Chinese label gives the day
    // alone.
    const struct {
        int64_t time;
        const char* relative;
        const char* label;
    } days[] = {
        {kNow - 30, "10:20", "Today"},
        {kTodayStart - 11 * kHour + 5 * 60, "Yesterday 13:05", "Yesterday"},
        {kTodayStart - 2 * kDay + 1, "2 days ago 00:00", "2 days ago"},
        {kTodayStart - 3 * kDay + 8 * kHour, "23-3-25 08:00", "3-25"},
        {1672444800, "22-12-31 08:00", "2022-12-31"},
    };
    // The last argument asks for a 12-hour clock, yet 13:05 stays 13:05, because without period
    // words 01:05 would be ambiguous.
    for (const auto& d : days) {
        vq_format_relative_time(buf, &d.time, true, false);
        EXPECT_STREQ(buf, d.relative) << d.time;
        EXPECT_EQ(dayLabel(d.time), d.label) << d.time;
    }
    vq_format_period_time(buf, &kNow);
    EXPECT_STREQ(buf, "10:20");
    vq_format_time_left(buf, kNow + 2 * kHour);
    EXPECT_STREQ(buf, "2 h");
    EXPECT_STREQ(vq_weekday_name(2), "Tue");
}

// Ranges include their last second, so a day spans kDay - 1, and a week runs from Sunday to
// Saturday.
TEST_F(LocalDates, DayWeekAndMonthBounds) {
    EXPECT_EQ(vq_day_start(kNow), kTodayStart);
    int64_t start = 0;
    int64_t end = 0;
    vq_day_range(kNow, &start, &end);
    EXPECT_EQ(end - start, kDay - 1);
    vq_week_range(kNow, &start, &end);
    EXPECT_EQ(start, 1679760000);  // Sunday 03-26 00:00:00
    EXPECT_EQ(end, 1680364799);    // Saturday 04-01 23:59:59
    // Either output may be null when only one bound is wanted.
    vq_month_range(kNow, &start, nullptr);
    vq_month_range(kNow, nullptr, &end);
    EXPECT_EQ(start, 1677600000);
    EXPECT_EQ(end, 1680278399);

    EXPECT_TRUE(vq_is_same_day(kNow, kTodayStart));
    EXPECT_FALSE(vq_is_same_day(kTodayStart, kTodayStart - 1));
    EXPECT_FALSE(vq_is_same_day(kNow, kNow + kDay + 1));
    // Null stands for now. The number is year * 10000 + month * 100 + day, and turning it back
    // gives local midnight, as the clock is lost.
    EXPECT_EQ(vq_date_number(nullptr), 20230328);
    EXPECT_EQ(vq_date_number_to_time(20230328), kTodayStart);
    EXPECT_EQ(vq_add_local_offset(kNow), kNow + 8 * kHour);
    EXPECT_EQ(vq_sub_local_offset(kNow), kNow - 8 * kHour);
    // Zero is kept as zero instead of being moved to 28800.
    EXPECT_EQ(vq_add_local_offset(0), 0);
}

// Months count from 0 in vq_days_in_month, so 1 is February and 12 is out of range and gives 0,
// but from 1 in vq_weekday_of. Weekdays start with Sunday as 0.
TEST(Calendar, LeapYearsMonthsAndWeekdays) {
    EXPECT_EQ(vq_days_in_month(2000, 1), 29);
    EXPECT_EQ(vq_days_in_month(1900, 1), 28);
    EXPECT_EQ(vq_days_in_month(2024, 1), 29);
    EXPECT_EQ(vq_days_in_month(2023, 3), 30);
    EXPECT_EQ(vq_days_in_month(2023, 11), 31);
    EXPECT_EQ(vq_days_in_month(2023, 12), 0);
    EXPECT_EQ(vq_weekday_of(2023, 3, 28), 2);
    EXPECT_EQ(vq_weekday_of(2000, 1, 1), 6);
    EXPECT_STREQ(vq_weekday_name(0), "星期日");
    EXPECT_STREQ(vq_weekday_name(7), "");
}

// A two-digit year 23 is read as 2023, dashes and slashes both separate, and a missing clock means
// midnight. Text without a date gives 0.
TEST_F(LocalDates, ParsesServerDates) {
    const struct {
        const char* text;
        int64_t time;
    } cases[] = {
        {"23-03-28 10:20:30", kNow},
        {"2023-03-28 10:20:30", kNow},
        {"2023/3/28", kTodayStart},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vq_parse_date_time(c.text), c.time) << c.text;
    }

    // The value is in milliseconds, whose last three digits are dropped, and the +0800 does not
    // shift the result. A ten-digit value gives 0 rather than being read as seconds.
    EXPECT_EQ(vq_parse_json_date("/Date(1679970030123+0800)/"), kNow);
    EXPECT_EQ(vq_parse_json_date("/Date(1679970030)/"), 0);
    EXPECT_EQ(vq_parse_json_date(nullptr), 0);

    const int64_t dec1 = 786268800;  // 1994-12-01 16:00:00 local
    EXPECT_EQ(vq_parse_http_date("Thu, 01 Dec 1994 16:00:00 +0800"), dec1 + 8 * kHour);
    EXPECT_EQ(vq_parse_http_date("Thu, 01 Dec 1994 16:00:00 GMT"), dec1);
    EXPECT_EQ(vq_parse_http_date("Thursday, 01-Dec-94 16:00:00 GMT"), dec1);
    EXPECT_EQ(vq_parse_http_date("Thu Dec  1 16:00:00 1994"), dec1);
    EXPECT_EQ(vq_parse_http_date("Thu, 01 Foo 1994 16:00:00 GMT"), 0);
    EXPECT_EQ(vq_parse_http_date("yesterday"), 0);
    EXPECT_EQ(vq_parse_http_date(nullptr), 0);
}

// Waits shorter than a second count milliseconds of the wall clock that "now" reads, pinned or not.
TEST(WallClockMilliseconds, FollowAPinnedClockAndOtherwiseTheWallClocksOwnSecond) {
    vq_set_now_source(pinnedNow);
    EXPECT_EQ(vq_now_milliseconds(), kNow * 1000);
    vq_set_now_source(nullptr);
    // The second may turn between the calls, so the milliseconds are bracketed by two readings. If
    // both read 5, anything from 5000 to 5999 passes.
    const int64_t before = vq_now();
    const int64_t now = vq_now_milliseconds();
    const int64_t after = vq_now();
    EXPECT_GE(now, before * 1000);
    EXPECT_LT(now, (after + 1) * 1000);
}

}  // namespace
