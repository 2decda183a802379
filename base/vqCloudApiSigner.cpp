#include "base/vqCloudApiSigner.h"

#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqUrl.h"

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
    return HmacSha1Base64(text, secretKey);
}

std::string vqCloudApiSigner::HmacSha1Base64(const std::string& text, const std::string& secretKey) {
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

std::string vqCloudApiSigner::Encode(const Params& params) {
    std::string out;
    for (const auto& [name, value] : params)
        out += (out.empty() ? "" : "&") + vq_url_encode_rfc3986(name) + "=" + vq_url_encode_rfc3986(value);
    return out;
}

int vqCloudApiSigner::Nonce() {
    static thread_local std::random_device source;
    return static_cast<int>(source() % 100000) + 1;
}
