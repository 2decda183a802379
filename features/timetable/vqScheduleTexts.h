#pragma once

#include <string>

class CLCText;

// Texts the timetable screens show.
// "start-end", or the text for a section without a time when the start is empty.
std::string FormatTimeRange(const std::string& start, const char* end);
// The day's name (dayIndex 0 is Monday) followed by "lesson n" of the section.
std::string FormatWeekSection(int dayIndex, int section);
// The width the text takes in the label's font and size, at most the label's own width.
float MeasureTextWidth(const char* text, CLCText* label);
