#include "runtime/vqTraceRedaction.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace {

constexpr std::string_view kMask = "***";

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

char lowered(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// `what` is lower case.
bool startsAtNoCase(const std::string& text, size_t at, std::string_view what) {
    for (size_t k = 0; k < what.size(); ++k) {
        if (at + k >= text.size() || lowered(text[at + k]) != what[k])
            return false;
    }
    return true;
}

size_t findNoCase(const std::string& text, std::string_view what, size_t from) {
    for (size_t at = from; at + what.size() <= text.size(); ++at) {
        if (startsAtNoCase(text, at, what))
            return at;
    }
    return std::string::npos;
}

// "sign" counts only where a word of the name starts (sign, signature, apiSign, app_sign), so that
// "design" or "assign" stay readable.
bool hasWordStartingWith(std::string_view name, const std::string& lower, std::string_view word) {
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
        if (at == 0 || !std::isalpha(static_cast<unsigned char>(name[at - 1])) ||
            (std::islower(static_cast<unsigned char>(name[at - 1])) &&
             std::isupper(static_cast<unsigned char>(name[at])))) {
            return true;
        }
    }
    return false;
}

bool isSecretName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = lowered(c);
    for (const char* word : {"token", "secret", "pwd", "password", "authorization", "cookie", "authcode",
                             "auth_code", "qr_code", "ticket"}) {
        if (lower.find(word) != std::string::npos)
            return true;
    }
    // A phone number travels with its code in some queries ("phone", "user_phone"; not "phoneme").
    if (lower.ends_with("phone"))
        return true;
    // The session cookie.
    return lower == "sc1" || hasWordStartingWith(name, lower, "sign");
}

size_t findQuote(const std::string& text, size_t from) {
    while (from < text.size() && text[from] != '"')
        from += text[from] == '\\' ? 2 : 1;
    return from < text.size() ? from : std::string::npos;
}

// After a quoted JSON name and its colon: masks a string value. Returns where scanning goes on.
size_t maskJsonValue(std::string* text, size_t at) {
    while (at < text->size() && isSpace((*text)[at]))
        ++at;
    if (at >= text->size() || (*text)[at] != '"')
        return at;
    size_t end = findQuote(*text, at + 1);
    if (end == std::string::npos)
        end = text->size();
    text->replace(at + 1, end - at - 1, kMask);
    // Past the closing quote, so it is not read as the start of a name.
    return at + 2 + kMask.size();
}

enum class Spelling { Plain, PercentEncoded };

// A form or query value runs to the next "&" (or its encoded form), white space or the end.
size_t maskFieldValue(std::string* text, size_t at, Spelling spelling) {
    size_t end = at;
    while (end < text->size() && (*text)[end] != '&' && !isSpace((*text)[end]) &&
           !(spelling == Spelling::PercentEncoded && startsAtNoCase(*text, end, "%26"))) {
        ++end;
    }
    text->replace(at, end - at, kMask);
    return at + kMask.size();
}

// A header value runs to the end of its line.
size_t maskLineRest(std::string* text, size_t at) {
    while (at < text->size() && ((*text)[at] == ' ' || (*text)[at] == '\t'))
        ++at;
    size_t end = text->find_first_of("\r\n", at);
    if (end == std::string::npos)
        end = text->size();
    text->replace(at, end - at, kMask);
    return at + kMask.size();
}

// A "code" field of a query or form is a one-time login code handed to a web app (code=..., also after
// "%3F" or "%26" inside an encoded address); elsewhere "code" is a reply's status and stays readable.
bool isQueryCode(const std::string& text, size_t begin, std::string_view name, bool encoded) {
    std::string lower(name);
    for (char& c : lower)
        c = lowered(c);
    if (lower != "code")
        return false;
    if (encoded)
        return startsAtNoCase(text, begin - 1, "%3f") || startsAtNoCase(text, begin - 1, "%26");
    return begin > 0 && (text[begin - 1] == '?' || text[begin - 1] == '&');
}

// After a bare name from begin to end: "name=value", "name%3Dvalue" inside an encoded text, and
// "Name: value" as in headers. Returns where scanning goes on.
size_t maskAfterName(std::string* text, size_t begin, size_t end) {
    std::string_view name = std::string_view(*text).substr(begin, end - begin);
    const bool encoded = begin > 0 && (*text)[begin - 1] == '%';
    // The two hex digits of the escape before it ("%3Ftoken") are no part of the name.
    if (encoded && name.size() > 2 && std::isxdigit(static_cast<unsigned char>(name[0])) &&
        std::isxdigit(static_cast<unsigned char>(name[1]))) {
        name.remove_prefix(2);
    }
    if (end >= text->size() || (!isSecretName(name) && !isQueryCode(*text, begin, name, encoded)))
        return end;
    if ((*text)[end] == '=')
        return maskFieldValue(text, end + 1, Spelling::Plain);
    if (startsAtNoCase(*text, end, "%3d"))
        return maskFieldValue(text, end + 3, Spelling::PercentEncoded);
    if ((*text)[end] == ':')
        return maskLineRest(text, end + 1);
    return end;
}

// Where the text around a URL goes on.
bool endsUrl(char c) {
    return isSpace(c) || c == '"' || c == '\'' || c == '<' || c == '>';
}

size_t urlEnd(const std::string& text, size_t from) {
    size_t end = from;
    while (end < text.size() && !endsUrl(text[end]))
        ++end;
    return end;
}

// Where the host part of a URL ends: at its path, query or fragment, or where the text around it goes on.
size_t hostPartEnd(const std::string& text, size_t from, Spelling spelling) {
    size_t end = from;
    for (; end < text.size(); ++end) {
        char c = text[end];
        if (endsUrl(c))
            break;
        if (spelling == Spelling::Plain && (c == '/' || c == '?' || c == '#'))
            break;
        if (spelling == Spelling::PercentEncoded &&
            (c == '&' || startsAtNoCase(text, end, "%2f") || startsAtNoCase(text, end, "%3f") ||
             startsAtNoCase(text, end, "%23"))) {
            break;
        }
    }
    return end;
}

// scheme://user:password@host, also percent-encoded inside another URL's query.
void maskUserInfo(std::string* text, Spelling spelling) {
    const std::string_view schemeEnd = spelling == Spelling::Plain ? "://" : "%3a%2f%2f";
    const std::string_view atSign = spelling == Spelling::Plain ? "@" : "%40";
    size_t i = 0;
    while ((i = findNoCase(*text, schemeEnd, i)) != std::string::npos) {
        const size_t start = i + schemeEnd.size();
        size_t end = hostPartEnd(*text, start, spelling);
        size_t at = std::string_view(*text).substr(start, end - start).rfind(atSign);
        if (at != std::string_view::npos) {
            text->replace(start, at, kMask);
            end = start + kMask.size() + (end - start - at);
        }
        i = end;
    }
}

// JSON inside an url-encoded form value: %22name%22%3A%22value%22.
void redactEncodedJson(std::string* text) {
    size_t i = 0;
    while ((i = text->find("%22", i)) != std::string::npos) {
        size_t close = text->find("%22", i + 3);
        if (close == std::string::npos)
            return;
        size_t at = close + 3;
        if (!startsAtNoCase(*text, at, "%3a")) {
            i = close;
            continue;
        }
        at += 3;
        while (startsAtNoCase(*text, at, "%20"))
            at += 3;
        if (!isSecretName(std::string_view(*text).substr(i + 3, close - i - 3)) ||
            !startsAtNoCase(*text, at, "%22")) {
            i = at;
            continue;
        }
        size_t end = text->find("%22", at + 3);
        if (end == std::string::npos)
            end = text->size();
        text->replace(at + 3, end - at - 3, kMask);
        i = at + 3 + kMask.size() + 3;
    }
}

void appendHex(std::string* out, unsigned char c) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    *out += "\\x";
    *out += kDigits[c >> 4];
    *out += kDigits[c & 0x0F];
}

}  // namespace

void vqRedactSecrets(std::string* text) {
    maskUserInfo(text, Spelling::Plain);
    maskUserInfo(text, Spelling::PercentEncoded);
    size_t i = 0;
    while (i < text->size()) {
        char c = (*text)[i];
        if (c == '"') {
            size_t close = findQuote(*text, i + 1);
            if (close == std::string::npos)
                return;
            size_t colon = close + 1;
            while (colon < text->size() && isSpace((*text)[colon]))
                ++colon;
            if (colon < text->size() && (*text)[colon] == ':' &&
                isSecretName(std::string_view(*text).substr(i + 1, close - i - 1))) {
                i = maskJsonValue(text, colon + 1);
            } else {
                i = close + 1;
            }
        } else if (isNameChar(c) && (i == 0 || !isNameChar((*text)[i - 1]))) {
            size_t end = i;
            while (end < text->size() && isNameChar((*text)[end]))
                ++end;
            i = maskAfterName(text, i, end);
        } else {
            ++i;
        }
    }
    redactEncodedJson(text);
}

void vqDropAddressQueries(std::string* text) {
    size_t i = 0;
    while ((i = text->find("://", i)) != std::string::npos) {
        const size_t start = i + 3;
        const size_t end = urlEnd(*text, start);
        const size_t query = text->find_first_of("?#", start);
        if (query < end)
            text->erase(query, end - query);
        i = std::min(query, end);
    }
}

std::string vqEscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // A C1 control in UTF-8: terminals take U+009B as the start of an escape sequence.
            appendHex(&out, c);
            appendHex(&out, next);
            ++i;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            appendHex(&out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string vqLogSafe(std::string text) {
    vqRedactSecrets(&text);
    return vqEscapeControls(text);
}
