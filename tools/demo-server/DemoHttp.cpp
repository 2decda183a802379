/*
 * Turns url-encoded text and Cookie headers into lists of name and value pairs and looks names up
 * in them. The lists keep the text's order and its duplicates, and a lookup takes the first match.
 * DemoRequest's accessors read the lists already filled in; where both are consulted, the query
 * comes before the form.
 */
#include "tools/demo-server/DemoHttp.h"

#include "base/vqText.h"

#include <cstdlib>

namespace demo {
namespace {

// Decodes text[begin, end) and never reads past end, so an escape cut off by the next separator
// stays as it is: "%41+b" gives "A b", while "%4" stays "%4".
std::string decode(const std::string& text, size_t begin, size_t end) {
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < end && vq_hex_digit_value(text[i + 1]) >= 0 &&
                   vq_hex_digit_value(text[i + 2]) >= 0) {
            out += static_cast<char>(vq_hex_digit_value(text[i + 1]) * 16 + vq_hex_digit_value(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

std::string firstOf(const NameValues& values, const std::string& name) {
    for (const auto& [key, value] : values) {
        if (key == name)
            return value;
    }
    return "";
}

bool contains(const NameValues& values, const std::string& name) {
    for (const auto& pair : values) {
        if (pair.first == name)
            return true;
    }
    return false;
}

}  // namespace

std::string DemoRequest::param(const std::string& name) const {
    // Presence decides, not the value: an empty "a=" in the query still hides "a=1" in the form.
    return contains(query, name) ? firstOf(query, name) : firstOf(form, name);
}

int64_t DemoRequest::intParam(const std::string& name) const {
    // strtoll reads the leading digits and stops, so "12abc" gives 12, and a number out of range
    // becomes the nearest int64_t limit.
    return std::strtoll(param(name).c_str(), nullptr, 10);
}

bool DemoRequest::has(const std::string& name) const {
    return contains(query, name) || contains(form, name);
}

std::string DemoRequest::cookie(const std::string& name) const {
    return firstOf(cookies, name);
}

NameValues ParseUrlEncoded(const std::string& text) {
    NameValues pairs;
    size_t start = 0;
    while (start <= text.size()) {
        size_t amp = text.find('&', start);
        if (amp == std::string::npos)
            amp = text.size();
        // Empty pieces, as in "a=1&&b=2" or after a last '&', make no pair.
        if (amp > start) {
            size_t eq = text.find('=', start);
            // An '=' beyond the '&' belongs to a later pair: "a&b=2" gives "a" an empty value.
            if (eq == std::string::npos || eq > amp)
                pairs.emplace_back(decode(text, start, amp), "");
            else
                pairs.emplace_back(decode(text, start, eq), decode(text, eq + 1, amp));
        }
        start = amp + 1;
    }
    return pairs;
}

// Values are trimmed of spaces but not percent-decoded, and a part without '=' is dropped.
NameValues ParseCookieHeader(const std::string& text) {
    NameValues pairs;
    size_t start = 0;
    while (start < text.size()) {
        size_t semi = text.find(';', start);
        if (semi == std::string::npos)
            semi = text.size();
        std::string part = text.substr(start, semi - start);
        size_t eq = part.find('=');
        if (eq != std::string::npos)
            pairs.emplace_back(trim(part.substr(0, eq)), trim(part.substr(eq + 1)));
        start = semi + 1;
    }
    return pairs;
}

}  // namespace demo
