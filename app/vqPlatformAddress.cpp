/*
 * Decides whether a URL's host is one of the server table's hosts, comparing names without regard
 * to case and ignoring ports.
 */
#include "app/vqPlatformAddress.h"

#include "app/AppDelegateBase.h"
#include "base/vqHttpRequest.h"

#include <strings.h>

bool vqIsPlatformAddress(const AppDelegateBase& app, const std::string& url) {
    vqHttpRequest request;
    if ((url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) || !request.setUrl(url.c_str()))
        return false;
    for (int entry = 0; entry < vqServerEntries::kServerEntryCount; ++entry) {
        std::string host = app.GetServerEntries().Get(static_cast<vqServerEntries::ServerEntry>(entry)).host;
        const size_t scheme = host.find("://");
        if (scheme != std::string::npos)
            host = host.substr(scheme + 3);
        // A port or path in the entry is cut off as well, so "abc:81/x" compares as "abc"; an
        // empty entry matches nothing.
        host = host.substr(0, host.find_first_of(":/"));
        if (!host.empty() && strcasecmp(host.c_str(), request.host.c_str()) == 0)
            return true;
    }
    return false;
}
