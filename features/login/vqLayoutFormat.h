#pragma once

#include <string>

// A label whose own layout text is a format: its first `times` "%s" become the value, and nothing else of
// the text is read as a format, so a stray "%" in a layout prints as it stands.
std::string FillLayoutFormat(const std::string& format, const std::string& value, int times);
