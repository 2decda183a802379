#pragma once

#include "ui/layers/CTouchLayerColor.h"

// A touch layer drawn as one closed shape: filled in its colour and opacity, then bordered when asked, or
// only outlined in its colour. A derived layer gives the shape.
class vqShapeLayer : public CTouchLayerColor {
public:
    void draw() override;

    bool m_bFilled = false;
    bool m_bBordered = false;
    cocos2d::ccColor3B m_borderColor{0, 0, 0};
    int m_nLineWidth = 1;

protected:
    // The alpha of the border around a filled shape.
    enum class BorderAlpha { Opaque, LayerOpacity };

    explicit vqShapeLayer(BorderAlpha borderAlpha) : m_borderAlpha(borderAlpha) {}

    // The shape's inside in that colour, and its edge in the current line colour and width.
    virtual void FillShape(const cocos2d::ccColor4F& color) = 0;
    virtual void StrokeShape() = 0;
    virtual void BeforeDrawShape() {}
    virtual void AfterDrawShape() {}

private:
    BorderAlpha m_borderAlpha;
};
