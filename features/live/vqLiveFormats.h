#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vqLiveVideoV2 {

// The start of a lesson, or start and end on one day, in local time; empty when the end cannot be
// converted.
void FormatLiveTime(std::string* out, int64_t begin, int64_t end);
// The start alone: date and time in local time; empty when it cannot be converted.
void FormatLiveStart(std::string* out, int64_t begin);
// Start and end, with the date once when both fall on one local day.
void FormatLiveTimeSpan(std::string* out, int64_t begin, int64_t end);
// Hundredths as whole units, or with one decimal.
void FormatLivePrice(std::string* out, int32_t hundredths);
// Cuts typed host or aide accounts at the separators of the text table; false at the first token that is
// neither a login name nor a mobile number.
bool SplitAccountList(const std::string& text, std::vector<std::string>* out);
// The text without leading and trailing blanks.
std::string TrimmedLiveText(const std::string& text);
// 5 to 15 characters, a letter first, then letters, digits or underscores.
bool IsLoginName(const std::string& text);

}  // namespace vqLiveVideoV2
