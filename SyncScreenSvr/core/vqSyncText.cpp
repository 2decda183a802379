#include "SyncScreenSvr/core/vqSyncText.h"

#include "base/vqText.h"

#include <cstdio>
#include <ctime>

bool vq_format_gmt_date(std::string* out, int64_t time) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    out->clear();
    std::time_t seconds = static_cast<std::time_t>(time);
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc) || utc.tm_year + 1900 > 9999 || utc.tm_year + 1900 < 0) {
        return false;
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    *out = text;
    return true;
}

bool vq_split_in_place(char* text, char separator, std::vector<char*>* out) {
    if (!text) {
        return false;
    }
    char* piece = text;
    for (char* at = text;; ++at) {
        if (*at == separator || *at == '\0') {
            bool last = *at == '\0';
            *at = '\0';
            out->push_back(piece);
            if (last) {
                return true;
            }
            piece = at + 1;
        }
    }
}

bool vq_split_spaces(const char* text, std::vector<std::string>* out) {
    if (!text) {
        return false;
    }
    std::string copy = text;
    std::vector<char*> pieces;
    vq_split_in_place(copy.data(), ' ', &pieces);
    for (const char* piece : pieces) {
        out->emplace_back(piece);
    }
    return true;
}

bool vq_is_integer_text(const char* text) {
    if (!text || !*text) {
        return false;
    }
    if (*text == '+' || *text == '-') {
        ++text;
    }
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') {
            return false;
        }
    }
    return true;
}

int vq_parse_integer(const char* text) {
    if (!text) {
        return 0;
    }
    while (*text && !(*text >= '0' && *text <= '9') && *text != '+' && *text != '-') {
        ++text;
    }
    unsigned value = 0;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && vq_hex_digit_value(text[2]) >= 0) {
        for (text += 2; vq_hex_digit_value(*text) >= 0; ++text) {
            value = value * 16 + static_cast<unsigned>(vq_hex_digit_value(*text));
        }
        return static_cast<int>(value);
    }
    bool negative = *text == '-';
    if (*text == '+' || *text == '-') {
        ++text;
    }
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + static_cast<unsigned>(*text - '0');
    }
    return static_cast<int>(negative ? 0u - value : value);
}
