#pragma once

// The first position of sub in text, stepping whole double-byte characters (a byte with the high bit set
// and the byte after it count as one character); null when there is none.
const char* FindTextMbcs(const char* text, const char* sub);
