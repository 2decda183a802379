#pragma once

#include <string>

class vqDateObject;

// Dates as the homework screens write them, in the words of the text tables.
namespace vqHWDateTexts {

// Month and day ("12/31"); the words go in as they are, never read as date fields.
std::string MonthDay(const vqDateObject& date);
// Month, day and time of day ("12/31 08:00").
std::string MonthDayTime(const vqDateObject& date);

}  // namespace vqHWDateTexts
