#pragma once

#include <string>

class vqDateObject;

// The date rules of the homework editor, all in local time.
namespace vqHWEditorDates {

// The deadline a new homework is given: 08:00 of the next school morning with time to work. Friday and
// Saturday give the next Monday; Thursday, and any other day before 20:00, the next day; Sunday to
// Wednesday from 20:00 on the day after next. A day that cannot be added leaves the date's day as it was.
void SetDefaultDeadline(vqDateObject* date);
// Month and day of the date followed by the kind's name ("12/31 Notice").
std::string DefaultTitle(const vqDateObject& date, int hwType);
// "Tomorrow Wed 08:00", or "2023/03/30 Thu 14:05" beyond yesterday, today and tomorrow.
std::string DateText(const vqDateObject& date);

}  // namespace vqHWEditorDates
