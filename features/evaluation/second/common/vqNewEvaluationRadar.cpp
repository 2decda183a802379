/*
 * Computes the outline of a six-axis chart and uses it to clip a picture. The points from Corners
 * go to ClipInside, which draws them as a stencil.
 */
#include "features/evaluation/second/common/vqNewEvaluationRadar.h"

#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDrawNode.h"

#include <cmath>

using namespace cocos2d;

namespace vqNewEvaluationRadar {

std::vector<CCPoint> Corners(const CCPoint& centre, float radius, const std::vector<int>& shares) {
    // Starting from zeros puts the corner of a missing share at the centre. With radius 80, a
    // share of 50 lies 40 away.
    float d[6] = {};
    for (size_t k = 0; k < 6 && k < shares.size(); ++k)
        d[k] = std::floor(radius * static_cast<float>(shares[k]) / 100.0f);
    // The side corners lie 0.5 radians, about 29 degrees, above and below the horizontal.
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const float cx = centre.x, cy = centre.y;
    return {ccp(cx, cy + d[0]), ccp(cx + c * d[1], cy + s * d[1]), ccp(cx + c * d[2], cy - s * d[2]),
            ccp(cx, cy - d[3]), ccp(cx - c * d[4], cy - s * d[4]), ccp(cx - c * d[5], cy + s * d[5])};
}

CCClippingNode* ClipInside(CCNode* fill, const std::vector<CCPoint>& corners) {
    CCDrawNode* hexagon = CCDrawNode::create();
    CCClippingNode* clip = hexagon && fill ? CCClippingNode::create(hexagon) : nullptr;
    if (!clip)
        return nullptr;
    const ccColor4F white = {1, 1, 1, 1};
    std::vector<CCPoint> vertices = corners;
    hexagon->drawPolygon(vertices.data(), static_cast<unsigned int>(vertices.size()), white, 1, white);
    clip->setAlphaThreshold(1);
    clip->setInverted(false);
    // Leaving its parent could drop the last reference to fill, so one is held until the clipping
    // node has it.
    fill->retain();
    fill->removeFromParentAndCleanup(false);
    clip->addChild(fill);
    fill->release();
    clip->setPosition(CCPointZero);
    return clip;
}

}  // namespace vqNewEvaluationRadar
