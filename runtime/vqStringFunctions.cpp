/*
 * Stateless helpers that filter text, handle integer lists and turn times into dates. GetInTime
 * reads a number first and falls back to ParseDateText for the textual form. FormatDate takes its
 * layout from the text tables, so it gives an empty string while no tables are installed.
 */
#include "runtime/vqStringFunctions.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct Entity {
    const char* name;
    char character;
};

// Names leave out the "&" and keep the ";", because the decoder compares from the character after
// the ampersand.
constexpr Entity kEntities[] = {{"lt;", '<'},    {"gt;", '>'},   {"amp;", '&'},
                                {"#039;", '\''}, {"quot;", '"'}, {"nbsp;", ' '}};

constexpr const char kDatePrefix[] = "/Date(";

// Milliseconds after "/Date(" in seconds; 0 when there is no number or it does not fit 64 bits.
int64_t ParseDateText(const char* text) {
    // sizeof counts the closing NUL, hence the - 1: six characters are compared.
    if (std::strncmp(text, kDatePrefix, sizeof kDatePrefix - 1) != 0)
        return 0;
    const char* digits = text + sizeof kDatePrefix - 1;
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE would otherwise be taken for this
    // call's.
    errno = 0;
    // Parsing stops at the first non-digit, so the closing ")/" needs no check:
    // "/Date(1500000000000)/" gives 1500000000.
    const long long milliseconds = std::strtoll(digits, &end, 10);
    if (end == digits || errno == ERANGE)
        return 0;
    return milliseconds / 1000;
}

}  // namespace

std::string DecodeHtmlEntities(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '&')
            continue;
        for (const Entity& entity : kEntities) {
            const size_t length = std::strlen(entity.name);
            // For an "&" at the very end, i + 1 equals size(), which compare still accepts; it
            // simply finds no match.
            if (text.compare(i + 1, length, entity.name) == 0) {
                out.back() = entity.character;
                // Skipping the name keeps decoded output from being decoded again: "&amp;lt;"
                // becomes "&lt;", not "<".
                i += length;
                break;
            }
        }
    }
    return out;
}

std::string StripTags(const char* text) {
    std::string out;
    for (const char* p = text; p && *p;) {
        const char* open = std::strchr(p, '<');
        // The search starts at the "<", so a ">" standing before it is kept as text.
        const char* close = open ? std::strchr(open, '>') : nullptr;
        if (!close) {
            out += p;
            break;
        }
        out.append(p, open - p);
        p = close + 1;
    }
    return out;
}

std::string JoinIntList(const std::vector<int>& list) {
    std::string out;
    for (int value : list) {
        if (!out.empty())
            out += ',';
        out += std::to_string(value);
    }
    return out;
}

void CopyIntList(std::vector<int>& dst, const std::vector<int>& src) {
    if (&dst != &src)
        dst = src;
}

bool ContainsInt(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool IsGreaterInt(int a, int b) {
    return a > b;
}

const char* SkipUrlScheme(const char* text) {
    if (!text)
        return text;
    const char* scheme = std::strstr(text, "://");
    return scheme ? scheme + 3 : text;
}

const char* FindNoCase(const char* text, const char* word) {
    if (!text || !word)
        return nullptr;
    // toupper is undefined for negative values, which bytes above 127 become where char is signed.
    auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    for (const char* start = text; *start; ++start) {
        size_t i = 0;
        // The start[i] test ends the comparison at the end of text, before anything past its NUL
        // is read.
        while (word[i] && start[i] && upper(start[i]) == upper(word[i]))
            ++i;
        if (!word[i])
            return start;
    }
    // An empty word matches at the first character inside the loop; it gets here only when text is
    // empty too.
    return *word ? nullptr : text;
}

int64_t GetInTime(vqJson* record) {
    if (!record)
        return 0;
    const int64_t number = record->getInt64("in_time", 0);
    if (number != 0)
        return number;
    const char* text = record->getString("in_time", nullptr);
    return text ? ParseDateText(text) : 0;
}

void RemoveFileNameChars(std::string& text) {
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return c == '&' || c == '*' || c == '?' || c == '|'; }),
               text.end());
}

std::string FormatDate(const int64_t* time) {
    const time_t when = static_cast<time_t>(time ? *time : vq_now());
    tm local{};
    if (!localtime_r(&when, &local))
        return std::string();
    std::string out;
    // tm_year counts from 1900 and tm_mon from 0.
    FormatMsgString(&out, "@msg_export_onlydate_string", local.tm_year + 1900, local.tm_mon + 1,
                    local.tm_mday);
    return out;
}
