/*
 * Reads the sign-in replies into records, tasks and counters, and turns their times into the texts
 * that are shown. Numbers are clamped into int and dates are checked strictly, so a bad field
 * becomes a bounded value or 0 and its item stays in the list. Times are seconds, and the day
 * comparisons use the device's local date. vqSignRecord::IsRetroactive relies on DayText for that.
 */
#include "features/rewards/signin/vqSignRecords.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* kDatePrefix = "/Date(";
constexpr const char* kDateSuffix = "+0800)/";
// Milliseconds up to the year 5000 fit 14 digits.
constexpr size_t kMaxDateDigits = 14;

// Narrows a reply's number without wrapping: 3000000000 becomes 2147483647, and -5 becomes 0 when
// low is 0. Fields where a negative value is to survive pass INT_MIN.
int HeldInt(int64_t value, int64_t low) {
    return static_cast<int>(std::clamp<int64_t>(value, low, INT_MAX));
}

std::string Bounded(const char* text) {
    return vq_utf8_cut_bytes(text ? text : "", vqSignRecords::kMaxTextBytes);
}

// Items that are not objects are skipped and do not count towards max. A null holder or a missing
// array gives an empty list, and read never gets a null object.
template <typename Record, typename Read>
std::vector<Record> ListOf(vqJson* holder, const char* arrayKey, size_t max, Read read) {
    std::vector<Record> list;
    std::vector<vqJsonNode*>* items = holder ? holder->getArray(arrayKey) : nullptr;
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        if (list.size() >= max)
            break;
        if (node && node->kind == vqJsonNode::kObject && node->getObject())
            list.push_back(read(node->getObject()));
    }
    return list;
}

// False when the time can't be expressed as a calendar date; the text functions then return an
// empty string.
bool LocalDate(int64_t time, struct tm* out) {
    const time_t seconds = static_cast<time_t>(time);
    return localtime_r(&seconds, out) != nullptr;
}

}  // namespace

namespace vqSignRecords {

// The whole text must match: the prefix, 1 to 14 digits, then exactly the +0800 suffix with
// nothing after it. "/Date(1700000000000+0800)/" passes; a negative number, another zone or a
// missing bracket gives 0. The digit limit keeps the milliseconds far inside int64_t.
int64_t ReadDate(const char* text) {
    const size_t prefix = std::strlen(kDatePrefix);
    if (text == nullptr || std::strncmp(text, kDatePrefix, prefix) != 0)
        return 0;
    const char* digits = text + prefix;
    size_t count = 0;
    while (digits[count] >= '0' && digits[count] <= '9')
        ++count;
    if (count == 0 || count > kMaxDateDigits || std::strcmp(digits + count, kDateSuffix) != 0)
        return 0;
    return vq_parse_json_date(text);
}

std::string DayText(int64_t time) {
    struct tm date {};
    if (!LocalDate(time, &date))
        return "";
    char text[32];
    // tm counts years from 1900 and months from 0, so 124 and 2 print as 2024-03.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return text;
}

std::string TimeText(int64_t time) {
    struct tm date {};
    if (!LocalDate(time, &date))
        return "";
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.tm_year + 1900, date.tm_mon + 1,
                  date.tm_mday, date.tm_hour, date.tm_min, date.tm_sec);
    return text;
}

std::string RecordTimeText(int64_t time) {
    // Calendar days are counted, not elapsed hours: a sign at 23:50 seen at 00:10 is one day back,
    // hence yesterday.
    const int64_t days = (vq_day_start(vq_now()) - vq_day_start(time)) / 86400;
    struct tm local {};
    // This range check also guards the index into kDays. A time on a future date gives a negative
    // number and gets the full text.
    if (days < 0 || days > 2 || !LocalDate(time, &local))
        return TimeText(time);
    static constexpr const char* kDays[] = {"@labeltxt_common_today", "@labeltxt_common_yestoday",
                                            "@labeltxt_common_beforeyestoday"};
    // Noon is the whole hour of 12, so 12:59 is still noon; morning covers 0 to 11, afternoon 13
    // to 17 and night 18 to 23.
    const char* part = local.tm_hour < 12    ? "@common_morning"
                       : local.tm_hour == 12 ? "@common_noon"
                       : local.tm_hour < 18  ? "@common_afternoon"
                                             : "@common_night";
    char text[160];
    std::snprintf(text, sizeof text, "%s %s %02d:%02d:%02d", GetRscString(kDays[days], ""), GetRscString(part, ""),
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string MonthLabel(int year, int month, int todayYear, int todayMonth) {
    // Counting months from year 0 makes the turn of the year work: January 2024 is 24289 and
    // December 2023 is 24288, so back is 1 and the label is "last month". A later month gives a
    // negative number and is written with year and month.
    const int back = (todayYear * 12 + todayMonth) - (year * 12 + month);
    if (back == 0)
        return GetRscString("@scorequery_selector_month", "");
    if (back == 1)
        return GetRscString("@titletxt_last_month", "");
    std::string text;
    FormatMsgString(&text, "@Schoolsafe_CheckType_ThisMonth", year, month);
    return text;
}

}  // namespace vqSignRecords

bool vqSignRecord::IsRetroactive() const {
    // The type decides first; only for type 1 are the dates compared. A day that could not be read
    // is 0, so with a valid time such a sign counts as retroactive.
    return type != 1 || vqSignRecords::DayText(day) != vqSignRecords::DayText(time);
}

std::vector<vqSignRecord> vqSignRecord::ListFromArray(vqJson* holder, const char* arrayKey) {
    return ListOf<vqSignRecord>(holder, arrayKey, vqSignRecords::kMaxRecords, [](vqJson* item) {
        vqSignRecord record;
        record.pupil = HeldInt(item->getInt64("stu_user_id", 0), 0);
        record.signer = HeldInt(item->getInt64("user_id", 0), 0);
        record.day = vqSignRecords::ReadDate(item->getString("sign_ymd", ""));
        record.time = vqSignRecords::ReadDate(item->getString("sign_datetime", ""));
        record.type = HeldInt(item->getInt64("sign_type", 0), INT_MIN);
        return record;
    });
}

int vqSignTask::Percent() const {
    // The taskDays test keeps the division below from a zero or negative divisor.
    if (IsComplete() || received || taskDays < 1)
        return 100;
    // The fraction is cut off, so 3 of 7 days give 42 and an unfinished task stays below 100. The
    // double keeps the multiplication from overflowing an int.
    return static_cast<int>(static_cast<double>(std::max(qualifiedDays, 0)) * 100.0 / taskDays);
}

std::vector<vqSignTask> vqSignTask::ListFromArray(vqJson* holder, const char* arrayKey) {
    return ListOf<vqSignTask>(holder, arrayKey, vqSignRecords::kMaxTasks, [](vqJson* item) {
        vqSignTask task;
        task.taskId = Bounded(item->getString("task_id", ""));
        task.taskName = Bounded(item->getString("task_name", ""));
        task.rewardName = Bounded(item->getString("reward_name", ""));
        task.rewardNumber = HeldInt(item->getInt64("reward_number", 0), 0);
        task.taskDays = HeldInt(item->getInt64("task_day", 0), 0);
        task.qualifiedDays = HeldInt(item->getInt64("qualified_day", 0), 0);
        task.start = vqSignRecords::ReadDate(item->getString("task_start_ymd", ""));
        task.end = vqSignRecords::ReadDate(item->getString("task_end_ymd", ""));
        // Exactly 1 means received; any other number, or a missing field, does not.
        task.received = item->getInt64("task_receive", 0) == 1;
        return task;
    });
}

vqSignSummary vqSignSummary::FromJson(vqJson* data) {
    vqSignSummary summary;
    // No data gives the same zeros as an object without the fields, so the caller needs no
    // separate case.
    if (data == nullptr)
        return summary;
    summary.total = HeldInt(data->getInt64("sign_cnt", 0), 0);
    summary.month = HeldInt(data->getInt64("month_sign_cnt", 0), 0);
    summary.continuous = HeldInt(data->getInt64("sign_continuous_days", 0), 0);
    summary.redStars = HeldInt(data->getInt64("redstar_cnt", 0), 0);
    summary.sing = HeldInt(data->getInt64("sing", 0), INT_MIN);
    summary.retroactiveLeft = HeldInt(data->getInt64("supplement_days", 0), 0);
    return summary;
}
