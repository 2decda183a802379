#pragma once

#include "engine/core/CCGeometry.h"

#include <vector>

namespace cocos2d {
class CCClippingNode;
class CCNode;
}  // namespace cocos2d

// The radar chart of a pupil's title groups: a hexagon whose corners lie at the groups' shares of the
// radius, drawn as a stencil that shows the filled picture only inside it.
namespace vqNewEvaluationRadar {

// The six corners around the centre, clockwise from the top; shares (0 to 100) past the sixth are not read,
// missing ones count 0.
std::vector<cocos2d::CCPoint> Corners(const cocos2d::CCPoint& centre, float radius,
                                      const std::vector<int>& shares);
// A clipping node holding fill, which it shows inside the polygon of the corners only; null when it cannot
// be made (fill then stays where it was).
cocos2d::CCClippingNode* ClipInside(cocos2d::CCNode* fill, const std::vector<cocos2d::CCPoint>& corners);

}  // namespace vqNewEvaluationRadar
