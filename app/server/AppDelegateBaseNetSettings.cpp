// The settings document's "net" switches of the HTTP layer.

#include "app/AppDelegateBase.h"
#include "app/services/vqAppObjectServices.h"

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
    // The HTTP clients read the time-out and the connection count from these copies at each request.
    if (m_pServices)
        m_pServices->ReadSettings(settings);
}
