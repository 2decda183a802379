/*
 * Turns the counts, times, error codes and user kinds of news articles into short display texts.
 * The words come from the text tables by key, and the functions keep no state between calls. A
 * time that cannot be converted and an error code without a text both give an empty string, which
 * a caller can test before it shows anything.
 */
#include "features/news/vqNewsTexts.h"

#include "base/vqText.h"
#include "features/news/public/vqNewsFormatIdentity.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "features/news/vqNewsArticle.h"
#include "runtime/vqTextTables.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

namespace {

constexpr int64_t kDaySeconds = 86400;

// localtime_r fails when the year does not fit its field; the caller then gets nullopt instead of
// a zeroed date.
std::optional<std::tm> localTime(int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return std::nullopt;
    return local;
}

std::string counted(int count, const char* word) {
    return vqNewsFormatCount(count) + " " + GetRscString(word, "");
}

}  // namespace

// 9999 stays "9999", 10000 becomes "1.0w" and 12345 becomes "1.2w".
std::string vqNewsFormatCount(int count) {
    char text[32];
    if (count > 9999)
        std::snprintf(text, sizeof text, "%.1fw", static_cast<double>(static_cast<float>(count) / 10000.0f));
    else
        std::snprintf(text, sizeof text, "%d", count);
    return text;
}

std::string vqNewsFormatClock(int64_t time) {
    const std::optional<std::tm> local = localTime(time);
    if (!local)
        return std::string();
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", local->tm_hour, local->tm_min);
    return text;
}

std::string vqNewsFormatTime(int64_t time) {
    const std::optional<std::tm> local = localTime(time);
    if (!local)
        return std::string();
    // Read once, so that both day tests below compare with the same moment.
    const int64_t now = vq_now();
    std::string day;
    if (vq_is_same_day(time, now)) {
        day = GetRscString("@labeltxt_common_today", "");
    } else if (vq_is_same_day(time, now - kDaySeconds)) {
        day = GetRscString("@labeltxt_common_yestoday", "");
    } else {
        // Room for any int the fields could hold, so no compiler sees a cut.
        char date[40];
        // tm_year counts from 1900 and tm_mon from 0, so the fields 124, 0 and 5 give
        // "2024-01-05".
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", local->tm_year + 1900, local->tm_mon + 1,
                      local->tm_mday);
        day = date;
    }
    return day + " " + vqNewsFormatClock(time);
}

// The first count that applies wins, in the order comments, thumbs, collections. An article with
// good set, 3 thumbs, no comments and 8 collections shows the 3 thumbs. When none applies the line
// ends in 0 comments, even with vote off.
std::string vqNewsFormatStat(const vqNewsArticle& article) {
    std::string line = counted(article.readcount, "@notice_list_view") + "    ";
    if (article.vote && article.commentcount > 0)
        return line + counted(article.commentcount, "@labeltxt_share_comment");
    if (article.good && article.thumbcount > 0)
        return line + counted(article.thumbcount, "@campaign_edit_action_good");
    if (article.collectcount > 0)
        return line + counted(article.collectcount, "@news_favorite");
    return line + counted(0, "@labeltxt_share_comment");
}

std::string vqNewsErrorText(int code) {
    const char* key = nullptr;
    switch (code) {
        case 5:
            key = "@msg_news_server_erro_code_no_power";
            break;
        case 5001:
            key = "@msg_news_server_erro_code_have_del";
            break;
        case 5002:
            key = "@msg_news_server_erro_code_have_audit";
            break;
        case 5003:
            key = "@msg_news_server_erro_code_not_own";
            break;
        case 5004:
            key = "@msg_news_server_erro_code_have_mdf";
            break;
        case 5005:
            key = "@msg_news_server_erro_code_have_pass";
            break;
        case 5006:
            key = "@msg_news_server_erro_code_not_pass";
            break;
        default:
            return std::string();
    }
    return GetMsgString(key, "");
}

std::string vqNewsFormatIdentity(int identity) {
    constexpr int kEveryone = 7;
    // All three bits together have a word of their own. A value of 6 lists teacher and parent, and
    // 0 gives an empty text.
    if (identity == kEveryone)
        return GetRscString("@labeltxt_common_all", "");
    std::string text;
    for (auto [bit, key] : {std::pair{4, "@labeltxt_common_teacher"},
                            {2, "@labeltxt_common_parent"},
                            {1, "@labeltxt_common_student"}})
        if (identity & bit)
            text += std::string(" ") + GetRscString(key, "");
    // Each word went in with a space before it, so the leading one has to go.
    vq_trim(&text, true, true);
    return text;
}
