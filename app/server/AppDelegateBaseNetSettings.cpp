// The settings document's "net" switches of the HTTP layer.

#include "app/AppDelegateBase.h"

#include "base/vqHttpConnect.h"

#include <algorithm>

void AppDelegateBase::ApplyNetSettings() {
    vqJson& settings = *m_pShareSettings;
    if (settings.getChildInt("net", "enablesharehandle", 1) == 1)
        vqHttpConnect::initShare();
    else
        vqHttpConnect::releaseShare();
    // 0 leaves libcurl's own timeout; a value of an earlier run in this process does not linger.
    vqHttpConnect::setDnsCacheTimeout(std::max(0, settings.getChildInt("net", "dnscachetime", 0)));
}
