/*
 * Shades the inherited colour quad by giving its four corners different colours; the base class
 * still does the drawing and calls the override here. The start colour lives in the inherited
 * colour, while the end colour, both end opacities and the direction are stored in this class.
 */
#include "engine/core/CCLayerGradient.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end) {
    return create(start, end, CCPoint(0, -1));
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end,
                                         const CCPoint& vector) {
    auto* layer = new CCLayerGradient();
    if (layer->initWithColor(start, end, vector)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CCLayerGradient::init() {
    return initWithColor(ccc4(0, 0, 0, 255), ccc4(0, 0, 0, 255));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end) {
    return initWithColor(start, end, CCPoint(0, -1));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& vector) {
    m_endColor = ccc3(end.r, end.g, end.b);
    m_cStartOpacity = start.a;
    m_cEndOpacity = end.a;
    m_alongVector = vector;
    // The layer opacity starts at 255 because it is a separate factor over both end opacities;
    // passing start.a would apply it twice.
    return CCLayerColor::initWithColor(ccc4(start.r, start.g, start.b, 255));
}

void CCLayerGradient::cornerColors(ccColor4F colors[4]) {
    // Each corner's position along the vector, 0 at the start edge and 1 at the end edge.
    CCPoint direction = m_alongVector.getLength() > 0 ? m_alongVector.normalize() : CCPoint(0, -1);
    // The farthest a corner projects from the centre. For (0, -1) it is 0.5: the top corners get
    // along = -0.5 and t = 0, the bottom ones t = 1. On a diagonal it is about 0.707, so the
    // extreme corners still reach exactly 0 and 1.
    float reach = (std::fabs(direction.x) + std::fabs(direction.y)) / 2;
    const CCPoint corners[4] = {CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(1, 1)};
    float opacity = m_cOpacity / 255.f;
    for (int i = 0; i < 4; ++i) {
        float along = (corners[i] - CCPoint(0.5f, 0.5f)).dot(direction);
        float t = std::clamp(along / (2 * reach) + 0.5f, 0.0f, 1.0f);
        auto mix = [t](float a, float b) { return (a + (b - a) * t) / 255.f; };
        colors[i] = ccColor4F{mix(m_tColor.r, m_endColor.r), mix(m_tColor.g, m_endColor.g),
                              mix(m_tColor.b, m_endColor.b), mix(m_cStartOpacity, m_cEndOpacity) * opacity};
    }
}

}  // namespace cocos2d
