#pragma once

#include <string>

// The short summary of a content's joined texts: line breaks dropped, spaces dropped until the first
// character is kept, each kept character counting 1 when it is one byte long and 2 otherwise; once the
// count passes 79 the summary ends with "..." (cut set true). A broken UTF-8 sequence counts as its single
// lead byte. An uncut summary followed by more text gives the summary of the whole text, so a caller may
// build one as its texts come.
std::string vq_content_summary(const std::string& texts, bool* cut = nullptr);
