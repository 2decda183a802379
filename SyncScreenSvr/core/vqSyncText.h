#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small text and time helpers the library's own classes share.

// "Thu, 01 Jan 1970 00:00:00 GMT" for a calendar time, in UTC; false and an empty text when the time
// cannot be converted.
bool vq_format_gmt_date(std::string* out, int64_t time);

// Replaces every separator in text by a NUL and appends a pointer to each piece, empty pieces included
// (an empty text gives one empty piece). The pieces live as long as the text. False for a null text.
bool vq_split_in_place(char* text, char separator, std::vector<char*>* out);
// The same at every single space, each piece copied. False for a null text.
bool vq_split_spaces(const char* text, std::vector<std::string>* out);
// An optional sign and decimal digits only (a sign alone counts); false for a null or empty text.
bool vq_is_integer_text(const char* text);
// The first number in the text: leading characters that are neither digits nor signs are skipped; "0x"
// with a hex digit reads hexadecimal; otherwise an optional sign and decimal digits. 0 when none.
// Values past the range of int wrap around.
int vq_parse_integer(const char* text);
