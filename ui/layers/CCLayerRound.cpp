/*
 * Builds a rounded rectangle by mirroring one quarter circle into four corners. draw recomputes
 * the points before handing over to vqShapeLayer::draw, so the fill and stroke hooks find an
 * outline for the current size.
 */
#include "ui/layers/CCLayerRound.h"

#include "engine/core/CCDrawingPrimitives.h"

#include <cmath>
#include <numbers>

using namespace cocos2d;

void CCLayerRound::SetCornerSegments(int count) {
    m_nSegments = count > 0 ? count : 0;
    m_quarter.assign(m_nSegments ? m_nSegments + 1 : 0, CCPoint());
    m_outline.assign(m_nSegments ? 4 * m_nSegments + 4 : 0, CCPoint());
}

void CCLayerRound::UpdateOutline() {
    const int n = m_nSegments;
    if (n <= 0) {
        m_quarter.clear();
        m_outline.clear();
        return;
    }
    const float r = m_fRadius;
    m_quarter.resize(n + 1);
    for (int i = 0; i <= n; ++i) {
        // The angle falls from 90 degrees to 0, so with radius 6 the quarter runs from (6, 0) to
        // (0, 6).
        double a = (n - i) * (std::numbers::pi / 2) / n;
        m_quarter[i] = CCPoint(std::trunc(std::sin(a) * r), std::trunc(std::cos(a) * r));
    }
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    m_outline.clear();
    m_outline.reserve(4 * n + 4);
    for (int i = 0; i <= n; ++i)
        m_outline.emplace_back(r - m_quarter[i].x, h - r + m_quarter[i].y);
    // Every second corner reads the quarter backwards, which keeps the outline in one continuous
    // direction.
    for (int i = n; i >= 0; --i)
        m_outline.emplace_back(w - r + m_quarter[i].x, h - r + m_quarter[i].y);
    for (int i = 0; i <= n; ++i)
        m_outline.emplace_back(w - r + m_quarter[i].x, r - m_quarter[i].y);
    for (int i = n; i >= 0; --i)
        m_outline.emplace_back(r - m_quarter[i].x, r - m_quarter[i].y);
}

void CCLayerRound::draw() {
    if (m_nSegments <= 0) {
        CCLayerColor::draw();
        return;
    }
    UpdateOutline();
    vqShapeLayer::draw();
}

void CCLayerRound::FillShape(const ccColor4F& color) {
    // A fan from the first point covers the shape because it is convex while the radius fits
    // within half of each side.
    ccDrawSolidPoly(m_outline.data(), static_cast<unsigned int>(m_outline.size()), color, GL_TRIANGLE_FAN);
}

void CCLayerRound::StrokeShape() {
    ccDrawPoly(m_outline.data(), static_cast<unsigned int>(m_outline.size()), true);
}
