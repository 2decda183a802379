#pragma once

#include "ui/layers/vqShapeLayer.h"

#include <vector>

// A touch layer drawn as a rounded rectangle: outlined in its colour, or filled (and optionally
// bordered). The outline follows the current size and radius on every draw.
class CCLayerRound : public vqShapeLayer {
public:
    CREATE_FUNC(CCLayerRound);
    CCLayerRound() : vqShapeLayer(BorderAlpha::LayerOpacity) {}

    static constexpr int kDefaultSegments = 9;

    // Points per corner arc minus one; 0 draws a plain rectangle.
    void SetCornerSegments(int count);
    int GetCornerSegments() const { return m_nSegments; }

    void draw() override;

    // Recomputes the corner and outline points for the current size and radius (done by every draw).
    void UpdateOutline();
    // One corner's quarter circle, whole-number coordinates; empty with 0 segments.
    const std::vector<cocos2d::CCPoint>& GetQuarterPoints() const { return m_quarter; }
    // The closed outline, clockwise from the left end of the top-left corner.
    const std::vector<cocos2d::CCPoint>& GetOutline() const { return m_outline; }

    float m_fRadius = 6.0f;

protected:
    void FillShape(const cocos2d::ccColor4F& color) override;
    void StrokeShape() override;

private:
    int m_nSegments = kDefaultSegments;
    std::vector<cocos2d::CCPoint> m_quarter;
    std::vector<cocos2d::CCPoint> m_outline;
};
