#pragma once

// The first position of sub in text, stepping whole UTF-8 characters so a match never starts inside
// one; null when there is none. A byte that starts no complete character is stepped over on its own.
const char* FindTextMbcs(const char* text, const char* sub);
