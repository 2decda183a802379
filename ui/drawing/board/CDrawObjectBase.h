#pragma once

#include "engine/core/CCLayerColor.h"
#include "runtime/CVQEvent.h"

class CDrawPainter;

// A shape or picture on an object panel that stays editable: made point by point with the painter's
// colour and width, then moved, reshaped through its handles, scaled and rotated about its pivot. The
// points are in the object panel's space.
class CDrawObjectBase : public cocos2d::CCLayerColor, public CVQEvent {
public:
    enum Kind { kLine = 1, kTriangle = 10, kRectangle = 20, kEllipse = 30, kImage = 40 };
    enum MenuButton { kMenuDelete = 1, kMenuScale = 2, kMenuRotate = 4, kMenuFitWidth = 8 };
    static constexpr int kMaxPoints = 4;

    bool init() override;
    void InitAt(const cocos2d::CCPoint& point, CDrawPainter* painter);
    void SetPainter(CDrawPainter* painter) { m_pPainter = painter; }

    virtual bool TouchBegan(float x, float y);
    virtual void TouchMoved(float x, float y);
    virtual void TouchEnded(float x, float y);
    virtual void Translate(const cocos2d::CCPoint& delta);
    virtual void UpdateHandles();
    virtual bool HitInside(const cocos2d::CCPoint& point);
    virtual void MoveVertex(int index, const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
    virtual void FinishCreate() {}
    virtual bool HitHandle(const cocos2d::CCPoint& point, int* index);
    virtual void Scale(float factor);
    virtual void Rotate(float step);
    virtual void UpdatePivot() { m_pivot = m_points[0]; }
    virtual bool Bounds(cocos2d::CCPoint* centre, cocos2d::CCSize* size);

    bool IsComplete() const { return m_nPointsSet >= m_nPointsNeeded; }
    int GetKind() const { return m_nKind; }
    int GetMenuButtons() const { return m_nMenuButtons; }
    int PointsSet() const { return m_nPointsSet; }
    int PointsShown() const { return m_nPointsShown; }
    const cocos2d::CCPoint& PointAt(int index) const { return m_points[index]; }
    float GetAngle() const { return m_fAngle; }
    float GetLineWidth() const { return m_fLineWidth; }
    bool IsEditing() const { return m_bMoving || m_bDragging || !IsComplete(); }

protected:
    // The box of the first count points grown by 10 on every side.
    static bool BoxAround(const cocos2d::CCPoint* points, int count, cocos2d::CCPoint* centre, cocos2d::CCSize* size);
    static bool InsidePolygon(const cocos2d::CCPoint* points, int count, const cocos2d::CCPoint& point);
    static float DistanceToSegment(const cocos2d::CCPoint& point, const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);
    // Drawing in the object's colour: while only the first point is down, that point alone (true);
    // otherwise nothing yet (false), and the shape follows with DrawShape.
    bool DrawFirstPointOnly();
    // The outline, with its corner dots while the shape is made, moved or reshaped.
    void DrawShape(const cocos2d::CCPoint* dots, int dotCount, const cocos2d::CCPoint* outline, int outlineCount,
                   bool closed);

    CDrawPainter* m_pPainter = nullptr;  // not retained
    int m_nKind = 0;
    int m_nMenuButtons = 0;
    bool m_bMoving = false;
    bool m_bDragging = false;
    int m_nHandleIndex = 0;
    cocos2d::CCPoint m_touchBegin;
    bool m_bTap = false;
    int m_nPointsNeeded = 2;
    int m_nPointsSet = 0;
    int m_nPointsShown = 0;
    cocos2d::CCPoint m_points[kMaxPoints];
    int m_nHandleCount = 0;
    cocos2d::CCPoint m_handles[kMaxPoints];
    cocos2d::CCPoint m_saved[kMaxPoints];
    cocos2d::CCPoint m_savedPosition;
    cocos2d::CCPoint m_pivot;
    cocos2d::ccColor3B m_colour;
    float m_fLineWidth = 1;
    float m_fAngle = 0;

private:
    void AddCreationPoint(const cocos2d::CCPoint& point);
};
