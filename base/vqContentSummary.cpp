#include "base/vqContentSummary.h"

#include <cstddef>

namespace {

constexpr int kWidthLimit = 79;

// The byte length of the UTF-8 character that starts with this byte; 1 for a broken lead byte.
size_t CharLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

}  // namespace

std::string vq_content_summary(const std::string& texts, bool* cut) {
    if (cut)
        *cut = false;
    std::string summary;
    int width = 0;
    for (size_t at = 0; at < texts.size();) {
        const char c = texts[at];
        size_t length = CharLength(static_cast<unsigned char>(c));
        if (at + length > texts.size())
            length = 1;
        if (c == '\r' || c == '\n' || (c == ' ' && summary.empty())) {
            ++at;
            continue;
        }
        summary.append(texts, at, length);
        at += length;
        width += length == 1 ? 1 : 2;
        if (width > kWidthLimit) {
            summary += "...";
            if (cut)
                *cut = true;
            break;
        }
    }
    return summary;
}
