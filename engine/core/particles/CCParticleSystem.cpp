/*
 * Implements setup, texture ownership and creation from a file name, which is only checked for
 * existence.
 */
#include "engine/core/particles/CCParticleSystem.h"

#include "engine/core/CCFileUtils.h"

namespace cocos2d {

CCParticleSystem::~CCParticleSystem() { CC_SAFE_RELEASE(m_pTexture); }

bool CCParticleSystem::initWithTotalParticles(unsigned int count) {
    if (!CCNode::init()) return false;
    m_uTotalParticles = count;
    m_bIsActive = true;
    return true;
}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
    if (texture == m_pTexture) return;
    // Retaining the new texture before releasing the old one keeps it alive if the old one held
    // its last other reference.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile) {
    if (plistFile == nullptr || !CCFileUtils::sharedFileUtils()->isFileExist(plistFile)) return nullptr;
    return create();
}

}  // namespace cocos2d
