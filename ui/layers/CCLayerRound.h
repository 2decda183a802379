#pragma once

#include "ui/layers/CTouchLayerColor.h"

#include <vector>

// A touch layer drawn as a rounded rectangle: outlined in its colour, or filled (and optionally
// bordered). The outline follows the current size and radius on every draw.
class CCLayerRound : public CTouchLayerColor {
public:
    CREATE_FUNC(CCLayerRound);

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
    bool m_bFilled = false;
    bool m_bBordered = false;
    cocos2d::ccColor3B m_borderColor{0, 0, 0};
    int m_nLineWidth = 1;

protected:
    virtual void AfterDrawShape() {}
    virtual void BeforeDrawShape() {}

private:
    int m_nSegments = kDefaultSegments;
    std::vector<cocos2d::CCPoint> m_quarter;
    std::vector<cocos2d::CCPoint> m_outline;
};
