/*
 * Turns one database row of a talent work into its JSON object, reading the columns purely by
 * position.
 */
#include "tools/demo-server/routes/DemoTalentWorks.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"

#include <cstdint>
#include <ctime>
#include <iterator>

namespace demo {
namespace {

// Reads the time as UTC and gives 0 for text that does not fit: "1970-01-02 00:00:00" becomes
// 86400.
int64_t clockReading(const std::string& text) {
    struct tm clock {};
    return strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &clock) ? static_cast<int64_t>(timegm(&clock)) : 0;
}

}  // namespace

vqJson* TalentWorkJson(const DbRow& row, const std::string& baseUrl) {
    auto* work = new vqJson();
    // The keys follow the first nine columns of kTalentWorkColumns; a column moved there must move
    // here too.
    const char* numbers[] = {"talent_id", "user_id", "proxy_user_id", "class_id", "school_id",
                             "type",      "star",    "cnt_comment",   "is_award"};
    for (size_t i = 0; i < std::size(numbers); ++i)
        work->setInt64(numbers[i], DemoDatabase::toInt(row[i]));
    work->setStdString("talent_content", WithBaseUrl(row[9], baseUrl));
    // An unreadable time leaves "in_time" out instead of sending 0.
    if (const int64_t at = clockReading(row[10]))
        work->setInt64("in_time", at);
    return work;
}

}  // namespace demo
