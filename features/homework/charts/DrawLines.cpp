/*
 * Strokes the stored points as connected segments in the node's own space. The points are mapped
 * afresh at each draw, so a new origin, step or scale shows without setting the points again.
 */
#include "features/homework/charts/DrawLines.h"

#include "engine/core/CCDrawingPrimitives.h"

using namespace cocos2d;

namespace {
constexpr float kLineWidth = 2;
constexpr float kDotRadius = 2;
}  // namespace

DrawLines* DrawLines::create(CCNode* parent) {
    auto* node = new DrawLines();
    node->autorelease();
    node->setContentSize(parent->getContentSize());
    node->setAnchorPoint(CCPoint(0, 0));
    return node;
}

std::vector<CCPoint> DrawLines::mappedPoints() const {
    std::vector<CCPoint> mapped;
    mapped.reserve(m_points.size());
    // With origin (10, 5), step 30 and scale 20, the point (0, 4) at index 2 lands at x = 0 + 10 +
    // 60 = 70 and y = 4 * 20 / 10 + 5 = 13.
    for (size_t i = 0; i < m_points.size(); ++i)
        mapped.emplace_back(m_points[i].x + m_origin.x + static_cast<float>(i) * m_step,
                            m_points[i].y * m_scale / 10 + m_origin.y);
    return mapped;
}

void DrawLines::draw() {
    ccDrawColor4B(m_color.r, m_color.g, m_color.b, 255);
    ccLineWidth(kLineWidth);
    const std::vector<CCPoint> mapped = mappedPoints();
    if (mapped.size() == 1)
        ccDrawCircle(mapped[0], kDotRadius, 0, 2, true);
    for (size_t i = 1; i < mapped.size(); ++i)
        ccDrawLine(mapped[i - 1], mapped[i]);
    ccLineWidth(kLineWidth);
}
