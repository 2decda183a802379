#include "runtime/vqTextUtilities.h"

#include "base/vqEncoding.h"
#include "base/vqText.h"
#include "runtime/vqPinyinTables.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr int kFirstLevel1 = 1601;
constexpr int kLastLevel1 = 5589;

// ASCII bytes only: no locale look-up per character.
char SingleByteInitial(unsigned char byte, char fallback) {
    const int upper = byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
    return (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') ? static_cast<char>(upper)
                                                                            : fallback;
}

// The initial of the GB2312 character with these two bytes.
char DoubleByteInitial(unsigned char first, unsigned char second, char fallback) {
    const int code = (first - 0xA0) * 100 + (second - 0xA0);
    if (code >= kFirstLevel1 && code <= kLastLevel1) {
        for (int i = kPinyinLevel1Letters - 1; i >= 0; --i) {
            if (code >= kPinyinLevel1Bounds[i])
                return kPinyinLevel1Initials[i];
        }
    }
    if (second < 0xA1)
        return fallback;
    const int index =
        static_cast<unsigned char>(first - 0xD8) * 94 + static_cast<unsigned char>(second - 0xA1);
    if (index >= kPinyinLevel2Count || kPinyinLevel2Initials[index] == kPinyinNoInitial)
        return fallback;
    return kPinyinLevel2Initials[index];
}

// The initial of one character above ASCII, through its GBK code.
char UnitInitial(char16_t unit, char fallback) {
    const char16_t units[2] = {unit, 0};
    char gbk[3] = {};
    if (vq_unicode_to_gbk(units, gbk, sizeof gbk) != 2)
        return fallback;
    const auto first = static_cast<unsigned char>(gbk[0]);
    const auto second = static_cast<unsigned char>(gbk[1]);
    // GBK's additions around GB2312 have no place in its tables.
    if (first < 0xA1 || second < 0xA1 || first == 0xFF || second == 0xFF)
        return fallback;
    return DoubleByteInitial(first, second, fallback);
}

constexpr char16_t kFirstIdeograph = 0x4E00;
constexpr char16_t kLastIdeograph = 0x9FFF;

// The initials of the common ideographs (0 for none), made once: a search over thousands of names then
// looks each character up instead of converting it to GBK and searching the code table.
char IdeographInitial(char16_t unit) {
    static const std::vector<char> table = [] {
        std::vector<char> initials(kLastIdeograph - kFirstIdeograph + 1);
        for (size_t i = 0; i < initials.size(); ++i)
            initials[i] = UnitInitial(static_cast<char16_t>(kFirstIdeograph + i), 0);
        return initials;
    }();
    return table[unit - kFirstIdeograph];
}

// The initial of one UTF-8 character of the given bytes.
char Utf8CharInitial(const char* character, int size, char fallback) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (lead < 0x80)
        return SingleByteInitial(lead, fallback);
    // The continuation bytes were checked when the character was cut out; names are sorted by these
    // initials, so the two- and three-byte forms are decoded here rather than through the general decoder.
    const auto byte = [character](int i) { return static_cast<unsigned char>(character[i]) & 0x3F; };
    char16_t unit = 0;
    if (size == 2 && (lead & 0xE0) == 0xC0)
        unit = static_cast<char16_t>(((lead & 0x1F) << 6) | byte(1));
    else if (size == 3 && (lead & 0xF0) == 0xE0)
        unit = static_cast<char16_t>(((lead & 0x0F) << 12) | (byte(1) << 6) | byte(2));
    if (unit < 0x80)
        return fallback;
    if (unit >= kFirstIdeograph && unit <= kLastIdeograph) {
        const char initial = IdeographInitial(unit);
        return initial ? initial : fallback;
    }
    return UnitInitial(unit, fallback);
}

// Bytes of the UTF-8 character at text: the lead byte and the continuation bytes that follow it, never past
// the end, so a sequence cut short counts as one character and a stray byte as one of its own.
int CharBytes(std::string_view text) {
    const int size = std::min(std::max(vq_utf8_char_size(text.data()), 1), static_cast<int>(text.size()));
    for (int i = 1; i < size; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return i;
    }
    return size;
}

std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        characters.push_back(text.substr(0, CharBytes(text)));
        text.remove_prefix(characters.back().size());
    }
    return characters;
}

}  // namespace

char* GetPinyinInitials(const char* gbText, char* out, char fallback) {
    char* next = out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(gbText); p && *p;) {
        if (*p < 0xA1) {
            *next++ = SingleByteInitial(*p++, fallback);
            continue;
        }
        if (p[1] == 0)
            break;
        *next++ = DoubleByteInitial(p[0], p[1], fallback);
        p += 2;
    }
    *next = 0;
    return out;
}

namespace {

// One initial per character of rest into out; the end of what was written.
char* WriteInitials(std::string_view rest, char* out, char fallback) {
    while (!rest.empty()) {
        const int size = CharBytes(rest);
        *out++ = Utf8CharInitial(rest.data(), size, fallback);
        rest.remove_prefix(size);
    }
    return out;
}

}  // namespace

char* GetPinyinInitialsUtf8(const char* utf8, char* out, char fallback) {
    *WriteInitials(utf8 ? utf8 : "", out, fallback) = 0;
    return out;
}

std::string GetPinyinInitialsUtf8(const std::string& utf8, char fallback) {
    // A name stops at its first NUL, as the C form reads it.
    const std::string_view text(utf8.c_str());
    std::string out(text.size(), '\0');
    out.resize(static_cast<size_t>(WriteInitials(text, out.data(), fallback) - out.data()));
    return out;
}

int AppendUtf8Prefix(std::string* out, const char* text, int count) {
    if (!text || count < 1)
        return 0;
    const int chars = std::min(count, vq_utf8_char_count(text));
    out->append(text, vq_utf8_prefix_bytes(text, chars));
    return chars;
}

const char* GetDigitText(unsigned n) {
    static const char* const kKeys[] = {"@labeltxt_common_digit0", "@labeltxt_common_digit1",
                                        "@labeltxt_common_digit2", "@labeltxt_common_digit3",
                                        "@labeltxt_common_digit4", "@labeltxt_common_digit5",
                                        "@labeltxt_common_digit6", "@labeltxt_common_digit7",
                                        "@labeltxt_common_digit8", "@labeltxt_common_digit9"};
    return n < 10 ? GetRscString(kKeys[n]) : "";
}

std::string GetLessonSectionName(int index) {
    if (index == 0)
        return GetRscString("@common_morning_selfstudy");
    if (index == 9)
        return GetRscString("@common_evening_selfstudy");
    if (index < 1 || index > 8)
        return "";
    std::string name = GetRscString(index <= 4 ? "@common_morning" : "@common_afternoon");
    std::string number;
    FormatRscString(&number, "@schedule_seqno", index <= 4 ? index : index - 4);
    return name + number;
}

void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiters) {
    const std::vector<std::string_view> delimiterChars = SplitCharacters(delimiters);
    std::string part;
    for (std::string_view character : SplitCharacters(text)) {
        if (std::find(delimiterChars.begin(), delimiterChars.end(), character) == delimiterChars.end()) {
            part += character;
        } else if (!part.empty()) {
            out.push_back(std::move(part));
            part.clear();
        }
    }
    if (!part.empty())
        out.push_back(std::move(part));
}
