#pragma once

#include <string>

// True when every character of the text is a decimal digit 0 to 9, also for an empty text; full-width
// digits, signs, spaces and points are not digits.
bool IsAllDigits(const std::string& text);

// An option's score typed by the administrator: digits only once the outer blanks are trimmed, fitting an
// int; false for anything else, and then the score is left as it was.
bool ParseOptionScore(const char* text, int* score);
