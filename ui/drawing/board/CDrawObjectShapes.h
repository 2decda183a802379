#pragma once

#include "ui/drawing/board/CDrawObjectBase.h"

#include <vector>

// The four shapes of the object panel's shape modes.

// A segment from point 0 to point 1.
class CDrawObjectLine : public CDrawObjectBase {
public:
    CREATE_FUNC(CDrawObjectLine);
    bool init() override;
    bool HitInside(const cocos2d::CCPoint& point) override;
    bool Bounds(cocos2d::CCPoint* centre, cocos2d::CCSize* size) override;
    void draw() override;
};

// A triangle through three points, scaled and turned about its centroid.
class CDrawObjectTriangle : public CDrawObjectBase {
public:
    CREATE_FUNC(CDrawObjectTriangle);
    bool init() override;
    bool HitInside(const cocos2d::CCPoint& point) override;
    void UpdatePivot() override;
    bool Bounds(cocos2d::CCPoint* centre, cocos2d::CCSize* size) override;
    void draw() override;
};

// A rectangle drawn from one corner to the opposite one; once complete its points run first corner,
// (x0, y2), opposite corner, (x2, y0).
class CDrawObjectRectangle : public CDrawObjectBase {
public:
    CREATE_FUNC(CDrawObjectRectangle);
    bool init() override;
    void UpdateHandles() override;
    bool HitInside(const cocos2d::CCPoint& point) override;
    void MoveVertex(int index, const cocos2d::CCPoint& from, const cocos2d::CCPoint& to) override;
    void FinishCreate() override;
    void UpdatePivot() override;
    bool Bounds(cocos2d::CCPoint* centre, cocos2d::CCSize* size) override;
    void draw() override;
};

// An ellipse about point 0 whose semi-axes reach point 1; turned in steps of 5 degrees.
class CDrawObjectEllipse : public CDrawObjectBase {
public:
    CREATE_FUNC(CDrawObjectEllipse);
    bool init() override;
    void UpdateHandles() override { m_nHandleCount = 0; }
    bool HitInside(const cocos2d::CCPoint& point) override;
    bool HitHandle(const cocos2d::CCPoint& point, int* index) override;
    void Rotate(float step) override;
    bool Bounds(cocos2d::CCPoint* centre, cocos2d::CCSize* size) override;
    void draw() override;
    // The outline's corners, none while the ellipse is flat (b = 0).
    std::vector<cocos2d::CCPoint> Outline() const;
};
