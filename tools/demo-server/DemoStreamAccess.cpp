/*
 * Makes and checks the signed values that open a stream's files. Issue and UserOf both build the
 * signed text with signedText, so a value holds only for the exact scope, video, user and expiry
 * it was made for. The user and expiry travel readably inside the value, while the scope and video
 * come from whoever checks it.
 */
#include "tools/demo-server/DemoStreamAccess.h"

#include <sodium.h>

#include <cstdlib>
#include <vector>

namespace demo {
namespace {

constexpr size_t kMaxValue = 128;

// Made on the first call, once even when threads race for it. A restart makes a new key, so values
// issued before it no longer verify.
const unsigned char* key() {
    static const std::vector<unsigned char> made = [] {
        std::vector<unsigned char> bytes(crypto_auth_KEYBYTES);
        if (sodium_init() < 0)
            std::abort();
        crypto_auth_keygen(bytes.data());
        return bytes;
    }();
    return made.data();
}

std::string signedText(DemoStreamAccess::Scope scope, const std::string& videoId, int64_t userId,
                       int64_t expiresAt) {
    // The two numbers stand last and hold no line break, so different fields cannot give the same
    // text.
    return std::string(scope == DemoStreamAccess::Scope::Files ? "files" : "live") + '\n' + videoId + '\n' +
           std::to_string(userId) + '\n' + std::to_string(expiresAt);
}

// A decimal number of up to 18 digits, no sign.
bool readNumber(const std::string& text, int64_t* value) {
    // The largest accepted number, eighteen nines, is below the int64_t limit, so the sum cannot
    // overflow.
    if (text.empty() || text.size() > 18)
        return false;
    *value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        *value = *value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string DemoStreamAccess::Issue(Scope scope, const std::string& videoId, int64_t userId,
                                    int64_t expiresAt) {
    const std::string text = signedText(scope, videoId, userId, expiresAt);
    unsigned char mac[crypto_auth_BYTES];
    crypto_auth(mac, reinterpret_cast<const unsigned char*>(text.data()), text.size(), key());
    char hex[crypto_auth_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof(hex), mac, sizeof(mac));
    // User 42 with expiry 1700000000 gives "42-1700000000-" and then 64 hex digits.
    return std::to_string(userId) + '-' + std::to_string(expiresAt) + '-' + hex;
}

int64_t DemoStreamAccess::UserOf(const std::string& value, Scope scope, const std::string& videoId,
                                 int64_t now) {
    const size_t first = value.find('-');
    // Without a first dash this is npos too, so one test covers both.
    const size_t second = first == std::string::npos ? first : value.find('-', first + 1);
    int64_t userId = 0;
    int64_t expiresAt = 0;
    // The dashes are checked before the substr calls that depend on them. User 0 is refused
    // because 0 is the answer for failure, and a value is already over when expiresAt equals now.
    if (value.size() > kMaxValue || second == std::string::npos ||
        !readNumber(value.substr(0, first), &userId) ||
        !readNumber(value.substr(first + 1, second - first - 1), &expiresAt) || userId == 0 ||
        expiresAt <= now)
        return 0;
    unsigned char mac[crypto_auth_BYTES];
    size_t length = 0;
    const std::string hex = value.substr(second + 1);
    if (hex.size() != sizeof(mac) * 2 ||
        sodium_hex2bin(mac, sizeof(mac), hex.data(), hex.size(), nullptr, &length, nullptr) != 0 ||
        length != sizeof(mac))
        return 0;
    const std::string text = signedText(scope, videoId, userId, expiresAt);
    return crypto_auth_verify(mac, reinterpret_cast<const unsigned char*>(text.data()), text.size(), key()) ==
                   0
               ? userId
               : 0;
}

}  // namespace demo
