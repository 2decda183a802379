#pragma once

#include <string>
#include <string_view>

namespace os {

// Text in the system's code page and in GBK (code page 936).
class CodePage {
public:
    // The system code page is UTF-8 here: file names and system texts pass unchanged.
    static std::string systemToUtf8(std::string_view text) { return std::string(text); }
    static std::string utf8ToSystem(std::string_view text) { return std::string(text); }

    // For peers and files that really hold GBK bytes. Input that is not valid in its encoding, and
    // characters the other side lacks, each become one '?'.
    static std::string gbkToUtf8(std::string_view bytes);
    static std::string utf8ToGbk(std::string_view text);
};

}  // namespace os
