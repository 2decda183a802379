#include "engine/core/CCEGLViewProtocol.h"

#include <algorithm>

namespace cocos2d {

void CCEGLViewProtocol::setFrameSize(float width, float height)
{
    m_obScreenSize = CCSize(width, height);
    if (m_eResolutionPolicy == kResolutionUnKnown) {
        m_obDesignResolutionSize = m_obScreenSize;
    }
    updateDesignResolution();
}

CCSize CCEGLViewProtocol::getVisibleSize() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return CCPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    }
    return CCPoint();
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0) return;
    m_obDesignResolutionSize = CCSize(width, height);
    m_eResolutionPolicy = policy;
    updateDesignResolution();
}

void CCEGLViewProtocol::updateDesignResolution()
{
    if (m_obDesignResolutionSize.width <= 0 || m_obDesignResolutionSize.height <= 0) {
        m_fScaleX = m_fScaleY = 1;
        return;
    }
    m_fScaleX = m_obScreenSize.width / m_obDesignResolutionSize.width;
    m_fScaleY = m_obScreenSize.height / m_obDesignResolutionSize.height;
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
    } else if (m_eResolutionPolicy == kResolutionShowAll) {
        m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
    }
    if (m_fScaleX <= 0) m_fScaleX = 1;
    if (m_fScaleY <= 0) m_fScaleY = 1;
    m_obViewPortRect = CCRect(0, 0, m_obScreenSize.width, m_obScreenSize.height);
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    m_obViewPortRect = CCRect(x * m_fScaleX, y * m_fScaleY, w * m_fScaleX, h * m_fScaleY);
}

void CCEGLViewProtocol::setScissorInPoints(float, float, float, float) {}

}  // namespace cocos2d
