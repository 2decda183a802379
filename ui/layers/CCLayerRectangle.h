#pragma once

#include "ui/layers/vqShapeLayer.h"

// A touch layer drawn as a rectangle outline in its colour, or filled (and optionally bordered).
class CCLayerRectangle : public vqShapeLayer {
public:
    CREATE_FUNC(CCLayerRectangle);
    CCLayerRectangle();

protected:
    void FillShape(const cocos2d::ccColor4F& color) override;
    void StrokeShape() override;
};
