#include "features/chat/liveroom/LiveRoomCodePage.h"

#include "base/vqEncoding.h"

#include <cstring>

namespace {

constexpr const char* kBadGbk = "Invalid gbk sequence.";
constexpr const char* kBadUtf8 = "Invalid UTF-8 sequence.";
constexpr const char* kBadUnicode = "Error in Unicode2Utf8.";

template <class Text>
LiveRoomConversion<Text> failed(const char* error) {
    LiveRoomConversion<Text> result;
    result.ok = false;
    result.error = error;
    return result;
}

template <class Text>
LiveRoomConversion<Text> null() {
    LiveRoomConversion<Text> result;
    result.isNull = true;
    return result;
}

bool isGbkTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Length of the valid UTF-8 sequence at text (which ends at end), 0 when none starts there.
size_t utf8Sequence(const unsigned char* text, const unsigned char* end, char32_t* out) {
    const unsigned char lead = text[0];
    size_t size = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80)
        size = 1, value = lead;
    else if (lead >= 0xC2 && lead <= 0xDF)
        size = 2, value = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3, value = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        size = 4, value = lead & 0x07, least = 0x10000;
    else
        return 0;
    if (static_cast<size_t>(end - text) < size)
        return 0;
    for (size_t i = 1; i < size; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (text[i] & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *out = value;
    return size;
}

void appendUtf8(char32_t value, std::string* out) {
    if (value < 0x80) {
        *out += static_cast<char>(value);
    } else if (value < 0x800) {
        *out += static_cast<char>(0xC0 | value >> 6);
        *out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        *out += static_cast<char>(0xE0 | value >> 12);
        *out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
        *out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | value >> 18);
        *out += static_cast<char>(0x80 | (value >> 12 & 0x3F));
        *out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
        *out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

}  // namespace

LiveRoomConversion<std::u16string> Gbk2Unicode(const char* gbk) {
    if (!gbk)
        return null<std::u16string>();
    LiveRoomConversion<std::u16string> result;
    const auto* at = reinterpret_cast<const unsigned char*>(gbk);
    while (*at) {
        if (*at < 0x80) {
            result.text += static_cast<char16_t>(*at++);
            continue;
        }
        if (*at == 0x80 || *at == 0xFF || !isGbkTrail(at[1]))
            return failed<std::u16string>(kBadGbk);
        const char pair[3] = {static_cast<char>(at[0]), static_cast<char>(at[1]), 0};
        uint16_t unit = 0;
        // The table answers '?' for a code it lacks.
        if (vq_gbk_to_unicode(pair, &unit) != 1 || unit == '?')
            return failed<std::u16string>(kBadGbk);
        result.text += static_cast<char16_t>(unit);
        at += 2;
    }
    return result;
}

LiveRoomConversion<std::string> Unicode2Gbk(const char16_t* units) {
    if (!units)
        return null<std::string>();
    LiveRoomConversion<std::string> result;
    for (; *units; ++units) {
        if (*units < 0x80) {
            result.text += static_cast<char>(*units);
            continue;
        }
        const char16_t one[2] = {*units, 0};
        char bytes[3] = {};
        if (*units >= 0xD800 || vq_unicode_to_gbk(one, bytes, 2) != 2 || (bytes[0] == '?' && bytes[1] == '?'))
            return failed<std::string>(kBadUnicode);
        result.text.append(bytes, 2);
    }
    return result;
}

LiveRoomConversion<std::string> Unicode2Utf8(const char16_t* units) {
    if (!units)
        return null<std::string>();
    LiveRoomConversion<std::string> result;
    for (; *units; ++units) {
        char32_t value = *units;
        if (value >= 0xDC00 && value <= 0xDFFF)
            return failed<std::string>(kBadUnicode);
        if (value >= 0xD800 && value <= 0xDBFF) {
            if (units[1] < 0xDC00 || units[1] > 0xDFFF)
                return failed<std::string>(kBadUnicode);
            value = 0x10000 + ((value - 0xD800) << 10) + (units[1] - 0xDC00);
            ++units;
        }
        appendUtf8(value, &result.text);
    }
    return result;
}

LiveRoomConversion<std::u16string> Utf82Unicode(const char* utf8) {
    if (!utf8)
        return null<std::u16string>();
    LiveRoomConversion<std::u16string> result;
    const auto* at = reinterpret_cast<const unsigned char*>(utf8);
    const auto* end = at + std::strlen(utf8);
    while (at < end) {
        char32_t value = 0;
        const size_t size = utf8Sequence(at, end, &value);
        if (!size)
            return failed<std::u16string>(kBadUtf8);
        if (value >= 0x10000) {
            result.text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            result.text += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            result.text += static_cast<char16_t>(value);
        }
        at += size;
    }
    return result;
}

LiveRoomConversion<std::string> Gbk2Utf8(const char* gbk) {
    const auto units = Gbk2Unicode(gbk);
    if (!units.ok)
        return failed<std::string>(units.error);
    return units.isNull ? null<std::string>() : Unicode2Utf8(units.text.c_str());
}

LiveRoomConversion<std::string> Utf82Gbk(const char* utf8) {
    const auto units = Utf82Unicode(utf8);
    if (!units.ok)
        return failed<std::string>(units.error);
    return units.isNull ? null<std::string>() : Unicode2Gbk(units.text.c_str());
}

int TrimRight(char* text, char character) {
    if (!text)
        return -1;
    size_t size = std::strlen(text);
    int removed = 0;
    while (size > 1 && text[size - 1] == character) {
        text[--size] = 0;
        ++removed;
    }
    return removed;
}

std::string LiveRoomValidUtf8(const std::string& bytes) {
    std::string out;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at < end) {
        char32_t value = 0;
        const size_t size = *at ? utf8Sequence(at, end, &value) : 0;
        if (size) {
            out.append(reinterpret_cast<const char*>(at), size);
            at += size;
        } else {
            out += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return out;
}

std::string LiveRoomCutUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t size = maxBytes;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return text.substr(0, size);
}
