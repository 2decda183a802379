/*
 * Turns the bracketed header in front of a paragraph into changes to a style object.
 * ParseFormatTextHeader finds the closing bracket, cuts the text before it at the semicolons and
 * hands each key and value to Apply, which writes the matching field. A field whose key does not
 * occur keeps what it held, so the same object can be passed on from paragraph to paragraph.
 */
#include "ui/widgets/controls/vqFormatTextStyle.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

constexpr size_t kMaxPartBytes = 255;
// Larger sizes would ask the label for textures no screen can hold.
constexpr long kMaxFontSize = 1000;
// A gap past this would push the next paragraph out of any page.
constexpr int kMaxLineGap = 1000;

bool SameText(std::string_view a, std::string_view b) {
    // The form of std::equal with both ends also compares the lengths, so "url" does not match
    // "urls". The casts are needed because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The leading integer of text as atoi reads it, held to the int range; 0 without digits.
int ToInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

std::string WithEqualsSigns(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const bool escaped = value.compare(i, 3, "%3D") == 0;
        // Only the upper-case "%3D" is decoded, so "a%3D1" becomes "a=1" while "%3d" stays. The
        // extra step of two skips the rest of the escape.
        out += escaped ? '=' : value[i];
        i += escaped ? 2 : 0;
    }
    return out;
}

// "r,g,b": each part held to 0-255; a part that is no number leaves it and the following parts 0.
cocos2d::ccColor3B ToColour(const std::string& text) {
    cocos2d::GLubyte parts[3] = {0, 0, 0};
    const char* p = text.c_str();
    for (cocos2d::GLubyte& part : parts) {
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p)
            break;
        // "300,-5,x" gives 255, 0, 0: the first two are clamped, the third has no digits and ends
        // the loop.
        part = static_cast<cocos2d::GLubyte>(std::clamp<long>(value, 0, 255));
        if (*end != ',')
            break;
        p = end + 1;
    }
    return {parts[0], parts[1], parts[2]};
}

void Apply(const std::string& key, const std::string& value, vqFormatTextStyle* style) {
    if (SameText(key, "url")) {
        style->link = WithEqualsSigns(value);
    } else if (SameText(key, "filter")) {
        style->filter = ToInt(value);
    } else if (SameText(key, "fontsize")) {
        const int size = ToInt(value);
        // A size outside 1 to 1000 leaves the earlier one in place, unlike the line gap, which is
        // clamped: 5000 becomes 1000.
        if (size > 0 && size <= kMaxFontSize)
            style->fontSize = static_cast<float>(size);
    } else if (SameText(key, "linegap")) {
        style->lineGap = static_cast<float>(std::clamp(ToInt(value), -kMaxLineGap, kMaxLineGap));
    } else if (SameText(key, "fontname")) {
        style->fontName = value;
    } else if (SameText(key, "align")) {
        const char* names[] = {"left", "center", "right"};
        for (int i = 0; i < 3; ++i) {
            if (SameText(value, names[i]))
                style->alignment = i + 1;
        }
    } else if (SameText(key, "color")) {
        style->colour = ToColour(value);
    }
}

}  // namespace

size_t ParseFormatTextHeader(const std::string& text, vqFormatTextStyle* style) {
    if (text.empty() || text[0] != '<')
        return 0;
    const size_t close = text.find('>');
    if (close == std::string::npos)
        return 0;
    const std::string_view header(text.data() + 1, close - 1);
    size_t start = 0;
    while (start < header.size()) {
        // The last pair may lack a semicolon; find then gives npos and min turns it into the
        // header's end.
        const size_t end = std::min(header.find(';', start), header.size());
        const std::string_view pair = header.substr(start, end - start);
        const size_t equals = pair.find('=');
        // An empty pair, as in ";;", has no "=" and stops the loop. An empty value passes, so
        // "url=" clears the link.
        if (equals == std::string_view::npos || equals == 0 || equals > kMaxPartBytes ||
            pair.size() - equals - 1 > kMaxPartBytes)
            break;
        Apply(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)), style);
        start = end + 1;
    }
    // The whole header counts even after an early stop: "<align=center;fontsize=30>" answers 26.
    return close + 1;
}
