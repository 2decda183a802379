#pragma once

#include <string>

// "hh:mm" on the same day as now, "mm-dd hh:mm" in the same year, else "yyyy-mm-dd"; the text is
// "yyyy-mm-dd hh:mm", and now is a local time in seconds.
std::string FormatPublishTime(const std::string& text, long long now);
