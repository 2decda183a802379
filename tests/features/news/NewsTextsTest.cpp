#include "base/vqClock.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsTexts.h"
#include "runtime/vqTextTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr const char* kTexts =
    R"({"RscStrings":{"labeltxt_common_today":"Today","labeltxt_common_yestoday":"Yesterday",)"
    R"("notice_list_view":"reads","labeltxt_share_comment":"comments","campaign_edit_action_good":"likes",)"
    R"("news_favorite":"saves"},"MsgStrings":{"msg_news_server_erro_code_not_own":"Not yours",)"
    R"("msg_news_server_erro_code_no_power":"No right"}})";

int64_t g_now = 0;
int64_t pinnedNow() {
    return g_now;
}

// A local time on a given day, so the tests hold in every time zone.
int64_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

class NewsTexts : public ::testing::Test {
protected:
    NewsTexts() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(kTexts);
        vqSetTextTables(std::move(tables));
        vq_set_now_source(&pinnedNow);
        g_now = LocalTime(2026, 6, 10, 12, 0);
    }
    ~NewsTexts() override {
        vq_set_now_source(nullptr);
        vqSetTextTables(nullptr);
    }
};

TEST_F(NewsTexts, CountsAboveNineThousandNineHundredNinetyNineAreInTensOfThousands) {
    struct Case {
        int count;
        const char* text;
    } cases[] = {{9999, "9999"},  {10000, "1.0w"},  {12345, "1.2w"}, {15600, "1.6w"},
                 {15500, "1.5w"}, {99999, "10.0w"}, {-1, "-1"},      {0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(vqNewsFormatCount(c.count), c.text) << c.count;
}

TEST_F(NewsTexts, TimesSayTodayYesterdayOrTheDate) {
    struct Case {
        int64_t time;
        const char* text;
    } cases[] = {
        {LocalTime(2026, 6, 10, 8, 7), "Today 8:07"},       {LocalTime(2026, 6, 10, 0, 0), "Today 0:00"},
        {LocalTime(2026, 6, 9, 14, 30), "Yesterday 14:30"}, {LocalTime(2026, 6, 7, 9, 5), "2026-06-07 9:05"},
        {LocalTime(2038, 3, 1, 10, 0), "2038-03-01 10:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqNewsFormatTime(c.time), c.text) << c.text;
    EXPECT_EQ(vqNewsFormatClock(LocalTime(2026, 6, 10, 9, 5)), "9:05");
    // A time the calendar cannot hold gives no text instead of a crash.
    EXPECT_EQ(vqNewsFormatTime(INT64_MAX), "");
    EXPECT_EQ(vqNewsFormatClock(INT64_MIN), "");
}

TEST_F(NewsTexts, TheStatisticsLineShowsReadersAndOneOtherCount) {
    struct Case {
        bool vote;
        int comments;
        bool good;
        int thumbs;
        int saves;
        int reads;
        const char* line;
    } cases[] = {
        {true, 4, true, 3, 2, 10, "10 reads    4 comments"},
        {false, 5, true, 3, 0, 10, "10 reads    3 likes"},
        {true, 0, false, 3, 2, 10, "10 reads    2 saves"},
        {false, 0, false, 0, 0, 0, "0 reads    0 comments"},
        {true, -1, true, -1, -1, -1, "-1 reads    0 comments"},
        {true, 15600, false, 0, 0, 20000, "2.0w reads    1.6w comments"},
    };
    for (const Case& c : cases) {
        vqNewsArticle article;
        article.vote = c.vote;
        article.commentcount = c.comments;
        article.good = c.good;
        article.thumbcount = c.thumbs;
        article.collectcount = c.saves;
        article.readcount = c.reads;
        EXPECT_EQ(vqNewsFormatStat(article), c.line);
    }
}

TEST_F(NewsTexts, OnlyTheNewsErrorCodesHaveTexts) {
    EXPECT_EQ(vqNewsErrorText(5003), "Not yours");
    EXPECT_EQ(vqNewsErrorText(5), "No right");
    EXPECT_EQ(vqNewsErrorText(0), "");
    EXPECT_EQ(vqNewsErrorText(5007), "");
    EXPECT_EQ(vqNewsErrorText(-1), "");
}

}  // namespace
