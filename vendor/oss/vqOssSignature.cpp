#include "vendor/oss/vqOssSignature.h"

#include "base/vqBase64.h"
#include "base/vqDigest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

std::string vqOssStringToSign(const vqOssSignedRequest& request) {
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& [name, value] : request.ossHeaders) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.rfind("x-oss-", 0) == 0)
            headers.emplace_back(lower, value);
    }
    std::sort(headers.begin(), headers.end());
    std::string text = request.verb + "\n" + request.contentMd5 + "\n" + request.contentType + "\n" +
                       request.date + "\n";
    for (const auto& [name, value] : headers)
        text += name + ":" + value + "\n";
    return text + request.resource;
}

std::string vqOssAuthorization(const std::string& keyId, const std::string& secret,
                               const vqOssSignedRequest& request) {
    std::string text = vqOssStringToSign(request);
    unsigned char digest[20];
    vqHmacSha1 hmac;
    hmac.compute(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()),
                 reinterpret_cast<const unsigned char*>(secret.data()), static_cast<int>(secret.size()),
                 digest);
    int size = sizeof digest;
    std::unique_ptr<char, decltype(&std::free)> encoded(vq_base64_encode(digest, &size), &std::free);
    return "OSS " + keyId + ":" + (encoded ? std::string(encoded.get(), static_cast<size_t>(size)) : "");
}

// Day and month names are written out here: strftime's follow the program's locale.
std::string vqOssHttpDate(long long unixTime) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t time = static_cast<std::time_t>(unixTime);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday], parts.tm_mday,
                  kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}
