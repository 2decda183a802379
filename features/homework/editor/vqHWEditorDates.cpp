/*
 * Computes the editor's preset deadline and builds its title and date texts from a vqDateObject.
 * The deadline starts from the present moment, moves on by a number of days picked from weekday
 * and hour, and then has its time of day fixed.
 */
#include "features/homework/editor/vqHWEditorDates.h"

#include "features/homework/common/vqHWDateTexts.h"
#include "features/homework/record/vqHomework.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"

#include <string>

namespace vqHWEditorDates {

namespace {

constexpr int kThursday = 4;
constexpr int kFriday = 5;
constexpr int kEveningHour = 20;
constexpr int kMorningHour = 8;

int DaysToDeadline(int weekday, int hour) {
    // Friday (5) gives 3 and Saturday (6) gives 2, both reaching Monday.
    if (weekday >= kFriday)
        return 8 - weekday;
    // Thursday evening stays at 1, since 2 would land on Saturday; Wednesday at 21:00 gives 2,
    // which is Friday.
    return weekday == kThursday || hour < kEveningHour ? 1 : 2;
}

}  // namespace

void SetDefaultDeadline(vqDateObject* date) {
    if (!date)
        return;
    date->setNow();
    // Has to precede the fixed hour below, because the offset depends on the current one.
    date->addDays(DaysToDeadline(date->weekday, date->hour));
    date->hour = kMorningHour;
    date->minute = 0;
    date->second = 0;
}

std::string DefaultTitle(const vqDateObject& date, int hwType) {
    // Languages that write words apart put a gap between the date and the kind.
    return vqHWDateTexts::MonthDay(date) + GetRscString("@hw_edit_title_gap", "") +
           GetHomeworkKindName(hwType);
}

std::string DateText(const vqDateObject& date) {
    const char* word = date.dayWordFrom(vqDateObject());
    const std::string day = word ? GetRscString(word, "") : date.format("yyyy/MM/dd");
    const std::string weekdayKey = "@vqdate_weekday_" + std::to_string(date.weekday);
    const std::string weekday =
        std::string(GetRscString("@vqdate_weekday", "")) + GetRscString(weekdayKey.c_str(), "");
    return day + " " + weekday + " " + date.format("hh:mm");
}

}  // namespace vqHWEditorDates
