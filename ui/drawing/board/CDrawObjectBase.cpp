/*
 * Turns touches into changes to an object's points, and gives subclasses shared geometry and
 * drawing helpers. InitAt sets the first point and later touches add the rest until IsComplete;
 * after that, a touch drags a handle or the whole object. TouchBegan takes a snapshot, and the
 * base Translate and MoveVertex add the full distance since the touch began to it, so rounding
 * does not build up over many moves. A release within the tap slop opens the panel's menu.
 */
#include "ui/drawing/board/CDrawObjectBase.h"

#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/Renderer.h"
#include "ui/drawing/board/CDrawObjectPanel.h"
#include "ui/drawing/board/CDrawPainter.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;

namespace {

// A touch that moves further than this from where it began is no tap.
constexpr float kTapSlop = 10;
// While creating, a release closer than this to the last point adds nothing.
constexpr float kCreateSlop = 20;
constexpr float kHandleReach = 40;
constexpr float kDotSize = 40;

}  // namespace

bool CDrawObjectBase::init() {
    return initWithColor(cocos2d::ccc4(0, 0, 0, 0));
}

void CDrawObjectBase::InitAt(const CCPoint& point, CDrawPainter* painter) {
    m_pPainter = painter;
    m_points[0] = m_points[1] = point;
    m_nPointsSet = m_nPointsShown = 1;
    if (painter) {
        m_colour = painter->m_colour;
        m_fLineWidth = std::clamp(painter->m_fWidth * 20, 1.0f, 20.0f);
    }
}

// Call this on an incomplete object only, since the point is written at index m_nPointsSet without
// a bounds test. The last point runs FinishCreate and puts the painter in idle mode, so that one
// choice of mode makes one shape.
void CDrawObjectBase::AddCreationPoint(const CCPoint& point) {
    m_points[m_nPointsSet] = point;
    m_nPointsShown = ++m_nPointsSet;
    if (!IsComplete())
        return;
    FinishCreate();
    if (m_pPainter)
        m_pPainter->m_nMode = CDrawPainter::kIdle;
}

bool CDrawObjectBase::TouchBegan(float x, float y) {
    const CCPoint point(x, y);
    if (!IsComplete()) {
        AddCreationPoint(point);
        return true;
    }
    m_touchBegin = point;
    m_bTap = true;
    // Needed before a drag starts, because Translate and MoveVertex compute from m_saved and not
    // from the points being moved.
    std::copy(m_points, m_points + kMaxPoints, m_saved);
    m_savedPosition = getPosition();
    // Handles are tried first, so a touch near a corner reshapes the object even where it also
    // lies inside.
    if (HitHandle(point, &m_nHandleIndex)) {
        m_bDragging = true;
        return true;
    }
    if (HitInside(point)) {
        m_bMoving = true;
        return true;
    }
    return false;
}

void CDrawObjectBase::TouchMoved(float x, float y) {
    const CCPoint point(x, y);
    if (point.getDistance(m_touchBegin) > kTapSlop)
        m_bTap = false;
    if (!IsComplete()) {
        // A preview of the next point: m_nPointsSet stays as it is, so the next move or the final
        // point overwrites this slot.
        m_points[m_nPointsSet] = point;
        m_nPointsShown = m_nPointsSet + 1;
    } else if (m_bMoving) {
        Translate(point - m_touchBegin);
    } else if (m_bDragging) {
        MoveVertex(m_nHandleIndex, m_touchBegin, point);
    }
}

void CDrawObjectBase::TouchEnded(float x, float y) {
    const CCPoint point(x, y);
    if (m_bMoving || m_bDragging) {
        m_bMoving = m_bDragging = false;
        if (m_bTap) {
            // Scale and Rotate work about m_pivot, which may be stale after a drag, so it is
            // refreshed before the menu opens.
            UpdatePivot();
            if (auto* panel = dynamic_cast<CDrawObjectPanel*>(getParent()))
                panel->ShowObjectMenu(this);
        }
        return;
    }
    if (IsComplete())
        return;
    // A drag can place a point too: for a triangle, pressing at (0, 0) and releasing at (100, 0)
    // sets two points, and the next touch sets the third. A shorter drag drops the preview.
    if (point.getDistance(m_points[m_nPointsSet - 1]) > kCreateSlop)
        AddCreationPoint(point);
    else
        m_nPointsShown = m_nPointsSet;
}

void CDrawObjectBase::Translate(const CCPoint& delta) {
    for (int i = 0; i < m_nPointsSet; ++i)
        m_points[i] = m_saved[i] + delta;
}

void CDrawObjectBase::UpdateHandles() {
    m_nHandleCount = m_nPointsSet;
    std::copy(m_points, m_points + kMaxPoints, m_handles);
}

bool CDrawObjectBase::HitInside(const CCPoint&) {
    return false;
}

void CDrawObjectBase::MoveVertex(int index, const CCPoint& from, const CCPoint& to) {
    if (index >= 0 && index < kMaxPoints)
        m_points[index] = m_saved[index] + (to - from);
}

bool CDrawObjectBase::HitHandle(const CCPoint& point, int* index) {
    UpdateHandles();
    for (int i = 0; i < m_nHandleCount; ++i) {
        if (m_handles[i].getDistance(point) < kHandleReach) {
            *index = i;
            return true;
        }
    }
    return false;
}

void CDrawObjectBase::Scale(float factor) {
    for (int i = 0; i < m_nPointsSet; ++i)
        m_points[i] = m_pivot + (m_points[i] - m_pivot) * factor;
}

void CDrawObjectBase::Rotate(float step) {
    const float c = std::cos(step), s = std::sin(step);
    for (int i = 0; i < m_nPointsSet; ++i) {
        const CCPoint d = m_points[i] - m_pivot;
        m_points[i] = m_pivot + CCPoint(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

bool CDrawObjectBase::Bounds(CCPoint*, cocos2d::CCSize*) {
    return false;
}

bool CDrawObjectBase::BoxAround(const CCPoint* points, int count, CCPoint* centre, cocos2d::CCSize* size) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
    }
    *centre = CCPoint((minX + maxX) / 2, (minY + maxY) / 2);
    *size = cocos2d::CCSize(maxX - minX + 20, maxY - minY + 20);
    return true;
}

bool CDrawObjectBase::InsidePolygon(const CCPoint* points, int count, const CCPoint& point) {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const CCPoint& a = points[i];
        const CCPoint& b = points[j];
        // Even-odd test: a ray to the right flips the result at each edge it crosses. The first
        // condition also rules out b.y equal to a.y, so the division is defined.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float CDrawObjectBase::DistanceToSegment(const CCPoint& point, const CCPoint& a, const CCPoint& b) {
    const float lengthSq = a.getDistanceSq(b);
    if (lengthSq <= 0)
        return point.getDistance(a);
    // The projection is held to the ends of the segment: with a (0, 0), b (10, 0) and point (15,
    // 0), 1.5 becomes 1 and the distance is 5.
    const float t = std::clamp(((point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y)) / lengthSq, 0.0f, 1.0f);
    return point.getDistance(a + (b - a) * t);
}

// Sets the draw colour even when it returns false, so it has to run before DrawShape, which sets
// none.
bool CDrawObjectBase::DrawFirstPointOnly() {
    cocos2d::ccDrawColor4B(m_colour.r, m_colour.g, m_colour.b, 255);
    if (m_nPointsShown > 1)
        return false;
    cocos2d::ccPointSize(kDotSize);
    cocos2d::ccDrawPoints(m_points, 1);
    return true;
}

void CDrawObjectBase::DrawShape(const CCPoint* dots, int dotCount, const CCPoint* outline, int outlineCount,
                                bool closed) {
    if (IsEditing()) {
        cocos2d::ccPointSize(kDotSize);
        cocos2d::ccDrawPoints(dots, static_cast<unsigned>(dotCount));
    }
    if (outlineCount == 0)
        return;
    cocos2d::ccLineWidth(m_fLineWidth);
    cocos2d::ccDrawPoly(outline, static_cast<unsigned>(outlineCount), closed);
}
