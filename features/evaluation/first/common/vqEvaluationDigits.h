#pragma once

#include <string>

// True when every character of the text is a decimal digit 0 to 9, also for an empty text; full-width
// digits, signs, spaces and points are not digits.
bool IsAllDigits(const std::string& text);
