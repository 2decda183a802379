#pragma once

#include "ui/layers/CTouchLayerColor.h"

#include <vector>

// One closed outline of a union of rectangles and its triangulation (three points per triangle).
class CMultiRectanglePolygon : public cocos2d::CCObject {
public:
    std::vector<cocos2d::CCPoint> outline;
    std::vector<cocos2d::CCPoint> triangles;
};

// Draws the outline and the fill of the union of several rectangles, as a selection spanning several
// lines is highlighted.
class CCLayerMultiRectangle : public CTouchLayerColor {
public:
    enum { kFill = 1, kStroke = 2 };

    CREATE_FUNC(CCLayerMultiRectangle);
    CCLayerMultiRectangle();
    ~CCLayerMultiRectangle() override;

    // corners holds rectangles as pairs of opposite corners; appends one polygon per outline of their
    // union that could be triangulated. Always true.
    bool SetRectangles(const std::vector<cocos2d::CCPoint>& corners);
    // Drops every polygon, for a layer shaped again.
    void ClearRectangles();
    const std::vector<CMultiRectanglePolygon*>& GetPolygons() const { return m_polygons; }

    void draw() override;

    int drawFlags = kFill | kStroke;
    cocos2d::ccColor3B fillColor{0, 0, 0};
    cocos2d::ccColor3B strokeColor{0, 0, 0};
    cocos2d::GLubyte fillAlpha = 255;
    cocos2d::GLubyte strokeAlpha = 255;
    int lineWidth = 1;

protected:
    virtual void AfterDrawShape() {}

private:
    std::vector<CMultiRectanglePolygon*> m_polygons;  // retained
};
