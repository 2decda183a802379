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
