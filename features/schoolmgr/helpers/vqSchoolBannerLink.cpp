/*
 * Decides whether a banner's link may be opened and hands it to the shell marked as coming from a
 * banner.
 */
#include "features/schoolmgr/public/vqSchoolBannerLink.h"

#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqUriOrigin.h"

bool IsOpenableBannerLink(const std::string& link) {
    // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and have them
    // rejected as control characters.
    for (unsigned char c : link) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0 || link.rfind("www.", 0) == 0)
        return true;
    vqShellApp* shell = vqApp::GetShellApp();
    return !link.empty() && shell && shell->IsOwnAppURI(link.c_str());
}

bool OpenSchoolBannerLink(const std::string& link) {
    if (!IsOpenableBannerLink(link))
        return false;
    GetShellServices().RunURIFrom(link.c_str(), vqUriOrigin::Banner);
    return true;
}
