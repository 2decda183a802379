#include "base/vqText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Size of the character at p when all its bytes are there; 0 at the end or when a NUL cuts it short.
int wholeCharSize(const char* p) {
    if (*p == '\0') {
        return 0;
    }
    const int size = vq_utf8_char_size(p);
    for (int i = 1; i < size; ++i) {
        if (p[i] == '\0') {
            return 0;
        }
    }
    return size;
}

bool bytesEqual(const char* a, const char* b, size_t length, bool fold) {
    if (!fold) {
        return std::memcmp(a, b, length) == 0;
    }
    for (size_t i = 0; i < length; ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

size_t limitedLength(const char* text, int len) {
    const size_t length = std::strlen(text);
    return len < 0 ? length : std::min(length, static_cast<size_t>(len));
}

// First match of sub in text[from, limit); with wholeWord the byte before the match is checked only when
// the match does not start at `from`.
const char* findFrom(const char* text, size_t from, size_t limit, const char* sub, bool wholeWord,
                     bool fold) {
    const size_t subLength = std::strlen(sub);
    if (subLength == 0) {
        return nullptr;
    }
    for (size_t at = from; at + subLength <= limit; ++at) {
        if (!bytesEqual(text + at, sub, subLength, fold)) {
            continue;
        }
        if (wholeWord && ((at > from && isWordByte(text[at - 1])) || isWordByte(text[at + subLength]))) {
            continue;
        }
        return text + at;
    }
    return nullptr;
}

const char* findText(const char* text, const char* sub, bool wholeWord, int len, bool fold) {
    if (text == nullptr || sub == nullptr) {
        return nullptr;
    }
    return findFrom(text, 0, limitedLength(text, len), sub, wholeWord, fold);
}

bool replaceInBuffer(char* buffer, size_t bufferSize, const char* from, const char* to, bool wholeWord,
                     bool fold, bool firstOnly) {
    if (buffer == nullptr || from == nullptr || to == nullptr || *from == '\0') {
        return false;
    }
    const size_t fromLength = std::strlen(from);
    const size_t toLength = std::strlen(to);
    size_t length = std::strlen(buffer);
    size_t searchStart = 0;
    bool replaced = false;
    while (const char* match = findFrom(buffer, searchStart, length, from, wholeWord, fold)) {
        const size_t at = static_cast<size_t>(match - buffer);
        const size_t newLength = length - fromLength + toLength;
        if (newLength + 1 > bufferSize) {
            break;
        }
        std::memmove(buffer + at + toLength, buffer + at + fromLength, length - at - fromLength + 1);
        std::memcpy(buffer + at, to, toLength);
        length = newLength;
        searchStart = at + toLength;
        replaced = true;
        if (firstOnly) {
            break;
        }
    }
    return replaced;
}

}  // namespace

int vq_utf8_char_size(const char* p) {
    const unsigned char lead = static_cast<unsigned char>(*p);
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    if (lead < 0xF8) {
        return 4;
    }
    if (lead < 0xFC) {
        return 5;
    }
    return lead < 0xFE ? 6 : 1;
}

int vq_utf8_char_count(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    int count = 0;
    for (int size = wholeCharSize(text); size > 0; size = wholeCharSize(text)) {
        text += size;
        ++count;
    }
    return count;
}

int vq_utf8_prefix_bytes(const char* text, int chars) {
    if (text == nullptr) {
        return 0;
    }
    int bytes = 0;
    for (int i = 0; i < chars; ++i) {
        const int size = wholeCharSize(text + bytes);
        if (size == 0) {
            break;
        }
        bytes += size;
    }
    return bytes;
}

char* vq_utf8_truncate(char* text, int count) {
    if (text != nullptr && count >= 0 && vq_utf8_char_count(text) > count) {
        text[vq_utf8_prefix_bytes(text, count)] = '\0';
    }
    return text;
}

std::string vq_utf8_cut_bytes(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t bytes = 0;
    while (bytes < maxBytes) {
        const size_t size = static_cast<size_t>(std::max(1, vq_utf8_char_size(text.c_str() + bytes)));
        if (bytes + size > maxBytes)
            break;
        bytes += size;
    }
    return text.substr(0, bytes);
}

int vq_utf8_copy_chars(char* dst, const char* src, int maxChars) {
    if (dst == nullptr) {
        return 0;
    }
    int copied = 0;
    size_t bytes = 0;
    if (src != nullptr) {
        for (int size = wholeCharSize(src); size > 0 && (maxChars <= 0 || copied < maxChars);
             size = wholeCharSize(src + bytes)) {
            bytes += static_cast<size_t>(size);
            ++copied;
        }
        std::memmove(dst, src, bytes);
    }
    dst[bytes] = '\0';
    return copied;
}

void vq_to_half_width(std::string* text) {
    if (text == nullptr) {
        return;
    }
    std::string folded;
    folded.reserve(text->size());
    for (size_t i = 0; i < text->size();) {
        const size_t size =
            std::min(static_cast<size_t>(vq_utf8_char_size(text->c_str() + i)), text->size() - i);
        if (size == 3) {
            const auto* p = reinterpret_cast<const unsigned char*>(text->data() + i);
            const unsigned code = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            if (code == 0x3000) {
                folded.push_back(' ');
                i += size;
                continue;
            }
            if (code >= 0xFF01 && code <= 0xFF5E) {
                folded.push_back(static_cast<char>(code - 0xFEE0));
                i += size;
                continue;
            }
        }
        folded.append(*text, i, size);
        i += size;
    }
    text->swap(folded);
}

void vq_normalize_text(std::string* text) {
    vq_to_half_width(text);
    vq_trim(text, true, true);
}

void vq_append_string(std::string* target, const char* text) {
    if (target != nullptr && text != nullptr && *text != '\0') {
        target->append(text);
    }
}

void vq_assign_string(std::string* target, const char* text) {
    if (target != nullptr) {
        target->assign(text ? text : "");
    }
}

void vq_to_lower(std::string* text) {
    if (text != nullptr) {
        for (char& c : *text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
}

void vq_to_upper(std::string* text) {
    if (text != nullptr) {
        for (char& c : *text) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
}

std::vector<std::string> vq_split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string vq_markup_escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void vq_trim(std::string* text, bool left, bool right) {
    if (text == nullptr) {
        return;
    }
    if (right) {
        while (!text->empty() && isSpaceOrTab(text->back())) {
            text->pop_back();
        }
    }
    if (left) {
        size_t start = 0;
        while (start < text->size() && isSpaceOrTab((*text)[start])) {
            ++start;
        }
        text->erase(0, start);
    }
}

void vq_replace_all(std::string* text, const char* from, const char* to) {
    if (text == nullptr || from == nullptr || *from == '\0') {
        return;
    }
    const std::string replacement = to ? to : "";
    const size_t fromLength = std::strlen(from);
    for (size_t at = text->find(from); at != std::string::npos;
         at = text->find(from, at + replacement.size())) {
        text->replace(at, fromLength, replacement);
    }
}

bool vq_replace_char(char* text, char from, char to) {
    bool any = false;
    for (char* p = text; p != nullptr && *p != '\0'; ++p) {
        if (*p == from) {
            *p = to;
            any = true;
        }
    }
    return any;
}

bool vq_replace_in_buffer(char* buffer, size_t bufferSize, const char* from, const char* to, bool wholeWord) {
    return replaceInBuffer(buffer, bufferSize, from, to, wholeWord, false, false);
}

bool vq_replace_in_buffer_nocase(char* buffer, size_t bufferSize, const char* from, const char* to,
                                 bool wholeWord) {
    return replaceInBuffer(buffer, bufferSize, from, to, wholeWord, true, false);
}

bool vq_replace_first_in_buffer(char* buffer, size_t bufferSize, const char* from, const char* to,
                                bool wholeWord) {
    return replaceInBuffer(buffer, bufferSize, from, to, wholeWord, false, true);
}

const char* vq_find_text(const char* text, const char* sub, bool wholeWord, int len) {
    return findText(text, sub, wholeWord, len, false);
}

const char* vq_find_text_nocase(const char* text, const char* sub, bool wholeWord, int len) {
    return findText(text, sub, wholeWord, len, true);
}

int vq_count_text(const char* text, const char* sub, bool caseSensitive) {
    if (text == nullptr || sub == nullptr || *text == '\0' || *sub == '\0') {
        return 0;
    }
    const size_t length = std::strlen(text);
    const size_t subLength = std::strlen(sub);
    int count = 0;
    size_t from = 0;
    while (const char* match = findFrom(text, from, length, sub, false, !caseSensitive)) {
        ++count;
        from = static_cast<size_t>(match - text) + subLength;
    }
    return count;
}

int vq_common_prefix_length(const char* a, const char* b, int lenA, int lenB, bool caseSensitive) {
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    const size_t limit = std::min(limitedLength(a, lenA), limitedLength(b, lenB));
    size_t same = 0;
    while (same < limit && (caseSensitive ? a[same] == b[same] : foldAscii(a[same]) == foldAscii(b[same]))) {
        ++same;
    }
    return static_cast<int>(same);
}

const char* vq_find_last_char(const char* text, char c) {
    return text ? std::strrchr(text, c) : nullptr;
}

int vq_find_char(const char* text, char c, bool fromEnd, int len) {
    const char set[2] = {c, '\0'};
    return c == '\0' ? -1 : vq_find_any_char(text, set, fromEnd, len);
}

int vq_find_any_char(const char* text, const char* set, bool fromEnd, int len) {
    if (text == nullptr || set == nullptr || *set == '\0' || *text == '\0') {
        return -1;
    }
    const int limit = static_cast<int>(limitedLength(text, len));
    for (int i = 0; i < limit; ++i) {
        const int at = fromEnd ? limit - 1 - i : i;
        if (std::strchr(set, text[at]) != nullptr) {
            return at;
        }
    }
    return -1;
}

const char* vq_skip_chars(const char* text, const char* set) {
    if (text == nullptr || set == nullptr || *set == '\0') {
        return text;
    }
    while (*text != '\0' && std::strchr(set, *text) != nullptr) {
        ++text;
    }
    return text;
}

char* vq_trim_char_right(char* text, char c) {
    const char set[2] = {c, '\0'};
    return vq_trim_chars_right(text, set);
}

char* vq_trim_chars_right(char* text, const char* set) {
    if (text == nullptr || set == nullptr || *set == '\0') {
        return text;
    }
    size_t length = std::strlen(text);
    while (length > 0 && std::strchr(set, text[length - 1]) != nullptr) {
        text[--length] = '\0';
    }
    return text;
}

int vq_hex_byte(unsigned char byte, char* dst, const char* prefix, bool lowerCase) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    int written = 0;
    for (const char* p = prefix; p != nullptr && *p != '\0'; ++p) {
        dst[written++] = *p;
    }
    dst[written++] = digits[byte >> 4];
    dst[written++] = digits[byte & 0x0F];
    return written;
}

std::string vq_hex_string(const void* data, size_t size, vqHexCase letters) {
    std::string hex(size * 2, '\0');
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        vq_hex_byte(bytes[i], &hex[i * 2], nullptr, letters == vqHexCase::Lower);
    }
    return hex;
}

int vq_hex_digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int vq_round_to_int(float x) {
    if (std::isnan(x)) {
        return 0;
    }
    const double value =
        std::clamp(static_cast<double>(x), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    const double whole = std::trunc(value);
    const double dropped = value - whole;
    int result = static_cast<int>(whole);
    if (dropped > 0.5 && result < INT32_MAX) {
        ++result;
    } else if (dropped < -0.5 && result > INT32_MIN) {
        --result;
    }
    return result;
}

unsigned vq_string_hash(const char* text, int len) {
    if (text == nullptr) {
        return 0;
    }
    const size_t length = len > 0 ? static_cast<size_t>(len) : std::strlen(text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // Byte i counts at bit 8 * (i % 4): the sum of the little-endian 32-bit words, taken a word at a time
    // (a chat store's full save hashes every record).
    uint32_t hash = 0;
    size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        hash += static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
                static_cast<uint32_t>(bytes[i + 2]) << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
    }
    for (; i < length; ++i) {
        hash += static_cast<uint32_t>(bytes[i]) << (8 * (i % 4));
    }
    return hash;
}

std::string vq_format_thousands(int64_t value) {
    const std::string digits = std::to_string(value);
    const size_t first = value < 0 ? 1 : 0;
    std::string out = digits.substr(0, first);
    const size_t count = digits.size() - first;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[first + i]);
    }
    return out;
}

int vq_utf8_whole_char_size(const char* p, int remaining) {
    if (remaining <= 0)
        return -1;
    const unsigned char c = static_cast<unsigned char>(p[0]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    for (int k = 1; k < n; ++k) {
        if (k >= remaining)
            return -1;
        if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80)
            return 0;
    }
    return n;
}

std::string vq_utf8_sanitize(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const int n = vq_utf8_whole_char_size(text.data() + i, static_cast<int>(text.size() - i));
        if (n > 0)
            out.append(text, i, static_cast<size_t>(n));
        i += n > 0 ? static_cast<size_t>(n) : 1;
    }
    return out;
}
