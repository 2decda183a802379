/*
 * Checks the scheme of a content link without regard to case and passes accepted links on with the
 * message origin.
 */
#include "features/bookmall/common/vqBookMallLinks.h"

#include "app/public/vqShellServices.h"
#include "app/public/vqUriOrigin.h"

#include <strings.h>

namespace {

bool HasScheme(const std::string& link, const char* scheme) {
    const size_t length = std::char_traits<char>::length(scheme);
    return link.size() > length && strncasecmp(link.c_str(), scheme, length) == 0;
}

}  // namespace

bool vqBookMallRunContentLink(const std::string& link) {
    if (!HasScheme(link, "vqshell://") && !HasScheme(link, "http://") && !HasScheme(link, "https://"))
        return false;
    return GetShellServices().RunURIFrom(link.c_str(), vqUriOrigin::Message);
}
