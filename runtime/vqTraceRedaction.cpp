#include "runtime/vqTraceRedaction.h"

#include <cctype>

namespace {

constexpr const char* kMask = "***";

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool isSecretName(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"token", "secret", "pwd", "password"}) {
        if (name.find(word) != std::string::npos)
            return true;
    }
    return false;
}

size_t findQuote(const std::string& text, size_t from) {
    while (from < text.size() && text[from] != '"')
        from += text[from] == '\\' ? 2 : 1;
    return from < text.size() ? from : std::string::npos;
}

// After a quoted JSON name and its colon: masks a string value. Returns where scanning goes on.
size_t maskJsonValue(std::string* text, size_t at) {
    while (at < text->size() && std::isspace(static_cast<unsigned char>((*text)[at])))
        ++at;
    if (at >= text->size() || (*text)[at] != '"')
        return at;
    size_t end = findQuote(*text, at + 1);
    if (end == std::string::npos)
        end = text->size();
    text->replace(at + 1, end - at - 1, kMask);
    // Past the closing quote, so it is not read as the start of a name.
    return at + 2 + std::char_traits<char>::length(kMask);
}

// A form or query value runs to the next "&", white space or the end.
size_t maskFieldValue(std::string* text, size_t at) {
    size_t end = at;
    while (end < text->size() && (*text)[end] != '&' &&
           !std::isspace(static_cast<unsigned char>((*text)[end]))) {
        ++end;
    }
    text->replace(at, end - at, kMask);
    return at + std::char_traits<char>::length(kMask);
}

bool startsAtNoCase(const std::string& text, size_t at, const char* what) {
    for (size_t k = 0; what[k]; ++k) {
        if (at + k >= text.size() || std::tolower(static_cast<unsigned char>(text[at + k])) != what[k])
            return false;
    }
    return true;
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
        if (!isSecretName(text->substr(i + 3, close - i - 3)) || !startsAtNoCase(*text, at, "%22")) {
            i = at;
            continue;
        }
        size_t end = text->find("%22", at + 3);
        if (end == std::string::npos)
            end = text->size();
        text->replace(at + 3, end - at - 3, kMask);
        i = at + 3 + std::char_traits<char>::length(kMask) + 3;
    }
}

}  // namespace

void vqRedactSecrets(std::string* text) {
    size_t i = 0;
    while (i < text->size()) {
        char c = (*text)[i];
        if (c == '"') {
            size_t close = findQuote(*text, i + 1);
            if (close == std::string::npos)
                return;
            size_t colon = close + 1;
            while (colon < text->size() && std::isspace(static_cast<unsigned char>((*text)[colon])))
                ++colon;
            if (colon < text->size() && (*text)[colon] == ':' &&
                isSecretName(text->substr(i + 1, close - i - 1))) {
                i = maskJsonValue(text, colon + 1);
            } else {
                i = close + 1;
            }
        } else if (isNameChar(c) && (i == 0 || !isNameChar((*text)[i - 1]))) {
            size_t end = i;
            while (end < text->size() && isNameChar((*text)[end]))
                ++end;
            if (end < text->size() && (*text)[end] == '=' && isSecretName(text->substr(i, end - i))) {
                i = maskFieldValue(text, end + 1);
            } else {
                i = end;
            }
        } else {
            ++i;
        }
    }
    redactEncodedJson(text);
}
