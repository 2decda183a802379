#pragma once

#include <string>
#include <vector>

// Numbers, ratings and names the way the platform shows them.

// Up to 9999 as it is; above that in ten-thousands ("1.23" or "2" and the ten-thousand word), above
// 99999999 in hundred-millions with two decimals.
std::string FormatLargeCount(int n);
// The average of ratings kept in half stars: total / (2 x count) with one decimal, "/" and the count;
// the "none" text without ratings.
std::string FormatRatingAverage(int total, int count);
// Whole values without decimals, others with two.
std::string FormatNumber(float value);
// "[5,7]": the numbers separated by commas, zeros left out when skipZero.
std::string IntListToJsonArray(const std::vector<int>& list, bool skipZero);
// The subject's name from the school's table; the "other" text for id 1 and for unknown ids.
std::string GetSubjectName(int subjectId);
