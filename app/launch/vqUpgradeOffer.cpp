#include "app/public/vqUpgradeOffer.h"

#include "base/vqFile.h"
#include "base/vqJson.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

constexpr size_t kSha256HexLength = 64;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "scheme://" removed when present.
std::string withoutScheme(const std::string& host) {
    const size_t mark = host.find("://");
    return mark == std::string::npos ? host : host.substr(mark + 3);
}

// The host name of an entry or authority: no user part, no port, no path, lower case.
std::string hostName(const std::string& authority) {
    std::string host = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = host.rfind('@'); at != std::string::npos)
        host = host.substr(at + 1);
    if (!host.empty() && host[0] == '[')
        return lowerCase(host.substr(0, host.find(']') + 1));
    return lowerCase(host.substr(0, host.find(':')));
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string fileSha256(const std::string& path) {
    VQFILE* file = vq_fopen(path.c_str(), "rb");
    if (!file)
        return std::string();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    bool good = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    char buffer[64 * 1024];
    int64_t read = 0;
    while (good && (read = vq_fread(buffer, 1, sizeof(buffer), file)) > 0)
        good = EVP_DigestUpdate(context.get(), buffer, static_cast<size_t>(read)) == 1;
    vq_fclose(file);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!good || EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

}  // namespace

bool vqUpgradeOffer::Parse(const char* record, int clientVersion, vqUpgradeOffer* out) {
    vqJson value;
    if (!record || !*record || !value.parse(record))
        return false;
    out->version = std::max(value.getInt("Version", 0), value.getInt("CurVersion", 0));
    out->url = value.getString("InstallUrl", "");
    out->sha256 = lowerCase(value.getString("InstallSha256", ""));
    return clientVersion < out->version;
}

vqUpgradeSource::vqUpgradeSource(std::vector<std::string> hosts, bool allowLoopbackHttp)
    : m_bAllowLoopbackHttp(allowLoopbackHttp) {
    for (const std::string& entry : hosts) {
        std::string host = hostName(withoutScheme(entry));
        if (!host.empty())
            m_hosts.push_back(host);
    }
}

bool vqUpgradeSource::Accepts(const std::string& url) const {
    const std::string scheme = lowerCase(url.substr(0, url.find("://")));
    if (url.find("://") == std::string::npos || (scheme != "https" && scheme != "http"))
        return false;
    const std::string host = hostName(withoutScheme(url));
    if (host.empty() || std::find(m_hosts.begin(), m_hosts.end(), host) == m_hosts.end())
        return false;
    return scheme == "https" || (m_bAllowLoopbackHttp && isLoopback(host));
}

bool vqUpgradeSource::Matches(const std::string& path, const std::string& expectedSha256) {
    if (expectedSha256.empty())
        return true;
    return expectedSha256.size() == kSha256HexLength && fileSha256(path) == lowerCase(expectedSha256);
}
