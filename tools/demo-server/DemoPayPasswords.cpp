/*
 * Hashes a payment password together with its user's id into 64 lowercase hex digits.
 */
#include "tools/demo-server/DemoPayPasswords.h"

#include <sodium.h>

namespace demo {

std::string DemoPayPasswords::Digest(int64_t userId, const std::string& password) {
    // The id makes equal passwords of different users give different digests.
    const std::string text = std::to_string(userId) + ":" + password;
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

}  // namespace demo
