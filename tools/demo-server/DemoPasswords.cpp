#include "tools/demo-server/DemoPasswords.h"

#include "base/vqDigest.h"

#include <sodium.h>

namespace demo {
namespace {

// The demo hashes with libsodium's least costly limits: the seed's accounts are rebuilt for every test
// run and signed in to thousands of times by the benchmark; the hashes are still salted.
bool ready() {
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

}  // namespace

std::string DemoPasswords::AsSent(const std::string& typed) {
    char digest[33];
    vq_md5_hex(typed.data(), static_cast<int>(typed.size()), digest);
    return digest;
}

std::string DemoPasswords::HashTyped(const std::string& typed) {
    return HashSent(AsSent(typed));
}

std::string DemoPasswords::HashSent(const std::string& sent) {
    char hash[crypto_pwhash_STRBYTES];
    if (!ready() || crypto_pwhash_str(hash, sent.data(), sent.size(), crypto_pwhash_OPSLIMIT_MIN,
                                      crypto_pwhash_MEMLIMIT_MIN) != 0)
        return "";
    return hash;
}

bool DemoPasswords::Matches(const std::string& stored, const std::string& sent) {
    return ready() && !stored.empty() &&
           crypto_pwhash_str_verify(stored.c_str(), sent.data(), sent.size()) == 0;
}

}  // namespace demo
