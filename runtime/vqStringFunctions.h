#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// Small text filters for server texts, integer lists and dates.

// The entities lt, gt, amp, #039, quot and nbsp decoded in one pass; any other "&" stays.
std::string DecodeHtmlEntities(const std::string& text);
// The text without every span from "<" to the next ">"; a "<" without a ">" after it stays with the rest.
std::string StripTags(const char* text);
// "1,2,3"; "" for an empty list.
std::string JoinIntList(const std::vector<int>& list);
void CopyIntList(std::vector<int>& dst, const std::vector<int>& src);
bool ContainsInt(const std::vector<int>& list, int value);
// a > b: sorts integer lists in descending order.
bool IsGreaterInt(int a, int b);
// The part after the first "://"; the whole text without one.
const char* SkipUrlScheme(const char* text);
// The first place of word in text, letters compared without regard to case; null when none.
const char* FindNoCase(const char* text, const char* word);
// The record's "in_time" in seconds: the integer when non-zero, else a "/Date(<milliseconds>)/" text; 0
// otherwise.
int64_t GetInTime(vqJson* record);
// Removes every "&", "*", "?" and "|". Not a file-name sanitiser: separators and ".." stay.
void RemoveFileNameChars(std::string& text);
// The date of time (now when null) in local time, as the "msg_export_onlydate_string" text shows it; ""
// when the time cannot be broken down.
std::string FormatDate(const int64_t* time);
