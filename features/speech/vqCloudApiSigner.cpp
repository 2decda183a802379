#include "features/speech/vqCloudApiSigner.h"

#include "base/vqBase64.h"
#include "base/vqDigest.h"

#include <cstdlib>
#include <random>

void vqCloudApiSigner::Sign(const std::string& method, const std::string& host, const std::string& secretId,
                            const std::string& secretKey, int64_t now, Params* params) {
    (*params)["SecretId"] = secretId;
    (*params)["Timestamp"] = std::to_string(now);
    (*params)["Nonce"] = std::to_string(Nonce());
    params->erase("Signature");
    (*params)["Signature"] = Signature(method, host, *params, secretKey);
}

std::string vqCloudApiSigner::Signature(const std::string& method, const std::string& host, const Params& params,
                                        const std::string& secretKey) {
    std::string text = method + host + "/?";
    bool first = true;
    for (const auto& [name, value] : params) {
        if (name == "Signature")
            continue;
        text += (first ? "" : "&") + name + "=" + value;
        first = false;
    }
    unsigned char digest[20];
    vqHmacSha1 hmac;
    hmac.compute(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()),
                 reinterpret_cast<const unsigned char*>(secretKey.data()), static_cast<int>(secretKey.size()), digest);
    int length = 20;
    char* encoded = vq_base64_encode(digest, &length);
    std::string signature = encoded ? std::string(encoded, static_cast<size_t>(length)) : std::string();
    std::free(encoded);
    return signature;
}

std::string vqCloudApiSigner::EncodeStrict(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string vqCloudApiSigner::Encode(const Params& params) {
    std::string out;
    for (const auto& [name, value] : params)
        out += (out.empty() ? "" : "&") + EncodeStrict(name) + "=" + EncodeStrict(value);
    return out;
}

int vqCloudApiSigner::Nonce() {
    static thread_local std::random_device source;
    return static_cast<int>(source() % 100000) + 1;
}
