/*
 * Keeps the three planes of one picture and passes them to the renderer at each draw. Raw planes
 * are checked and copied, a player's frame brings its own, and both ways end in TakePlanes, which
 * stores them. When the renderer's context changes, StillInContext drops the planes and the sprite
 * draws nothing from then on.
 */
#include "ui/common/YUVSprite.h"

#include "engine/core/Renderer.h"
#include "engine/core/image/ImageCodec.h"
#include "ui/common/YUVConverter.h"
#include "ui/common/vqVideoPlayerServices.h"

#include <algorithm>
#include <utility>

using namespace cocos2d;

namespace {

// Chroma planes have half the rows: a height of 360 gives 360, 180 and 180.
int PlaneRows(int height, int plane) {
    return plane == 0 ? height : height / 2;
}

// A line size of 640 and a height of 360 give 230400 bytes of luma. Sizes of zero or less give 0,
// so a negative number never turns into a huge size_t.
size_t PlaneBytes(int height, int plane, int lineSize) {
    return lineSize > 0 && height > 0 ? static_cast<size_t>(lineSize) * PlaneRows(height, plane) : 0;
}

bool PlanesFit(int width, int height, const unsigned char* const planes[3], const int lineSizes[3]) {
    if (width < 2 || height < 2 || !image::sizeAllowed(width, height))
        return false;
    for (int i = 0; i < 3; ++i) {
        const int used = i == 0 ? width : width / 2;
        // Rows may be padded beyond the used width, but not beyond kMaxSide.
        if (!planes[i] || lineSizes[i] < used || lineSizes[i] > image::kMaxSide)
            return false;
    }
    return true;
}

}  // namespace

YUVSprite* YUVSprite::create(int width, int height, const unsigned char* const planes[3], const int lineSizes[3]) {
    auto* sprite = new YUVSprite();
    if (!sprite->initWithPlanes(width, height, planes, lineSizes)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

YUVSprite* YUVSprite::create(const vqVideoFrame& frame) {
    // TakePlanes moves out of the array it gets, so it is given these copies and the const frame
    // stays as it was.
    vqVideoPlane kept[3] = {frame.planes[0], frame.planes[1], frame.planes[2]};
    auto* sprite = new YUVSprite();
    // The qualified call runs the base class's init directly rather than the override, which goes
    // through initWithPlanes.
    if (!sprite->CCSprite::init() || !sprite->TakePlanes(frame.width, frame.height, kept, frame.lineSizes)) {
        delete sprite;
        return nullptr;
    }
    // Four bytes a pixel: 640 by 360 needs 921600. Negative sides count as 0, and rows that are
    // missing or too short are left out, so the sprite then has only its planes to draw from.
    const size_t convertedBytes = static_cast<size_t>(std::max(frame.convertedWidth, 0)) *
                                  static_cast<size_t>(std::max(frame.convertedHeight, 0)) * 4;
    if (convertedBytes > 0 && frame.converted.size() >= convertedBytes) {
        sprite->m_converted = frame.converted;
        sprite->m_convertedAs.width = frame.convertedWidth;
        sprite->m_convertedAs.height = frame.convertedHeight;
        sprite->m_convertedAs.order = frame.convertedOrder;
    }
    sprite->m_drawnSize = frame.drawnSize;
    sprite->autorelease();
    return sprite;
}

// Gives a valid sprite without planes, which draws nothing.
bool YUVSprite::init() {
    return initWithPlanes(0, 0, nullptr, nullptr);
}

bool YUVSprite::initWithPlanes(int width, int height, const unsigned char* const planes[3], const int lineSizes[3]) {
    if (!CCSprite::init())
        return false;
    if (!planes)
        return true;
    // This has to come before the copying, which reads PlaneBytes from each pointer.
    if (!PlanesFit(width, height, planes, lineSizes))
        return false;
    vqVideoPlane copies[3];
    for (int i = 0; i < 3; ++i)
        copies[i].assign(reinterpret_cast<const char*>(planes[i]), PlaneBytes(height, i, lineSizes[i]));
    return TakePlanes(width, height, copies, lineSizes);
}

// Members change only after every check has passed, so a refused picture leaves the sprite and the
// caller's planes untouched.
bool YUVSprite::TakePlanes(int width, int height, vqVideoPlane planes[3], const int lineSizes[3]) {
    const unsigned char* bytes[3];
    for (int i = 0; i < 3; ++i) {
        if (planes[i].size() < PlaneBytes(height, i, lineSizes[i]))
            return false;
        bytes[i] = reinterpret_cast<const unsigned char*>(planes[i].data());
    }
    if (!PlanesFit(width, height, bytes, lineSizes))
        return false;
    m_width = width;
    m_height = height;
    for (int i = 0; i < 3; ++i) {
        m_lineSizes[i] = lineSizes[i];
        m_planes[i] = std::move(planes[i]);
    }
    setTextureRect(CCRect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void YUVSprite::TakePlaceOf(YUVSprite* old) {
    if (!old || old == this)
        return;
    // Noted even when the old sprite has no parent, since the renderer goes by this id and not by
    // the node tree.
    m_replaces = old->getObjectID();
    setAnchorPoint(old->getAnchorPoint());
    setPosition(old->getPosition());
    setScaleX(old->getScaleX());
    setScaleY(old->getScaleY());
    if (CCNode* parent = old->getParent()) {
        parent->addChild(this, old->getZOrder());
        // This may free the old sprite if its parent held the last reference, so everything needed
        // from it is read before.
        old->removeFromParent();
    }
}

// A context of 0 is neither remembered nor taken as a loss. A sprite first drawn in context 3
// empties itself when it meets context 4, and stays empty even if 3 comes back.
bool YUVSprite::StillInContext(uint64_t context) {
    if (m_context == 0)
        m_context = context;
    if (context != 0 && context != m_context) {
        // What was made of the planes went with the old context; the copies are not needed any more.
        for (auto& plane : m_planes)
            plane = vqVideoPlane();
        m_converted = vqVideoPlane();
    }
    return !m_planes[0].empty();
}

void YUVSprite::draw() {
    engine::Renderer* renderer = engine::Renderer::active();
    if (!renderer || !StillInContext(renderer->contextId()))
        return;
    engine::Renderer::YuvPicture picture;
    picture.id = getObjectID();
    picture.replaces = m_replaces;
    picture.width = m_width;
    picture.height = m_height;
    for (int i = 0; i < 3; ++i) {
        picture.planes[i] = reinterpret_cast<const unsigned char*>(m_planes[i].data());
        picture.lineSizes[i] = m_lineSizes[i];
    }
    // Pictures of odd sizes convert while they draw.
    if (m_width % 2 == 0 && m_height % 2 == 0)
        picture.toRgba = &YUVConverter::ToRGBA;
    picture.converted = m_convertedAs;
    // Null rows tell that nothing was converted ahead.
    picture.converted.rows =
        m_converted.empty() ? nullptr : reinterpret_cast<const unsigned char*>(m_converted.data());
    picture.drawnSize = m_drawnSize.get();
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    // The corners go in zigzag order, the bottom pair and then the top pair, not around the edge.
    const CCPoint corners[4] = {CCPoint(0, 0), CCPoint(w, 0), CCPoint(0, h), CCPoint(w, h)};
    renderer->drawYuvQuad(picture, corners, displayedColor4F(), m_sBlendFunc);
}
