#include "ui/widgets/vqRowSwipe.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kOverPull = 50;

}  // namespace

void vqRowSwipe::began(CCPoint at) {
    m_start = at;
    m_delta = CCPoint(0, 0);
    m_bDragging = false;
}

void vqRowSwipe::track(CCPoint at) {
    m_delta = CCPoint(m_start.x - at.x, m_start.y - at.y);
    if (!m_bDragging && (std::fabs(m_delta.x) > m_fThreshold || std::fabs(m_delta.y) > m_fThreshold))
        m_bDragging = true;
}

float vqRowSwipe::moved(CCPoint at) {
    track(at);
    if (!m_bDragging)
        return 0;
    const float dx = std::fabs(m_delta.y) > m_fThreshold ? 0 : m_delta.x;
    return dx < 0 ? 0 : std::max(-dx, -m_fReveal - kOverPull);
}

vqRowSwipe::End vqRowSwipe::ended(CCPoint at) {
    track(at);
    const bool vertical = std::fabs(m_delta.y) > m_fThreshold;
    if (m_bDragging && std::fabs(m_delta.x) > 1 && !vertical)
        return m_delta.x > m_fReveal / 3 ? End::Open : End::Close;
    return m_bDragging ? End::Back : End::Tap;
}
