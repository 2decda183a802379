#pragma once

#include "ui/layers/CTouchLayerColor.h"

// A touch layer drawn as a rectangle outline in its colour, or filled (and optionally bordered).
class CCLayerRectangle : public CTouchLayerColor {
public:
    CREATE_FUNC(CCLayerRectangle);
    CCLayerRectangle();

    void draw() override;

    bool m_bFilled = false;
    bool m_bBordered = false;
    cocos2d::ccColor3B m_borderColor{0, 0, 0};
    int m_nLineWidth = 1;

protected:
    virtual void AfterDrawShape() {}
};
