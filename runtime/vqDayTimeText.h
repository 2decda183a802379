#pragma once

#include <cstdint>
#include <string>

// When a message or a post was made, as lists show it: "today" or "yesterday" by the text tables, else
// the date as "2026-12-01"; then a blank and the local time as "8:05". Empty for a time the calendar
// cannot hold.
std::string FormatDayTimeText(int64_t time);
