#include "ui/common/vqIdText.h"

#include <cstring>

namespace {

constexpr size_t kHexIdLength = 32;
constexpr unsigned kIdeographicSpace = 0x3000;
constexpr unsigned kFullWidthFirst = 0xFF01;
constexpr unsigned kFullWidthLast = 0xFF5E;
constexpr unsigned kFullWidthOffset = 0xFEE0;

bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}

bool IsLowerHex(char c) {
    return IsDecimal(c) || (c >= 'a' && c <= 'f');
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool IsIdText(const char* text) {
    if (!text)
        return false;
    const size_t length = std::strlen(text);
    bool decimal = true;
    bool hex = length == kHexIdLength;
    for (size_t i = 0; i < length; ++i) {
        decimal = decimal && IsDecimal(text[i]);
        hex = hex && IsLowerHex(text[i]);
    }
    return decimal || hex;
}

void ToHalfWidth(std::string* text) {
    if (!text)
        return;
    std::string out;
    out.reserve(text->size());
    const std::string& in = *text;
    for (size_t i = 0; i < in.size(); ++i) {
        const auto lead = static_cast<unsigned char>(in[i]);
        if (lead >= 0xE0 && lead <= 0xEF && i + 2 < in.size() && IsContinuation(in[i + 1]) &&
            IsContinuation(in[i + 2])) {
            const unsigned code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(in[i + 1]) & 0x3Fu) << 6) |
                                  (static_cast<unsigned char>(in[i + 2]) & 0x3Fu);
            if (code == kIdeographicSpace) {
                out += ' ';
                i += 2;
                continue;
            }
            if (code >= kFullWidthFirst && code <= kFullWidthLast) {
                out += static_cast<char>(code - kFullWidthOffset);
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    *text = std::move(out);
}
