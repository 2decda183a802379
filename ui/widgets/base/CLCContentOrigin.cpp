#include "ui/widgets/base/CLCContentOrigin.h"

namespace {

vqContentOrigin g_origin = vqContentOrigin::Outside;

}  // namespace

CLCContentOriginScope::CLCContentOriginScope(vqContentOrigin origin) : m_previous(g_origin) {
    g_origin = origin;
}

CLCContentOriginScope::~CLCContentOriginScope() {
    g_origin = m_previous;
}

vqContentOrigin CLCContentOriginScope::Current() {
    return g_origin;
}
