#include "features/bureaumanage/home/vqBureauBannerFade.h"

#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace {
constexpr int kPlaceholderFloor = 100;
constexpr int kBannerStart = 100;
constexpr int kOpaque = 255;
}  // namespace

bool vqBureauBannerFade::Prepare(CLCImage* image) {
    if (!image)
        return false;
    m_pImage.reset(image);
    m_pPlaceholder.reset(dynamic_cast<CLCImage*>(CLCBase::Clone(image)));
    if (!m_pPlaceholder)
        return false;
    m_pPlaceholder->setAnchorPoint(CCPointZero);
    m_pPlaceholder->setPosition(CCPointZero);
    m_pImage->addChild(m_pPlaceholder.get());
    return true;
}

void vqBureauBannerFade::Start() {
    m_nPlaceholderCounter = kOpaque;
    m_nBannerCounter = kBannerStart;
    m_pPlaceholder->setOpacity(kOpaque);
    m_pImage->setOpacity(kBannerStart);
}

bool vqBureauBannerFade::Tick() {
    if (m_nPlaceholderCounter >= kPlaceholderFloor) {
        --m_nPlaceholderCounter;
        m_pPlaceholder->setOpacity(static_cast<GLubyte>(m_nPlaceholderCounter));
    }
    if (m_nBannerCounter >= kOpaque) {
        m_pPlaceholder->setOpacity(0);
        m_pImage->setOpacity(kOpaque);
        return false;
    }
    ++m_nBannerCounter;
    m_pImage->setOpacity(static_cast<GLubyte>(m_nBannerCounter));
    return true;
}

void vqBureauBannerFade::ShowPlaceholder() {
    m_pImage->setOpacity(0);
    m_pPlaceholder->setOpacity(kOpaque);
}
