#pragma once

#include <string>

// Whether the text names a record by id: only decimal digits (the empty text too), or exactly 32
// lower-case hexadecimal digits.
bool IsIdText(const char* text);
// Full-width forms (U+FF01..U+FF5E) and the ideographic space become their ASCII counterparts; every
// other character is kept as it stands.
void ToHalfWidth(std::string* text);
