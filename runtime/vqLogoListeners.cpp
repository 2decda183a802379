#include "runtime/vqLogoListeners.h"

#include <algorithm>

using cocos2d::CCObject;

vqLogoListeners::~vqLogoListeners() {
    for (auto& listed : m_images)
        listed.first->release();
}

void vqLogoListeners::Add(CCObject* image, SEL_vqUserLogo showLogo) {
    if (!image || !showLogo)
        return;
    for (auto& listed : m_images) {
        if (listed.first == image) {
            listed.second = showLogo;
            return;
        }
    }
    image->retain();
    m_images.emplace_back(image, showLogo);
}

void vqLogoListeners::Remove(CCObject* image) {
    auto found = std::find_if(m_images.begin(), m_images.end(),
                              [image](const auto& listed) { return listed.first == image; });
    if (found == m_images.end())
        return;
    CCObject* listed = found->first;
    m_images.erase(found);
    listed->release();
}

void vqLogoListeners::ShowUserLogo(int userId) {
    // A control may remove itself or others while it is told, so it is told from a copy that holds it.
    auto images = m_images;
    for (auto& listed : images)
        listed.first->retain();
    for (auto& [image, showLogo] : images) {
        if (image->retainCount() > 2)
            (image->*showLogo)(userId, false);
        else
            Remove(image);
    }
    for (auto& listed : images)
        listed.first->release();
}
