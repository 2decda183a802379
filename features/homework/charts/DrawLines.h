#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/ccTypes.h"

#include <vector>

// A polyline through a list of points, for the small trend charts of the homework views. Point i is
// drawn at (x + origin.x + i * step, y * scale / 10 + origin.y); a single point shows as a dot.
class DrawLines : public cocos2d::CCNode {
public:
    // A node of the parent's size, anchored at its corner; the caller adds it to the parent.
    static DrawLines* create(cocos2d::CCNode* parent);

    void setColor(const cocos2d::ccColor3B& color) { m_color = color; }
    void setOrigin(const cocos2d::CCPoint& origin) { m_origin = origin; }
    void setStep(float step) { m_step = step; }
    void setValueScale(float scale) { m_scale = scale; }
    void setPoints(std::vector<cocos2d::CCPoint> points) { m_points = std::move(points); }
    void addPoint(const cocos2d::CCPoint& point) { m_points.push_back(point); }

    // Where each point is drawn, in the node's space.
    std::vector<cocos2d::CCPoint> mappedPoints() const;

    void draw() override;

private:
    cocos2d::ccColor3B m_color = {0, 0, 0};
    std::vector<cocos2d::CCPoint> m_points;
    cocos2d::CCPoint m_origin;
    float m_step = 0;
    float m_scale = 10;
};
