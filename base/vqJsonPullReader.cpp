/*
 * Walks JSON text from front to back without building a tree. A caller enters an object or array,
 * loops on nextKey or nextElement, and must read or skip one value per step; at_ is the shared
 * position and first_ holds one flag for each open container. Those loops end with false both at
 * the closing bracket and on failure, so finish has the last word. Input outside the simple cases,
 * such as escaped keys, surrogate pairs or very long numbers, is given up and not approximated.
 */
#include "base/vqJsonPullReader.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Digits a number may have before and after its point: below 19, an integer always fits 64 bits, and the
// full reader never finds such a number too big.
constexpr int kMaxDigits = 18;
// With at most 18 digits before the point and an exponent of at most 99, a number stays below
// 1e117, far inside the range of a double.
constexpr int kMaxExponentDigits = 2;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes that end a plain run of a string: the closing quote, an escape, or a raw control byte (refused).
constexpr std::array<bool, 256> kStopsText = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c)
        stops[static_cast<size_t>(c)] = true;
    stops['"'] = true;
    stops['\\'] = true;
    return stops;
}();

// The first byte from at that ends a plain run, or end. Texts are most of a reply's bytes, so sixteen are
// tested at a time where SSE2 is there, then eight: a byte that equals one of the two, or lies below 0x20,
// sets its top bit in the mask (bits above the first set one may be wrong, and are not used).
const char* endOfRun(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    // At least sixteen bytes must remain, so the unaligned load stays inside the text; the shorter
    // rest goes to the loops below.
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Unsigned: a byte is a control byte when the larger of it and 0x1F is 0x1F.
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                         _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl));
        if (const int mask = _mm_movemask_epi8(stops); mask != 0)
            return at + std::countr_zero(static_cast<unsigned>(mask));
        at += 16;
    }
#endif
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kTops = 0x8080808080808080ULL;
    // XOR with a repeated character turns each matching byte into zero, and this sets the top bit
    // of a zero byte. A borrow can also mark bytes above the first real hit, never below it.
    const auto zeroBytes = [](uint64_t v) { return (v - kOnes) & ~v & kTops; };
    while (end - at >= 8) {
        uint64_t word;
        std::memcpy(&word, at, sizeof(word));
        const uint64_t stops = zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\')) |
                               ((word - kOnes * 0x20) & ~word & kTops);
        if (stops != 0) {
            // In little-endian order the lowest marked byte is the first in the text: a stop in
            // byte 2 sets bit 23, and 23 / 8 gives 2. Otherwise the byte loop below finds the
            // place.
            if constexpr (std::endian::native == std::endian::little)
                return at + std::countr_zero(stops) / 8;
            break;
        }
        at += 8;
    }
    while (at < end && !kStopsText[static_cast<unsigned char>(*at)])
        ++at;
    return at;
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Codes up to 0xFFFF take at most three bytes: 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
// Surrogates are turned away by escape before they get here.
void appendUtf8(std::string* out, unsigned code) {
    if (code < 0x80) {
        out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (code >> 6)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xE0 | (code >> 12)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

char vqJsonPullReader::skipSpace() {
    while (at_ < end_ && isSpace(*at_))
        ++at_;
    return at_ < end_ ? *at_ : '\0';
}

bool vqJsonPullReader::enter(char open) {
    // One root only.
    if (failed_ || peek() != open || depth_ >= kMaxDepth || (depth_ == 0 && rooted_))
        return giveUp();
    // Stays set after the root closes, so a second root as in {}{} is refused. finish also
    // requires it, which rules out a bare number or string as the whole text.
    rooted_ = true;
    ++at_;
    first_[depth_++] = true;
    return true;
}

// The stack does not record which bracket was opened, so enterObject must be paired with nextKey
// and enterArray with nextElement.
bool vqJsonPullReader::next(char close) {
    if (failed_ || depth_ == 0)
        return giveUp();
    const char c = peek();
    if (c == close) {
        ++at_;
        --depth_;
        return false;
    }
    if (first_[depth_ - 1]) {
        first_[depth_ - 1] = false;
        return true;
    }
    if (c != ',')
        return giveUp();
    // What follows the comma is not looked at here: in [1,] the caller's next read meets the
    // bracket and gives up.
    ++at_;
    return true;
}

bool vqJsonPullReader::enterObject() {
    return enter('{');
}

bool vqJsonPullReader::enterArray() {
    return enter('[');
}

bool vqJsonPullReader::nextElement() {
    return next(']');
}

bool vqJsonPullReader::nextKey(std::string_view* key) {
    if (!next('}'))
        return false;
    if (peek() != '"')
        return giveUp();
    // The key is a view into the input and lasts only as long as that text. A backslash ends the
    // run before the quote, so a key with an escape is given up.
    const char* start = ++at_;
    at_ = endOfRun(at_, end_);
    if (at_ >= end_ || *at_ != '"')
        return giveUp();
    *key = std::string_view(start, static_cast<size_t>(at_ - start));
    ++at_;
    if (peek() != ':')
        return giveUp();
    ++at_;
    return true;
}

bool vqJsonPullReader::atNull() {
    // Looks at one letter and consumes nothing; skipValue then checks the whole word and steps
    // over it.
    return peek() == 'n';
}

bool vqJsonPullReader::viewText(std::string_view* out, std::string* storage) {
    if (failed_ || peek() != '"')
        return giveUp();
    const char* start = at_ + 1;
    const char* stop = endOfRun(start, end_);
    if (stop < end_ && *stop == '"') {
        *out = std::string_view(start, static_cast<size_t>(stop - start));
        at_ = stop + 1;
        return true;
    }
    // at_ still stands on the opening quote, so text decodes the string from its start. The view
    // then points into storage and holds only until storage changes.
    storage->clear();
    if (!text(storage))
        return false;
    *out = *storage;
    return true;
}

bool vqJsonPullReader::text(std::string* out) {
    // Expects at_ on the opening quote. A null out checks the string and steps over it without
    // keeping anything.
    ++at_;
    for (;;) {
        const char* run = at_;
        at_ = endOfRun(at_, end_);
        if (out)
            out->append(run, static_cast<size_t>(at_ - run));
        if (at_ >= end_)
            return giveUp();
        const char c = *at_++;
        if (c == '"')
            return true;
        if (c != '\\' || !escape(out))
            return giveUp();
    }
}

// Starts just after the backslash. It returns plain false on failure, and text turns that into
// giveUp.
bool vqJsonPullReader::escape(std::string* out) {
    if (at_ >= end_)
        return false;
    char decoded = 0;
    switch (*at_++) {
        case '"':
            decoded = '"';
            break;
        case '\\':
            decoded = '\\';
            break;
        case '/':
            decoded = '/';
            break;
        case 'b':
            decoded = '\b';
            break;
        case 'f':
            decoded = '\f';
            break;
        case 'n':
            decoded = '\n';
            break;
        case 'r':
            decoded = '\r';
            break;
        case 't':
            decoded = ' ';  // a document keeps no tab in its texts
            break;
        case 'u': {
            if (end_ - at_ < 4)
                return false;
            unsigned code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(*at_++);
                if (digit < 0)
                    return false;
                // Each digit shifts the code by four bits: 00e9 runs through 0, 0, 14 and 233,
                // which is 0xE9.
                code = code * 16 + static_cast<unsigned>(digit);
            }
            // Pairs and NUL are left to the full reader.
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
                return false;
            // Blanks the same two characters as blankTabs in vqJsonNode, so a text reads the same
            // through either class.
            if (out)
                appendUtf8(out, code == '\t' || code == 0x1C ? ' ' : code);
            return true;
        }
        default:
            return false;
    }
    if (out)
        out->push_back(decoded);
    return true;
}

bool vqJsonPullReader::number(int64_t* integer) {
    const bool minus = at_ < end_ && *at_ == '-';
    if (minus)
        ++at_;
    const char* digits = at_;
    int64_t value = 0;
    while (at_ < end_ && isDigit(*at_)) {
        // Stops before a nineteenth digit is added, so value stays at or below 999999999999999999
        // and cannot overflow.
        if (at_ - digits == kMaxDigits)
            return giveUp();
        value = value * 10 + (*at_++ - '0');
    }
    const long count = at_ - digits;
    // A lone minus has no digits, and 01 has a leading zero, which JSON forbids; a single 0
    // passes.
    if (count == 0 || (*digits == '0' && count > 1))
        return giveUp();
    bool whole = true;
    if (at_ < end_ && *at_ == '.') {
        const char* fraction = ++at_;
        while (at_ < end_ && isDigit(*at_))
            ++at_;
        if (at_ == fraction || at_ - fraction > kMaxDigits)
            return giveUp();
        whole = false;
    }
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
        ++at_;
        if (at_ < end_ && (*at_ == '+' || *at_ == '-'))
            ++at_;
        const char* exponent = at_;
        while (at_ < end_ && isDigit(*at_))
            ++at_;
        if (at_ == exponent || at_ - exponent > kMaxExponentDigits)
            return giveUp();
        whole = false;
    }
    // A caller asking for an integer gets only plain digits: 1.0 and 1e2 are given up although
    // their values are whole. With a null pointer only the form is checked.
    if (integer) {
        // -0 may read as a double; left to the full reader.
        if (!whole || (minus && value == 0))
            return giveUp();
        *integer = minus ? -value : value;
    }
    return true;
}

bool vqJsonPullReader::readInteger(int64_t* out) {
    const char c = peek();
    if (failed_ || !(c == '-' || isDigit(c)))
        return giveUp();
    return number(out);
}

bool vqJsonPullReader::literal(std::string_view word) {
    // The length is compared first, so the view does not reach past the end of the text.
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
        return giveUp();
    at_ += word.size();
    return true;
}

bool vqJsonPullReader::skipValue() {
    if (failed_)
        return false;
    const char c = peek();
    switch (c) {
        case '{': {
            // The result can go unused because nextKey tests failed_ itself and ends the loop.
            // enter refuses to pass kMaxDepth, which also bounds this recursion.
            enterObject();
            std::string_view key;
            while (nextKey(&key)) {
                if (!skipValue())
                    return false;
            }
            return !failed_;
        }
        case '[':
            enterArray();
            while (nextElement()) {
                if (!skipValue())
                    return false;
            }
            return !failed_;
        case '"':
            return text(nullptr);
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            if (c == '-' || isDigit(c))
                return number(nullptr);
            return giveUp();
    }
}

bool vqJsonPullReader::viewValue(std::string_view* raw) {
    // raw covers the value exactly as written, quotes and escapes included, and is left unchanged
    // when the value cannot be skipped.
    const char* start = mark();
    if (!skipValue())
        return false;
    *raw = textFrom(start);
    return true;
}

bool vqJsonPullReader::finish() {
    // peek gives NUL both at the end and on a raw NUL byte in the text, so at_ is compared with
    // end_ as well.
    if (failed_ || !rooted_ || depth_ != 0 || peek() != '\0' || at_ != end_)
        return giveUp();
    return true;
}
