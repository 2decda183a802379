#pragma once

#include <string>

// One CSV field as spreadsheet programs read it back: fields holding a comma, a quote, CR or LF are quoted
// with doubled quotes; a text a spreadsheet would evaluate as a formula ("=", "+", "-", "@" first) is led by
// an apostrophe unless it is a phone number. Files start with the byte-order mark, so the programs read
// UTF-8.
class vqCsvField {
public:
    static constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
    static std::string Of(const std::string& text);
};
