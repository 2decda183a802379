/*
 * Converts text between UTF-8, UTF-16, GBK and the system code page without keeping state between
 * calls. The UTF-8 converters work by bit arithmetic, while the GBK ones search two sorted tables:
 * one by UTF-16 unit for writing, and a copy sorted by code for reading. Both tables are built on
 * first use and are constant afterwards. The converters that fill a caller's buffer can be called
 * first with a null buffer to get the size, then again to write; they add no terminator, so the
 * returned length is the only end mark.
 */
#include "base/vqEncoding.h"

#include "os/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <vector>

namespace {

// One character in both forms; code holds the lead byte in its high half, so B0 A1 is 0xB0A1.
struct GbkPair {
    char16_t unit;
    unsigned short code;
};

bool isPrivateUse(char16_t unit) {
    return unit >= 0xE000 && unit <= 0xF8FF;
}

// The GB2312 area of code page 936 (lead bytes 0xA1-0xF7, trail bytes 0xA1-0xFE) without the
// ideographic space, plus three private-use characters, sorted by UTF-16 unit. Built once from the
// system's CP936 converter.
std::vector<GbkPair> buildGbkTable() {
    // The loop below drops private-use units, so these three have to be put in by hand. They are
    // already in ascending unit order, so the table can still be searched when the converter
    // cannot be opened and they are all it holds.
    std::vector<GbkPair> table = {{0xE796, 0xA6F3}, {0xE7C7, 0xA8BC}, {0xE7C8, 0xA8BF}};
    iconv_t converter = iconv_open("UTF-16LE", "CP936");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return table;
    }
    for (int lead = 0xA1; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            unsigned char out[8] = {};
            char* inAt = in;
            char* outAt = reinterpret_cast<char*>(out);
            size_t inLeft = sizeof in;
            size_t outLeft = sizeof out;
            // Puts the converter back in its initial state, so a pair that failed leaves nothing
            // behind for the next one.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            // Exactly two output bytes means one UTF-16 unit, the only size a GbkPair can hold;
            // unassigned pairs fail here and are skipped.
            if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1) ||
                sizeof out - outLeft != 2) {
                continue;
            }
            // The output is little-endian: B0 A1 comes back as 4A 55, which gives 0x554A.
            const char16_t unit = static_cast<char16_t>(out[0] | (out[1] << 8));
            if (unit != 0x3000 && !isPrivateUse(unit)) {
                table.push_back({unit, static_cast<unsigned short>((lead << 8) | trail)});
            }
        }
    }
    iconv_close(converter);
    // Pairs were added in ascending code order and the sort is stable, so when several codes give
    // the same unit, unique keeps the lowest code. A plain sort would leave that choice open.
    std::stable_sort(table.begin(), table.end(),
                     [](const GbkPair& a, const GbkPair& b) { return a.unit < b.unit; });
    table.erase(std::unique(table.begin(), table.end(),
                            [](const GbkPair& a, const GbkPair& b) { return a.unit == b.unit; }),
                table.end());
    return table;
}

const std::vector<GbkPair>& gbkTable() {
    static const std::vector<GbkPair> table = buildGbkTable();
    return table;
}

// Binary search that relies on the table being sorted by unit. -1 means no GBK form and cannot
// clash with a code, since codes are never negative.
int gbkCodeOf(char16_t unit) {
    const auto& table = gbkTable();
    const auto found =
        std::lower_bound(table.begin(), table.end(), unit,
                         [](const GbkPair& pair, char16_t wanted) { return pair.unit < wanted; });
    return found != table.end() && found->unit == unit ? found->code : -1;
}

// The same pairs sorted by GBK code, for reading GBK text.
const std::vector<GbkPair>& gbkTableByCode() {
    // Sorts a copy, because gbkCodeOf still needs the first table in unit order.
    static const std::vector<GbkPair> table = [] {
        std::vector<GbkPair> byCode = gbkTable();
        std::sort(byCode.begin(), byCode.end(),
                  [](const GbkPair& a, const GbkPair& b) { return a.code < b.code; });
        return byCode;
    }();
    return table;
}

char16_t unitOfGbkCode(unsigned short code) {
    const auto& table = gbkTableByCode();
    const auto found =
        std::lower_bound(table.begin(), table.end(), code,
                         [](const GbkPair& pair, unsigned short wanted) { return pair.code < wanted; });
    return found != table.end() && found->code == code ? found->unit : u'?';
}

// Three bytes are the most a single unit needs; each half of a surrogate pair is counted as three
// by itself.
int utf8Length(char16_t unit) {
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

void writeUtf8(char16_t unit, char* dst) {
    if (unit < 0x80) {
        dst[0] = static_cast<char>(unit);
    } else if (unit < 0x800) {
        dst[0] = static_cast<char>(0xC0 | (unit >> 6));
        dst[1] = static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        // 0x4E2D becomes E4 B8 AD: the top 4 bits, the middle 6 and the low 6.
        dst[0] = static_cast<char>(0xE0 | (unit >> 12));
        dst[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        dst[2] = static_cast<char>(0x80 | (unit & 0x3F));
    }
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 form at p that the UTF-16 decoder accepts (1, 2 or 3), or 0.
int decodableLength(const unsigned char* p) {
    if (p[0] < 0x80) {
        return 1;
    }
    // The tests stop at the first byte that is not a continuation. The terminating NUL is not one,
    // so a sequence cut short at the end of the text is never read past it.
    if ((p[0] & 0xE0) == 0xC0 && isContinuation(p[1])) {
        return 2;
    }
    if ((p[0] & 0xF0) == 0xE0 && isContinuation(p[1]) && isContinuation(p[2])) {
        return 3;
    }
    // Stray continuation bytes and the lead bytes of four-byte forms end up here, which stops the
    // decoder at that point.
    return 0;
}

}  // namespace

std::string vq_ansi_to_utf8(const char* text) {
    return os::CodePage::systemToUtf8(text ? text : "");
}

std::string vq_utf8_to_ansi(const char* text) {
    return os::CodePage::utf8ToSystem(text ? text : "");
}

int vq_unicode_to_utf8(const char16_t* src, char* dst, int dstSize) {
    if (src == nullptr) {
        return 0;
    }
    // An empty text counts as 1 even when only measuring, unlike vq_unicode_to_gbk, which gives 0
    // for it.
    if (*src == 0) {
        if (dst != nullptr && dstSize > 0) {
            dst[0] = '\0';
        }
        return 1;
    }
    int total = 0;
    for (const char16_t* p = src; *p != 0; ++p) {
        const int length = utf8Length(*p);
        if (dst != nullptr && dstSize > 0) {
            // Stops at the first character that does not fit, even if a shorter one follows. Two
            // three-byte characters with a dstSize of 4 give 3.
            if (total + length > dstSize) {
                break;
            }
            writeUtf8(*p, dst + total);
        }
        total += length;
    }
    return total;
}

int vq_unicode_to_gbk(const char16_t* src, char* dst, int dstSize) {
    if (src == nullptr) {
        return 0;
    }
    const bool measureOnly = dst == nullptr || dstSize <= 0;
    int total = 0;
    for (const char16_t* p = src; *p != 0; ++p) {
        const int length = *p < 0x80 ? 1 : 2;
        if (!measureOnly) {
            if (total + length > dstSize) {
                break;
            }
            if (length == 1) {
                dst[total] = static_cast<char>(*p);
            } else {
                const int code = gbkCodeOf(*p);
                dst[total] = code < 0 ? '?' : static_cast<char>(code >> 8);
                dst[total + 1] = code < 0 ? '?' : static_cast<char>(code & 0xFF);
            }
        }
        total += length;
    }
    return total;
}

int vq_gbk_to_unicode(const char* text, uint16_t* out) {
    if (text == nullptr) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int characters = 0;
    // The limit applies only when writing, so a measuring call can return more than
    // kVqGbkMaxCharacters.
    while (*p != 0 && (out == nullptr || characters < kVqGbkMaxCharacters)) {
        if (*p < 0x80) {
            if (out != nullptr) {
                out[characters] = *p;
            }
            ++p;
        } else {
            // Stepping over two bytes here would jump past the terminator.
            if (p[1] == 0) {
                break;
            }
            if (out != nullptr) {
                out[characters] = unitOfGbkCode(static_cast<unsigned short>((p[0] << 8) | p[1]));
            }
            p += 2;
        }
        ++characters;
    }
    return characters;
}

int vq_utf8_to_unicode(const char* src, char16_t* dst, int count) {
    if (src == nullptr) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(src);
    int characters = 0;
    // The first pass counts the characters up to the end or the first undecodable byte. The second
    // decodes no more than that count, so it never meets a length of 0.
    for (const unsigned char* at = p; *at != 0;) {
        const int length = decodableLength(at);
        if (length == 0) {
            break;
        }
        at += length;
        ++characters;
    }
    if (dst == nullptr || count <= 0) {
        return characters;
    }
    const int wanted = std::min(count, characters);
    for (int i = 0; i < wanted; ++i) {
        const int length = decodableLength(p);
        if (length == 1) {
            dst[i] = p[0];
        } else if (length == 2) {
            // C3 A9 gives (3 << 6) | 0x29, which is 0xE9.
            dst[i] = static_cast<char16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
        } else {
            dst[i] = static_cast<char16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        }
        p += length;
    }
    return wanted;
}
