#include "runtime/vqLogoListeners.h"

#include <algorithm>

using cocos2d::CCObject;

void vqLogoListeners::Add(CCObject* image, SEL_vqUserLogo showLogo) {
    if (!image || !showLogo)
        return;
    for (auto& listed : m_images) {
        if (listed.first == image) {
            listed.second = showLogo;
            return;
        }
    }
    m_images.emplace_back(image, showLogo);
}

void vqLogoListeners::Remove(CCObject* image) {
    std::erase_if(m_images, [image](const auto& listed) { return listed.first == image; });
}

bool vqLogoListeners::IsListed(CCObject* image) const {
    return std::any_of(m_images.begin(), m_images.end(),
                       [image](const auto& listed) { return listed.first == image; });
}

void vqLogoListeners::ShowUserLogo(int userId) {
    // A control may remove itself or others while it is told (and a removed one may be gone), so the
    // walk goes over a copy and tells only those still listed.
    const auto images = m_images;
    for (const auto& [image, showLogo] : images) {
        if (IsListed(image))
            (image->*showLogo)(userId, false);
    }
}
