/*
 * Draws a texture stretched to the node's size as up to nine quads. The create and init calls
 * settle on a retained texture, a source rectangle and cap insets, and set the content size. On
 * each draw, centre() finds the stretchable middle, cells() pairs destination and source
 * rectangles through spans(), and draw() turns the pairs into quads. Nothing is cached in between,
 * so changes to size or insets show on the next draw.
 */
#include "engine/core/extensions/CCScale9Sprite.h"

#include "engine/core/CCTextureCache.h"
#include "engine/core/Renderer.h"

#include <algorithm>

namespace cocos2d::extension {
namespace {

// Splits `length` into three spans whose outer ones keep their size unless they do not fit,
// in which case they shrink in proportion and the middle one is empty.
void spans(float first, float last, float length, float out[4]) {
    // With 10, 10 and length 100 the result is 0, 10, 90, 100. With 30, 10 and length 20 the outer
    // spans shrink to 15 and 5, giving 0, 15, 15, 20.
    const float outer = first + last;
    if (outer > length && outer > 0) {
        first = first * length / outer;
        last = length - first;
    }
    out[0] = 0;
    out[1] = first;
    // The max keeps the boundaries in ascending order, so the middle span is never negative, even
    // after rounding.
    out[2] = std::max(first, length - last);
    out[3] = length;
}

}  // namespace

CCScale9Sprite* CCScale9Sprite::create(const char* file) { return create(file, CCRectZero, CCRectZero); }

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect) { return create(file, rect, CCRectZero); }

// The argument order decides the meaning: a rectangle before the file name is the cap insets, one
// after it is the part of the texture to use.
CCScale9Sprite* CCScale9Sprite::create(CCRect capInsets, const char* file) {
    return create(file, CCRectZero, capInsets);
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect, CCRect capInsets) {
    auto* sprite = new CCScale9Sprite();
    // Fails on a null file name or when the texture cache returns no texture; the half-built
    // sprite is deleted and the caller gets null.
    if (!sprite->initWithFile(file, rect, capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

CCScale9Sprite::~CCScale9Sprite() { CC_SAFE_RELEASE(m_texture); }

// Leaves the texture null, so cells() returns nothing and draw() does nothing until
// initWithTexture succeeds.
bool CCScale9Sprite::init() { return CCNodeRGBA::init(); }

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets) {
    CCTexture2D* texture = file != nullptr ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    return initWithTexture(texture, rect, capInsets);
}

bool CCScale9Sprite::initWithTexture(CCTexture2D* texture, CCRect rect, CCRect capInsets) {
    if (texture == nullptr || !CCNodeRGBA::init()) return false;
    // Retaining before releasing keeps the texture alive when the same one is passed again.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_texture);
    m_texture = texture;
    // A zero rectangle stands for the whole texture.
    if (rect.equals(CCRectZero)) rect = CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    m_rect = rect;
    m_capInsets = capInsets;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(rect.size);
    return true;
}

void CCScale9Sprite::setPreferredSize(const CCSize& size) {
    m_preferredSize = size;
    setContentSize(size);
}

void CCScale9Sprite::setCapInsets(CCRect capInsets) { m_capInsets = capInsets; }

// The stretchable middle in texture pixels. The insets are relative to the source rectangle, hence
// the added origin. With zero insets, a 90 by 60 rectangle at (10, 20) gives (40, 40, 30, 20).
CCRect CCScale9Sprite::centre() const {
    if (m_capInsets.equals(CCRectZero)) {
        // No insets: the middle third of the picture stretches.
        const float w = m_rect.size.width / 3;
        const float h = m_rect.size.height / 3;
        return CCRect(m_rect.origin.x + w, m_rect.origin.y + h, w, h);
    }
    return CCRect(m_rect.origin.x + m_capInsets.origin.x, m_rect.origin.y + m_capInsets.origin.y,
                  m_capInsets.size.width, m_capInsets.size.height);
}

std::vector<CCScale9Sprite::Cell> CCScale9Sprite::cells() {
    std::vector<Cell> out;
    if (m_texture == nullptr) return out;
    const CCRect c = centre();
    // Column borders in the texture; neighbouring entries enclose one column.
    const float sx[4] = {m_rect.origin.x, c.origin.x, c.origin.x + c.size.width, m_rect.origin.x + m_rect.size.width};
    const float sy[4] = {m_rect.origin.y, c.origin.y, c.origin.y + c.size.height, m_rect.origin.y + m_rect.size.height};
    const CCSize size = getContentSize();
    float dx[4];
    float dy[4];  // from the bottom: the texture's bottom row comes first
    spans(sx[1] - sx[0], sx[3] - sx[2], size.width, dx);
    // The bottom border is passed first because dy runs upwards while sy runs downwards.
    spans(sy[3] - sy[2], sy[1] - sy[0], size.height, dy);
    for (int row = 0; row < 3; ++row) {
        // Destination row 0 is the bottom one and takes its pixels from source row 2, the lowest
        // in the texture.
        const int sourceRow = 2 - row;
        for (int col = 0; col < 3; ++col) {
            const CCRect destination(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            const CCRect source(sx[col], sy[sourceRow], sx[col + 1] - sx[col], sy[sourceRow + 1] - sy[sourceRow]);
            // Empty spans turn up when the node is smaller than its corners or the insets touch
            // the picture's edge.
            if (destination.size.width <= 0 || destination.size.height <= 0) continue;
            if (source.size.width <= 0 || source.size.height <= 0) continue;
            out.push_back({destination, source});
        }
    }
    return out;
}

void CCScale9Sprite::draw() {
    engine::Renderer* renderer = engine::Renderer::active();
    if (renderer == nullptr || m_texture == nullptr) return;
    const float tw = static_cast<float>(m_texture->getPixelsWide());
    const float th = static_cast<float>(m_texture->getPixelsHigh());
    const ccColor4F tint = displayedColor4F();
    for (const Cell& cell : cells()) {
        const CCRect& d = cell.destination;
        const CCRect& s = cell.source;
        const CCPoint corners[4] = {d.origin, CCPoint(d.getMaxX(), d.origin.y), CCPoint(d.origin.x, d.getMaxY()),
                                    CCPoint(d.getMaxX(), d.getMaxY())};
        // Texture coordinates are fractions of the full texture, not of the source rectangle.
        const float left = s.origin.x / tw, right = s.getMaxX() / tw;
        const float top = s.origin.y / th, bottom = s.getMaxY() / th;
        // Same corner order as above: bottom left, bottom right, top left, top right. The bottom
        // has the larger v because texture rows count downwards.
        const ccTex2F tex[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
        renderer->drawTextureQuad(*m_texture, nullptr, corners, tex, tint, kCCBlendFuncStraightAlpha);
    }
}

}  // namespace cocos2d::extension
