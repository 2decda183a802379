/*
 * Holds one shared origin value, which scope objects replace and restore, and recognises
 * references that point to local files.
 */
#include "ui/widgets/base/CLCContentOrigin.h"

#include <strings.h>

namespace {

vqContentOrigin g_origin = vqContentOrigin::Outside;

}  // namespace

// The old value is saved before the new one is set, so nested scopes must end in reverse order.
CLCContentOriginScope::CLCContentOriginScope(vqContentOrigin origin) : m_previous(g_origin) {
    g_origin = origin;
}

CLCContentOriginScope::~CLCContentOriginScope() {
    g_origin = m_previous;
}

vqContentOrigin CLCContentOriginScope::Current() {
    return g_origin;
}

// The "file:" prefix matches in either letter case; an empty reference names nothing.
bool vqNamesLocalFile(const std::string& reference) {
    return !reference.empty() &&
           (reference.find("..") != std::string::npos || reference.find('\\') != std::string::npos ||
            reference.front() == '/' || reference.find("?local=") != std::string::npos ||
            strncasecmp(reference.c_str(), "file:", 5) == 0);
}
