/*
 * Builds sprites from textures, image files or GIFs and turns their texture rectangle into a quad
 * for the active renderer. The create functions go through createWith, and the init overloads
 * converge on the three-argument initWithTexture, which sets anchor, texture and rectangle. Still
 * images share a texture from the texture cache, while a GIF sprite gets its own texture, which
 * update() refills when the frame changes. draw() asks quad() for corners and texture coordinates
 * and hands them over with the colour and blend function.
 */
#include "engine/core/CCSprite.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/Renderer.h"
#include "engine/core/gif/vqGIFMovie.h"
#include "engine/core/gif/vqGifUtils.h"

#include <utility>

namespace cocos2d {
namespace {

// Frames without a delay still take this long, as browsers do.
constexpr int kMinimumGifDelayMs = 20;

// Shared two-phase construction: a successful init yields an autoreleased object. On failure the
// object is deleted at once, its destructor releases what init had already retained, and the
// caller gets null.
template <typename T, typename... Args>
T* createWith(bool (T::*init)(Args...), Args... args) {
    T* object = new T();
    if ((object->*init)(args...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace

// m_sBlendFunc has no initialiser in the class, so it is set here before anything can read it.
CCSprite::CCSprite() { updateBlendFunc(); }

CCSprite::~CCSprite() {
    CC_SAFE_RELEASE(m_pobTexture);
    CC_SAFE_RELEASE(m_pBlendTexture);
}

CCSprite* CCSprite::create() { return createWith<CCSprite>(&CCSprite::init); }

CCSprite* CCSprite::create(const char* file) {
    return createWith<CCSprite, const char*>(&CCSprite::initWithFile, file);
}

CCSprite* CCSprite::create(const char* file, const CCRect& rect) {
    return createWith<CCSprite, const char*, const CCRect&>(&CCSprite::initWithFile, file, rect);
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
    return createWith<CCSprite, CCTexture2D*>(&CCSprite::initWithTexture, texture);
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return createWith<CCSprite, CCTexture2D*, const CCRect&>(&CCSprite::initWithTexture, texture, rect);
}

// Calls the three-argument overload directly because the shorter ones reject a null texture; an
// empty sprite is valid and draw() skips it.
bool CCSprite::init() { return initWithTexture(nullptr, CCRectZero, false); }

bool CCSprite::initWithTexture(CCTexture2D* texture) {
    if (texture == nullptr) return false;
    const CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height), false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return texture != nullptr && initWithTexture(texture, rect, false);
}

// Expects the base init to succeed before any state is touched. A null texture is accepted here,
// and the rectangle's size becomes the content size.
bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
    if (!CCNodeRGBA::init()) return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_bFlipX = m_bFlipY = false;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithFile(const char* file) {
    if (file == nullptr) return false;
    if (vqGifUtils::isGif(file)) return initWithGif(file);
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    // A failed load gives a null texture, which initWithTexture turns into false.
    return initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* file, const CCRect& rect) {
    if (file == nullptr) return false;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    return initWithTexture(texture, rect);
}

bool CCSprite::initWithGif(const char* path) {
    std::unique_ptr<vqGIFMovie> movie = vqGIFMovie::createWithFile(path);
    if (!movie) return false;
    GifFrame first = movie->getGifFrameByIndex(0);
    auto* texture = new CCTexture2D();
    const int width = first.bitmap.getWidth();
    const int height = first.bitmap.getHeight();
    const bool made = texture->initWithData(first.bitmap.getRGBA(), kCCTexture2DPixelFormat_RGBA8888, width, height,
                                            CCSize(static_cast<float>(width), static_cast<float>(height)));
    // The sprite owns its GIF texture: frames are drawn into it, so it is not shared through the cache.
    const bool ok = made && initWithTexture(texture);
    // Gives up the creation reference. After success the sprite's own reference from setTexture
    // remains; after failed pixel setup this destroys the texture.
    texture->release();
    if (!ok) return false;
    m_gif = std::move(movie);
    m_gifFrame = 0;
    m_gifElapsed = 0;
    // A single-frame GIF is a still picture and needs no per-frame update.
    if (m_gif->getFrameCount() > 1) scheduleUpdate();
    return true;
}

void CCSprite::update(float dt) {
    if (!m_gif || m_gif->getFrameCount() < 2 || m_pobTexture == nullptr) return;
    // dt is in seconds and frame delays are in milliseconds.
    m_gifElapsed += dt * 1000.0f;
    int frame = m_gifFrame;
    // One long tick can pass several frames. With three frames of delay 0, each counts as 20 ms: a
    // tick of 50 ms from frame 0 goes to frame 2 and leaves 10 ms for the next tick. The minimum
    // delay also makes every pass subtract something, so the loop ends.
    while (true) {
        const float delay = static_cast<float>(std::max(kMinimumGifDelayMs, m_gif->getFrameDelay(frame)));
        if (m_gifElapsed < delay) break;
        m_gifElapsed -= delay;
        frame = (frame + 1) % m_gif->getFrameCount();
    }
    // The leftover time is already stored, so returning here loses nothing and avoids a needless
    // pixel copy.
    if (frame == m_gifFrame) return;
    m_gifFrame = frame;
    GifFrame shown = m_gif->getGifFrameByIndex(frame);
    image::Pixels pixels{shown.bitmap.getWidth(), shown.bitmap.getHeight(), {}};
    // Four bytes per pixel. The pixels are copied because updatePixels takes ownership of its
    // argument.
    pixels.rgba.assign(shown.bitmap.getRGBA(),
                       shown.bitmap.getRGBA() + static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    // Raises the texture's version, which tells a back end to upload the new frame.
    m_pobTexture->updatePixels(std::move(pixels));
}

void CCSprite::setTexture(CCTexture2D* texture) {
    if (texture == m_pobTexture) return;
    // The new texture is retained before the old one is released, in case the old one held the
    // last reference to it.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
    // Changing the texture puts the blend function back to straight alpha, so a custom one must be
    // set after the texture.
    updateBlendFunc();
}

void CCSprite::setBlendTexture(CCTexture2D* mask) {
    if (mask == m_pBlendTexture) return;
    CC_SAFE_RETAIN(mask);
    CC_SAFE_RELEASE(m_pBlendTexture);
    m_pBlendTexture = mask;
}

void CCSprite::updateBlendFunc() {
    m_sBlendFunc = kCCBlendFuncStraightAlpha;
}

void CCSprite::setTextureRect(const CCRect& rect) { setTextureRect(rect, false, rect.size); }

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    m_obRect = rect;
    m_bRectRotated = rotated;
    // The content size comes from untrimmedSize, which may differ from the rectangle's size;
    // quad() uses the rectangle.
    setContentSize(untrimmedSize);
}

void CCSprite::quad(CCPoint corners[4], ccTex2F texCoords[4]) const {
    const float w = m_obRect.size.width;
    const float h = m_obRect.size.height;
    corners[0] = CCPoint(0, 0);
    corners[1] = CCPoint(w, 0);
    corners[2] = CCPoint(0, h);
    corners[3] = CCPoint(w, h);
    // Without a texture of nonzero size the whole 0 to 1 range is used, which avoids dividing by
    // zero.
    float left = 0, right = 1, top = 0, bottom = 1;
    if (m_pobTexture != nullptr && m_pobTexture->getPixelsWide() > 0 && m_pobTexture->getPixelsHigh() > 0) {
        const float tw = static_cast<float>(m_pobTexture->getPixelsWide());
        const float th = static_cast<float>(m_pobTexture->getPixelsHigh());
        // Pixels become fractions of the texture: x = 32 and width 64 in a texture 128 pixels wide
        // give left 0.25 and right 0.75.
        left = m_obRect.origin.x / tw;
        right = (m_obRect.origin.x + w) / tw;
        top = m_obRect.origin.y / th;
        bottom = (m_obRect.origin.y + h) / th;
    }
    // Flipping swaps texture coordinates only; the corners, and so the node's place and size, stay
    // as they are.
    if (m_bFlipX) std::swap(left, right);
    if (m_bFlipY) std::swap(top, bottom);
    // Texture rows run top to bottom while node y runs upwards, so the lower corners take the
    // larger v.
    texCoords[0] = ccTex2F{left, bottom};
    texCoords[1] = ccTex2F{right, bottom};
    texCoords[2] = ccTex2F{left, top};
    texCoords[3] = ccTex2F{right, top};
}

void CCSprite::draw() {
    engine::Renderer* renderer = engine::Renderer::active();
    if (renderer == nullptr || m_pobTexture == nullptr) return;
    CCPoint corners[4];
    ccTex2F texCoords[4];
    quad(corners, texCoords);
    renderer->drawTextureQuad(*m_pobTexture, m_pBlendTexture, corners, texCoords, displayedColor4F(), m_sBlendFunc);
}

}  // namespace cocos2d
