#include "runtime/vqUrlKinds.h"

#include <strings.h>

#include <cstring>

namespace {

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool startsWithNoCase(const char* text, const char* prefix) {
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

bool IsWebUrl(const char* text) {
    if (!text)
        return false;
    for (const char* prefix : {"http://", "file://", "https://", "www."}) {
        if (startsWith(text, prefix))
            return true;
    }
    return false;
}

bool IsOpenableUrl(const char* text) {
    if (!text)
        return false;
    for (const char* prefix : {"http://", "https://", "vqshell://", "vqteacher://", "vqstudent://"}) {
        if (startsWithNoCase(text, prefix))
            return true;
    }
    return false;
}

bool IsBrowserUrl(const char* text) {
    if (!text)
        return false;
    size_t scheme = 0;
    if (startsWithNoCase(text, "http://"))
        scheme = 7;
    else if (startsWithNoCase(text, "https://"))
        scheme = 8;
    if (scheme == 0 || text[scheme] == '\0')
        return false;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        if (*c < 0x20 || *c == 0x7F)
            return false;
    }
    return true;
}

bool SplitServerAddress(const vqHostPort& server, std::string* outHost, int* outPort) {
    *outHost = server.host;
    *outPort = server.port;
    if (startsWith(server.host.c_str(), "http://")) {
        outHost->erase(0, std::strlen("http://"));
        return false;
    }
    if (startsWith(server.host.c_str(), "https://")) {
        outHost->erase(0, std::strlen("https://"));
        if (*outPort == 80)
            *outPort = 443;
        return true;
    }
    return false;
}

std::string AuthorizeUrlOf(const vqHostPort& server) {
    constexpr int kHttpPort = 80;
    constexpr int kHttpsPort = 443;
    std::string host;
    int port = 0;
    const bool https = SplitServerAddress(server, &host, &port) || server.host.find("://") == std::string::npos;
    if (https && port == kHttpPort)
        port = kHttpsPort;
    std::string url = (https ? "https://" : "http://") + host;
    if (port > 0 && port != (https ? kHttpsPort : kHttpPort))
        url += ":" + std::to_string(port);
    return url + "/authorize";
}
