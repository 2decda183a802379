/*
 * Cleans texts, reads date fields, escapes address paths and works out ages for the
 * foreign-teacher records. The functions keep no state of their own. AgeFromBirthday relies on
 * ParseDateTimeFields to zero what the text lacks and checks the ranges itself afterwards.
 */
#include "features/foreignteacher/records/vqForeignTeacherText.h"

#include "base/vqDateTime.h"
#include "base/vqText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

bool isTrimmed(char c) { return c == '\a' || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool keptInPath(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/' || c == '.' || c == '-' || c == '_' ||
           c == '~';
}

// Where the host part of an http(s) address begins, or npos for any other text.
size_t hostStart(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const size_t length = std::strlen(scheme);
        if (url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0) {
            return length;
        }
    }
    return std::string::npos;
}

}  // namespace

void TrimText(std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(text[end - 1])) {
        --end;
    }
    text = text.substr(begin, end - begin);
    vq_replace_all(&text, "\n\n", "\n");
}

void ParseDateTimeFields(const char* text, std::tm& tm) {
    tm = std::tm{};
    if (text == nullptr) {
        return;
    }
    int year = 0;
    int month = 0;
    const int read = std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                                 &tm.tm_sec);
    // sscanf reports how many fields it read. Year and month are shifted only when read, so "abc"
    // leaves them 0 instead of giving a month of -1.
    if (read >= 1) {
        tm.tm_year = year - 1900;
    }
    if (read >= 2) {
        tm.tm_mon = month - 1;
    }
}

std::string& EncodeUrlFromHost(std::string& url) {
    const size_t host = hostStart(url);
    if (host == std::string::npos) {
        return url;
    }
    const size_t path = url.find_first_of("/?#", host);
    // A host followed by nothing, a query or a fragment has no path to encode.
    if (path == std::string::npos || url[path] != '/') {
        return url;
    }
    const size_t pathEnd = std::min(url.find_first_of("?#", path), url.size());
    std::string encoded = url.substr(0, path);
    for (size_t i = path; i < pathEnd; ++i) {
        const char c = url[i];
        if (keptInPath(c)) {
            encoded += c;
        } else if (c == '%' && i + 2 < pathEnd && isHex(url[i + 1]) && isHex(url[i + 2])) {
            // An escape already there is copied whole, so "%20" does not turn into "%2520", while
            // the "%" of "%zz" becomes "%25".
            encoded.append(url, i, 3);
            i += 2;
        } else {
            char escape[4];
            // The unsigned cast keeps a byte above 0x7F to two hex digits, which is all that
            // escape has room for.
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
            encoded += escape;
        }
    }
    encoded.append(url, pathEnd, std::string::npos);
    url.swap(encoded);
    return url;
}

int AgeFromBirthday(const char* birthday) {
    if (birthday == nullptr || *birthday == '\0') {
        return 0;
    }
    std::tm tm;
    ParseDateTimeFields(birthday, tm);
    // A birthday from outside may hold any numbers: no calendar date, no age.
    const int64_t year = static_cast<int64_t>(tm.tm_year) + 1900;
    if (year < 1 || year > 9999 || tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31) {
        return 0;
    }
    // Both dates are numbers of the form yyyymmdd, so the division drops month and day: for
    // 20000615, the difference on 20240614 is 239999 and the age 23, a day later 240000 and 24. A
    // birthday in the future gives 0.
    const int64_t born = (year * 100 + tm.tm_mon + 1) * 100 + tm.tm_mday;
    return static_cast<int>(std::max<int64_t>(0, (vq_date_number(nullptr) - born) / 10000));
}
