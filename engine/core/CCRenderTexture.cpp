/*
 * Lets nodes be drawn into a texture and shows that texture through a sprite. Initialisation
 * creates a transparent texture and a sprite on it, and the node keeps a reference on both until
 * it is destroyed. begin() points the renderer at the texture and end() finishes that, with
 * m_bOpen keeping the two paired.
 */
#include "engine/core/CCRenderTexture.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/Renderer.h"

namespace cocos2d {

CCRenderTexture* CCRenderTexture::create(int width, int height) {
    return create(width, height, kCCTexture2DPixelFormat_RGBA8888);
}

CCRenderTexture* CCRenderTexture::create(int width, int height, CCTexture2DPixelFormat format) {
    auto* node = new CCRenderTexture();
    if (!node->initWithWidthAndHeight(width, height, format)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CCRenderTexture::~CCRenderTexture() {
    // An open target is ended before the texture it draws into is released.
    if (m_bOpen) end();
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pTexture);
}

bool CCRenderTexture::initWithWidthAndHeight(int width, int height, CCTexture2DPixelFormat format) {
    // The size is checked before the blank pixels, four bytes each, are allocated.
    if (!CCNode::init() || format != kCCTexture2DPixelFormat_RGBA8888 || !image::sizeAllowed(width, height)) {
        return false;
    }
    auto* texture = new CCTexture2D();
    image::Pixels blank{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    if (!texture->initWithPixels(std::move(blank))) {
        texture->release();
        return false;
    }
    m_pTexture = texture;
    m_pSprite = CCSprite::createWithTexture(texture);
    // The destructor releases this reference. The texture needs no retain, since new already gave
    // it one.
    m_pSprite->retain();
    return true;
}

void CCRenderTexture::begin() {
    engine::Renderer* renderer = CCDirector::sharedDirector()->getRenderer();
    // A second begin() before end() does nothing, so a single end() closes the target.
    if (renderer == nullptr || m_bOpen) return;
    renderer->beginTarget(*m_pTexture);
    m_bOpen = true;
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // Without a renderer begin() leaves the target closed, and there is nothing to clear.
    if (!m_bOpen) return;
    CCDirector::sharedDirector()->getRenderer()->clearTarget(ccc4f(r, g, b, a));
}

void CCRenderTexture::end() {
    if (!m_bOpen) return;
    m_bOpen = false;
    if (engine::Renderer* renderer = CCDirector::sharedDirector()->getRenderer()) renderer->endTarget();
}

void CCRenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

CCImage* CCRenderTexture::newCCImage(bool) {
    auto* image = new CCImage();
    if (!image->initWithPixels(m_pTexture->pixels())) {
        image->release();
        return nullptr;
    }
    return image;
}

void CCRenderTexture::visit() {
    if (!m_bVisible) return;
    engine::Renderer* renderer = engine::Renderer::active();
    if (renderer != nullptr) {
        renderer->pushMatrix();
        transform();
    }
    m_pSprite->visit();
    if (renderer != nullptr) renderer->popMatrix();
}

}  // namespace cocos2d
