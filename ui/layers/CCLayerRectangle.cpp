/*
 * Fills and strokes a plain rectangle from the layer's origin to its current content size.
 */
#include "ui/layers/CCLayerRectangle.h"

#include "engine/core/CCDrawingPrimitives.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

CCLayerRectangle::CCLayerRectangle() : vqShapeLayer(BorderAlpha::Opaque) {
    // Rounded, and at least 1: a design scale of 0.8 gives 1.6, so 2.
    m_nLineWidth = std::max(1, static_cast<int>(std::lround(2 * GetScreenStateServices().GetDesignScale())));
}

void CCLayerRectangle::FillShape(const ccColor4F& color) {
    ccDrawSolidRect(CCPointZero, CCPoint(getContentSize().width, getContentSize().height), color);
}

void CCLayerRectangle::StrokeShape() {
    ccDrawRect(CCPointZero, CCPoint(getContentSize().width, getContentSize().height));
}
