/*
 * Formats month, day and time separately and joins the table words between them; the longer text
 * is the shorter one plus the time.
 */
#include "features/homework/common/vqHWDateTexts.h"

#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"

namespace vqHWDateTexts {

std::string MonthDay(const vqDateObject& date) {
    return date.format("M") + GetRscString("@hw_edit_month", "") + date.format("d") +
           GetRscString("@hw_edit_day", "");
}

std::string MonthDayTime(const vqDateObject& date) {
    return MonthDay(date) + date.format(" hh:mm");
}

}  // namespace vqHWDateTexts
