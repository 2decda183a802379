#pragma once

#include <cstdint>
#include <map>
#include <string>

// The signed requests of the cloud API (oral evaluation, handwriting math). The text to sign is the
// method, the host, "/?" and the parameters sorted by name as raw name=value pairs joined by "&"; the
// signature is Base64 of its HMAC-SHA1 with the secret key. What is sent is encoded strictly.
class vqCloudApiSigner {
public:
    using Params = std::map<std::string, std::string>;

    // Adds "SecretId", "Timestamp" (now, Unix seconds), "Nonce" and "Signature".
    static void Sign(const std::string& method, const std::string& host, const std::string& secretId,
                     const std::string& secretKey, int64_t now, Params* params);
    static std::string Signature(const std::string& method, const std::string& host, const Params& params,
                                 const std::string& secretKey);
    // Base64 of the 20-byte HMAC-SHA1 of the text under the key.
    static std::string HmacSha1Base64(const std::string& text, const std::string& secretKey);
    // name=value pairs, each percent-encoded keeping only RFC 3986's unreserved characters, so that no
    // "+" of the signature turns into a space and no "&" of a text splits it.
    static std::string Encode(const Params& params);
    // 1..100000 from the system's random source, fresh for every request.
    static int Nonce();
};
