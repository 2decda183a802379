/*
 * Pads the text with zero bytes, enciphers it through OpenSSL's EVP calls and returns the result
 * as Base64, or "" when a step fails.
 */
#include "tools/demo-server/DemoDes.h"

#include "base/vqBase64.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdlib>
#include <vector>

namespace demo {

std::string DemoDes::EncryptBase64(const std::string& key, const std::string& text) {
    constexpr size_t kBlock = 8;
    if (key.size() != kBlock)
        return "";
    // Loaded once for the process and kept: other OpenSSL users still need the default provider too.
    static OSSL_PROVIDER* const legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    static OSSL_PROVIDER* const standard = OSSL_PROVIDER_load(nullptr, "default");
    // Each step runs only if the one before it succeeded, so a missing provider ends as a null
    // context and the chain below stops at once.
    EVP_CIPHER* cipher = legacy && standard ? EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr) : nullptr;
    EVP_CIPHER_CTX* context = cipher ? EVP_CIPHER_CTX_new() : nullptr;
    std::string padded = text;
    // Rounds up to whole blocks: 5 bytes become 8, 8 stay 8 and 9 become 16. Empty text would
    // round to 0, so it gets one block of zeros.
    padded.resize((text.size() + kBlock - 1) / kBlock * kBlock + (text.empty() ? kBlock : 0), '\0');
    std::vector<unsigned char> out(padded.size() + kBlock);
    int written = 0;
    int tail = 0;
    const bool done =
        context &&
        EVP_EncryptInit_ex(context, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr) &&
        EVP_CIPHER_CTX_set_padding(context, 0) &&
        EVP_EncryptUpdate(context, out.data(), &written, reinterpret_cast<const unsigned char*>(padded.data()),
                          static_cast<int>(padded.size())) &&
        EVP_EncryptFinal_ex(context, out.data() + written, &tail);
    // Reached on success and failure alike; OpenSSL's free functions accept null.
    EVP_CIPHER_CTX_free(context);
    EVP_CIPHER_free(cipher);
    if (!done)
        return "";
    int size = written + tail;
    char* encoded = vq_base64_encode(out.data(), &size);
    std::string result = encoded ? encoded : "";
    std::free(encoded);
    return result;
}

}  // namespace demo
