#include "runtime/vqValidators.h"

#include "base/vqText.h"

#include <cctype>
#include <cstring>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool allDigits(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

// Visible ASCII from "!" to "~".
bool isPasswordText(const char* text) {
    size_t length = std::strlen(text);
    if (length < 6 || length > 15)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '!' || text[i] > '~')
            return false;
    }
    return true;
}

bool report(bool ok, std::string* messageKey, const char* key) {
    if (messageKey)
        *messageKey = ok ? "" : key;
    return ok;
}

}  // namespace

bool IsMobilePhoneNumber(const char* text, std::string* digits) {
    if (!text)
        return false;
    size_t length = std::strlen(text);
    size_t prefix = 0;
    if (length == 12 && text[0] == '0') {
        prefix = 1;
    } else if (length == 14 && std::strncmp(text, "+86", 3) == 0) {
        prefix = 3;
    } else if (length == 15 && std::strncmp(text, "0086", 4) == 0) {
        prefix = 4;
    } else if (length != 11) {
        return false;
    }
    const char* number = text + prefix;
    if (number[0] != '1' || !allDigits(number, 11))
        return false;
    if (digits)
        digits->assign(number, 11);
    return true;
}

bool IsFourDigitCode(const char* text) {
    return text && std::strlen(text) == 4 && allDigits(text, 4);
}

bool IsValidAccountName(const char* text) {
    if (!text)
        return false;
    size_t length = std::strlen(text);
    if (length < 5 || length > 15 || !isLetter(text[0]))
        return false;
    for (size_t i = 1; i < length; ++i) {
        if (!isLetter(text[i]) && !isDigit(text[i]) && text[i] != '_')
            return false;
    }
    return true;
}

bool CheckNickname(const char* text, std::string* messageKey) {
    const char* key = "@msg_invalidnickname";
    if (!text)
        return report(false, messageKey, key);
    size_t length = std::strlen(text);
    // Every character whole: a count that stops short of the end means one is cut off.
    if (static_cast<size_t>(vq_utf8_prefix_bytes(text, vq_utf8_char_count(text))) != length) {
        return report(false, messageKey, key);
    }
    int characters = vq_utf8_char_count(text);
    if (characters < 2 || characters > 10)
        return report(false, messageKey, key);
    for (const char* p = text; *p; p += vq_utf8_char_size(p)) {
        if (vq_utf8_char_size(p) == 1 && !isLetter(*p))
            return report(false, messageKey, key);
    }
    return report(true, messageKey, key);
}

bool CheckPassword(const char* text, std::string* messageKey) {
    bool ok = text && isPasswordText(text) && std::strcmp(text, "219301") != 0;
    return report(ok, messageKey, "@msg_invalidpassword");
}

bool CheckPasswordIgnoreNumber(const char* text, std::string* messageKey) {
    return report(text && isPasswordText(text), messageKey, "@msg_invalidpassword_ignorenumber");
}

std::string CutAtUnprintable(const std::string& text) {
    size_t end = 0;
    while (end < text.size() && text[end] >= 33 && text[end] <= 126)
        ++end;
    return text.substr(0, end);
}
