/*
 * Turns the raw parameters of a channel-news link into checked values and, the other way round,
 * encodes a value for such a link. Both Read overloads end in the same checks, and a parameter
 * that fails its check keeps its default without spoiling the others.
 */
#include "features/news_channels/vqNewsLinkParams.h"

#include "base/vqText.h"
#include "base/vqUrl.h"
#include "runtime/CURI.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

int channelIdOf(const char* text) {
    if (!text || !*text)
        return -1;
    // strtoll alone would accept leading spaces and a plus sign, so the characters are checked
    // first.
    for (const char* p = text; *p; ++p)
        if ((*p < '0' || *p > '9') && !(p == text && *p == '-'))
            return -1;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // A lone "-" passes the scan but leaves end on the minus sign, so it gives -1. 2147483648 fits
    // a long long but not an int and gives -1 too.
    if (errno != 0 || *end || value < INT_MIN || value > INT_MAX)
        return -1;
    return static_cast<int>(value);
}

bool isNewsId(const char* text) {
    const size_t length = std::strlen(text);
    if (length == 0 || length > vqNewsLinkParams::kLargestNewsIdBytes)
        return false;
    // The cast matters where char is signed: bytes of non-ASCII letters would be negative there
    // and count as control characters.
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7f)
            return false;
    return true;
}

}  // namespace

vqNewsLinkParams vqNewsLinkParams::Read(const CURI* params) {
    if (!params)
        return vqNewsLinkParams();
    // The program's own links encode each value.
    return Read(vq_url_decode(params->GetParam("newsid", "")).c_str(), params->GetParam("channelid", ""),
                vq_url_decode(params->GetParam("title", "")).c_str());
}

vqNewsLinkParams vqNewsLinkParams::Read(const char* newsId, const char* channelId, const char* title) {
    vqNewsLinkParams link;
    if (newsId && isNewsId(newsId))
        link.newsId = newsId;
    link.channelId = channelIdOf(channelId);
    if (title)
        link.title.assign(title, static_cast<size_t>(vq_utf8_prefix_bytes(title, kLargestTitleChars)));
    return link;
}

std::string vqNewsLinkValue(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        const bool kept = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                          (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_' || c == '~';
        if (kept) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first: '&' is 0x26, so 2 and 6 make "%26", and "a
            // b&c" becomes "a%20b%26c". The unsigned loop variable keeps both indexes within 0 to
            // 15.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
