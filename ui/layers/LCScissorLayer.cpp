#include "ui/layers/LCScissorLayer.h"

#include "engine/core/Renderer.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

bool LCScissorLayer::InitWithRect(const Rect& rect) {
    setColor(rect.color);
    setOpacity(rect.opacity);
    setAnchorPoint(CCPoint(0, 0));
    setPosition(rect.origin);
    setContentSize(rect.size);
    return true;
}

CCRect LCScissorLayer::GetScreenRect(CCNode* node) {
    CCPoint origin = node->convertToWorldSpace(CCPoint(0, 0));
    float scaleX = 1;
    float scaleY = 1;
    for (CCNode* n = node; n; n = n->getParent()) {
        scaleX *= n->getScaleX();
        scaleY *= n->getScaleY();
    }
    const CCSize& size = node->getContentSize();
    float width = size.width * scaleX;
    float height = size.height * scaleY;
    // A mirrored node extends the other way from its origin.
    if (width < 0) {
        origin.x += width;
        width = -width;
    }
    if (height < 0) {
        origin.y += height;
        height = -height;
    }
    return CCRect(origin.x, origin.y, width, height);
}

CCRect LCScissorLayer::NestedClip(const CCRect& outer, const CCRect& inner) {
    if (!outer.intersectsRect(inner))
        return outer;
    const float left = std::max(outer.getMinX(), inner.getMinX());
    const float bottom = std::max(outer.getMinY(), inner.getMinY());
    const float right = std::min(outer.getMaxX(), inner.getMaxX());
    const float top = std::min(outer.getMaxY(), inner.getMaxY());
    return CCRect(left, bottom, right - left, top - bottom);
}

void LCScissorLayer::BeginClip() {
    m_bClipPushed = false;
    engine::Renderer* renderer = engine::Renderer::active();
    if (!renderer)
        return;
    CCRect clip = GetScreenRect(this);
    if (const CCRect* outer = renderer->scissor())
        clip = NestedClip(*outer, clip);
    renderer->pushScissor(clip);
    m_bClipPushed = true;
}

void LCScissorLayer::EndClip() {
    if (!m_bClipPushed)
        return;
    if (engine::Renderer* renderer = engine::Renderer::active())
        renderer->popScissor();
    m_bClipPushed = false;
}

void LCScissorLayer::visit() {
    if (!isVisible())
        return;
    BeginClip();
    CTouchLayerColor::visit();
    EndClip();
}
