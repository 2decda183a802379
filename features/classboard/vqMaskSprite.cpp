#include "features/classboard/vqMaskSprite.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/image/ImageCodec.h"

using namespace cocos2d;

namespace {

// The mask as straight RGBA bytes: white with its alpha.
image::Pixels pixelsOf(const std::vector<uint32_t>& mask) {
    image::Pixels pixels;
    pixels.width = vqMaskSprite::kMaskWidth;
    pixels.height = vqMaskSprite::kMaskHeight;
    pixels.rgba.reserve(mask.size() * 4);
    for (uint32_t value : mask) {
        pixels.rgba.push_back(static_cast<uint8_t>(value));
        pixels.rgba.push_back(static_cast<uint8_t>(value >> 8));
        pixels.rgba.push_back(static_cast<uint8_t>(value >> 16));
        pixels.rgba.push_back(static_cast<uint8_t>(value >> 24));
    }
    return pixels;
}

}  // namespace

bool vqMaskSprite::InitFromNode(CCSprite* node) {
    if (!node || !node->getTexture() || !initWithTexture(node->getTexture()))
        return false;
    setScaleX(node->getScaleX());
    setScaleY(node->getScaleY());
    setPosition(node->getPosition());
    setAnchorPoint(node->getAnchorPoint());
    ignoreAnchorPointForPosition(node->isIgnoreAnchorPointForPosition());
    CCNode* parent = node->getParent();
    if (!parent)
        return false;
    parent->addChild(this);
    node->removeFromParentAndCleanup(true);
    BuildMask();
    return true;
}

void vqMaskSprite::AllocMask() {
    m_mask.assign(static_cast<size_t>(kMaskWidth) * kMaskHeight, 0);
}

void vqMaskSprite::BuildMask() {
    AllocMask();
    auto* texture = new CCTexture2D();
    texture->initWithPixels(pixelsOf(m_mask));
    texture->autorelease();
    setBlendTexture(texture);
}

void vqMaskSprite::UploadMask() {
    if (CCTexture2D* texture = getBlendTexture())
        texture->updatePixels(pixelsOf(m_mask));
}

bool vqMaskSprite::AddFrameTime() {
    m_fElapsed += CCDirector::sharedDirector()->getDeltaTime();
    if (m_fElapsed < m_fDuration)
        return true;
    DropMask();
    return false;
}

void vqMaskSprite::visit() {
    if (m_fElapsed < m_fDuration && Step())
        UploadMask();
    vqNormalSprite::visit();
}
