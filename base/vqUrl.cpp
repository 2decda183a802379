/*
 * Percent-encodes and decodes text and takes URLs apart. The encoders differ only in the
 * EncodeMode they hand to encodeInto(), which asks keptAsIs() about each byte and passes its
 * output to a sink character by character; decodeInto() uses the same sink scheme, so one loop
 * serves both the std::string and the raw buffer variants. vq_same_url() compares the pieces
 * vq_parse_url() produces, while vq_resolve_web_url() leaves parsing to libcurl's URL API. No
 * state is kept between calls.
 */
#include "base/vqUrl.h"

#include "base/vqText.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// From narrowest to widest set of kept characters beyond letters and digits: Strict, Unreserved,
// Component, Form. Form and Component also turn a space into "+"; the other two write "%20".
enum class EncodeMode { Strict, Form, Component, Unreserved };

// Compares plain ranges instead of calling std::isalnum, so the locale has no say and bytes from
// 0x80 up are never kept; a UTF-8 "é" is thus encoded byte by byte as "%C3%A9".
bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool keptAsIs(unsigned char c, EncodeMode mode) {
    // Unreserved has to be answered first: the shared test below lets "/" through, which this mode
    // must encode.
    if (mode == EncodeMode::Unreserved) {
        return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    }
    if (isAsciiAlnum(c) || c == '/' || c == '.') {
        return true;
    }
    if (mode == EncodeMode::Strict) {
        return false;
    }
    // "&" and "=" are in the list below because Form keeps them, so Component has to turn them
    // away before that lookup.
    if (mode == EncodeMode::Component && (c == '&' || c == '=')) {
        return false;
    }
    return std::strchr("!&'()*-:=?_~", c) != nullptr;
}

// Writes the encoded form of src into out (which may be null to only count) and returns its length.
template <typename Sink>
int encodeInto(const char* src, size_t len, EncodeMode mode, Sink&& put) {
    int count = 0;
    for (size_t i = 0; i < len; ++i) {
        auto c = static_cast<unsigned char>(src[i]);
        if (keptAsIs(c, mode)) {
            put(static_cast<char>(c));
            count += 1;
        } else if (c == ' ' && (mode == EncodeMode::Form || mode == EncodeMode::Component)) {
            put('+');
            count += 1;
        } else {
            char escaped[3];
            // vq_hex_byte() writes no terminator, so three bytes hold "%" and two digits exactly,
            // and the returned length bounds the copy.
            const int written = vq_hex_byte(c, escaped, "%", false);
            for (int k = 0; k < written; ++k) {
                put(escaped[k]);
            }
            count += written;
        }
    }
    return count;
}

std::string encodeString(const std::string& text, EncodeMode mode) {
    std::string out;
    // Room for the unescaped case only; the string grows when escapes make the result longer, up
    // to three times the input.
    out.reserve(text.size());
    encodeInto(text.data(), text.size(), mode, [&out](char c) { out.push_back(c); });
    return out;
}

// Digit value of one character after "%": letters keep counting past "F" ("G" is 16), anything else is 0.
int digitValue(unsigned char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return 0;
}

// A "%" with fewer than two characters behind it is copied as it stands, so the decoder never reads
// past the end of its input.
template <typename Sink>
int decodeInto(const char* src, size_t len, Sink&& put) {
    int count = 0;
    for (size_t i = 0; i < len; ++i) {
        char c = src[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%' && i + 1 < len && src[i + 1] == '%') {
            i += 1;
        } else if (c == '%' && i + 2 < len) {
            int high = digitValue(static_cast<unsigned char>(src[i + 1]));
            int low = digitValue(static_cast<unsigned char>(src[i + 2]));
            // For "%2F" high is 2 and low is 15, giving 0x20 | 0x0F = 0x2F, a "/". The mask drops
            // what a letter past "F" would push above one byte.
            c = static_cast<char>(((high << 4) & 0xFF) | low);
            i += 2;
        }
        put(c);
        count += 1;
    }
    return count;
}

// Changes A to Z only, so the bytes of UTF-8 sequences pass through untouched.
std::string lowerAscii(const char* text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

std::string vq_url_encode(const std::string& text, bool strict) {
    return encodeString(text, strict ? EncodeMode::Strict : EncodeMode::Form);
}

std::string vq_url_encode_component(const std::string& text) {
    return encodeString(text, EncodeMode::Component);
}

std::string vq_url_encode_rfc3986(const std::string& text) {
    return encodeString(text, EncodeMode::Unreserved);
}

// Call it with a null dst to learn the length, then with a buffer of that many bytes plus one for
// the NUL, which the returned count leaves out. A null src returns 0 and leaves dst unwritten.
int vq_url_encode_buffer(const char* src, char* dst, bool strict) {
    if (src == nullptr) {
        return 0;
    }
    EncodeMode mode = strict ? EncodeMode::Strict : EncodeMode::Form;
    char* at = dst;
    int count = encodeInto(src, std::strlen(src), mode, [&at](char c) {
        if (at != nullptr) {
            *at++ = c;
        }
    });
    if (at != nullptr) {
        *at = '\0';
    }
    return count;
}

std::string vq_file_uri(const std::string& absolutePath) {
    return "file://" + encodeString(absolutePath, EncodeMode::Strict);
}

std::string vq_url_decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    decodeInto(text.data(), text.size(), [&out](char c) { out.push_back(c); });
    return out;
}

// The output never overtakes the input and the length is taken first, so dst may be the same
// buffer as src. "%00" decodes to a NUL inside the result; only the returned count gives the full
// length then.
int vq_url_decode_buffer(const char* src, char* dst) {
    if (src == nullptr) {
        return 0;
    }
    char* at = dst;
    int count = decodeInto(src, std::strlen(src), [&at](char c) {
        if (at != nullptr) {
            *at++ = c;
        }
    });
    if (at != nullptr) {
        *at = '\0';
    }
    return count;
}

bool vq_parse_url(const char* url, std::string* host, int* port, bool* secure, std::string* path,
                  std::string* query) {
    // The outputs get their defaults before any check, so a failed call leaves no values of an
    // earlier one behind, and a URL without a path reports "/".
    host->clear();
    query->clear();
    *port = 0;
    *secure = false;
    path->assign(1, '/');
    if (url == nullptr) {
        return false;
    }
    // Lowering the whole text makes the scheme tests and later comparisons ignore case, but path
    // and query lose their original spelling as well; use the outputs for comparing, not for
    // sending a request.
    std::string text = lowerAscii(url);
    size_t start;
    if (text.rfind("http://", 0) == 0 || text.rfind("file://", 0) == 0) {
        start = 7;
    } else if (text.rfind("https://", 0) == 0) {
        start = 8;
        *secure = true;
    } else {
        return false;
    }
    std::string rest = text.substr(start);
    size_t authorityEnd = rest.find_first_of("/?#");
    if (rest.find('/') == std::string::npos && rest.find('?') != std::string::npos) {
        authorityEnd = rest.find('?');
    }
    std::string authority = rest.substr(0, authorityEnd);
    size_t colon = authority.find(':');
    if (colon != std::string::npos) {
        *host = authority.substr(0, colon);
        *port = std::atoi(authority.c_str() + colon + 1);
    } else {
        *host = authority;
        *port = *secure ? 443 : 80;
    }
    if (authorityEnd == std::string::npos) {
        return true;
    }
    std::string tail = rest.substr(authorityEnd);
    size_t mark = tail.find('?');
    if (mark == std::string::npos) {
        mark = tail.find('#');
    }
    if (mark == std::string::npos) {
        *path = tail;
        return true;
    }
    *path = mark == 0 ? "/" : tail.substr(0, mark);
    *query = tail.substr(mark + 1);
    return true;
}

bool vq_same_url(const char* a, const char* b, int level) {
    std::string hostA, hostB, pathA, pathB, queryA, queryB;
    int portA = 0, portB = 0;
    bool secureA = false, secureB = false;
    if (!vq_parse_url(a, &hostA, &portA, &secureA, &pathA, &queryA) ||
        !vq_parse_url(b, &hostB, &portB, &secureB, &pathB, &queryB)) {
        return false;
    }
    if (hostA != hostB || portA != portB || secureA != secureB) {
        return false;
    }
    if (level != 0 && pathA != pathB) {
        return false;
    }
    return level == 0 || level == 1 || queryA == queryB;
}

bool vq_resolve_web_url(const std::string& pageUrl, const std::string& reference, std::string* out) {
    out->clear();
    // c_str() would end at an embedded NUL and libcurl would resolve a shortened address, so such
    // texts are refused.
    if (reference.empty() || reference.find('\0') != std::string::npos || pageUrl.find('\0') != std::string::npos)
        return false;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    // Setting a second address on a handle that holds one resolves it against the first.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, pageUrl.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), CURLU_URLENCODE) != CURLUE_OK)
        return false;
    char* scheme = nullptr;
    char* text = nullptr;
    bool web = false;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK)
        web = strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0;
    if (web && curl_url_get(url.get(), CURLUPART_URL, &text, 0) == CURLUE_OK)
        out->assign(text);
    // Strings from curl_url_get() belong to the caller; curl_free() accepts the null left when a
    // part was not fetched.
    curl_free(scheme);
    curl_free(text);
    return !out->empty();
}
