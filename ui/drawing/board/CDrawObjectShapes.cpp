/*
 * Gives the line, triangle, rectangle and ellipse their hit tests, bounds and drawing on top of
 * the shared touch handling. The line and triangle use their points as placed. The rectangle is
 * placed by two opposite corners and then stored as four, while the ellipse stays a centre and a
 * box corner with its angle kept apart. The draw methods call DrawFirstPointOnly before DrawShape,
 * since it sets the colour and deals with a shape that has a single point.
 */
#include "ui/drawing/board/CDrawObjectShapes.h"

#include <cmath>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr float kLineReach = 10;
constexpr float kOutlineReach = 40;
constexpr float kFlatReach = 20;
constexpr float kEllipseStep = 0.08726647f;  // 5 degrees


CCPoint Turned(const CCPoint& point, const CCPoint& about, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const CCPoint d = point - about;
    return about + CCPoint(d.x * c - d.y * s, d.x * s + d.y * c);
}

}  // namespace

// Line.

bool CDrawObjectLine::init() {
    m_nKind = kLine;
    m_nMenuButtons = kMenuDelete;
    m_nPointsNeeded = 2;
    return CDrawObjectBase::init();
}

bool CDrawObjectLine::HitInside(const CCPoint& point) {
    return DistanceToSegment(point, m_points[0], m_points[1]) < kLineReach;
}

bool CDrawObjectLine::Bounds(CCPoint* centre, CCSize* size) {
    if (m_nPointsShown <= 1) {
        *centre = m_points[0];
        *size = CCSize(20, 20);
        return true;
    }
    return BoxAround(m_points, 2, centre, size);
}

void CDrawObjectLine::draw() {
    if (!DrawFirstPointOnly())
        DrawShape(m_points, 2, m_points, 2, false);
}

// Triangle.

bool CDrawObjectTriangle::init() {
    m_nKind = kTriangle;
    m_nMenuButtons = kMenuDelete | kMenuScale | kMenuRotate;
    m_nPointsNeeded = 3;
    return CDrawObjectBase::init();
}

bool CDrawObjectTriangle::HitInside(const CCPoint& point) {
    return InsidePolygon(m_points, 3, point);
}

void CDrawObjectTriangle::UpdatePivot() {
    // Where the medians meet; a flat triangle still has it.
    m_pivot = (m_points[0] + m_points[1] + m_points[2]) / 3;
}

bool CDrawObjectTriangle::Bounds(CCPoint* centre, CCSize* size) {
    // InitAt fills the first two slots, so two are usable from the start; the third holds nothing
    // of the shape until three points are shown.
    return BoxAround(m_points, m_nPointsShown >= 3 ? 3 : 2, centre, size);
}

void CDrawObjectTriangle::draw() {
    // Two points shown means the triangle is still being made, so its dots show.
    const int shown = std::min(m_nPointsShown, 3);
    if (!DrawFirstPointOnly())
        DrawShape(m_points, shown, m_points, shown, shown == 3);
}

// Rectangle.

bool CDrawObjectRectangle::init() {
    m_nKind = kRectangle;
    m_nMenuButtons = kMenuDelete | kMenuScale | kMenuRotate;
    m_nPointsNeeded = 2;
    return CDrawObjectBase::init();
}

void CDrawObjectRectangle::UpdateHandles() {
    m_nHandleCount = 4;
    // Until the shape is finished, m_points holds two opposite corners and the other two are
    // derived: (0, 0) and (10, 5) give (0, 0), (0, 5), (10, 5), (10, 0).
    if (m_nPointsShown == 2 || m_nPointsSet < 4) {
        const CCPoint& a = m_points[0];
        const CCPoint& b = m_points[1];
        m_handles[0] = a, m_handles[1] = CCPoint(a.x, b.y), m_handles[2] = b, m_handles[3] = CCPoint(b.x, a.y);
        return;
    }
    std::copy(m_points, m_points + 4, m_handles);
}

bool CDrawObjectRectangle::HitInside(const CCPoint& point) {
    return InsidePolygon(m_points, 4, point);
}

void CDrawObjectRectangle::FinishCreate() {
    UpdateHandles();
    std::copy(m_handles, m_handles + 4, m_points);
    // Raising the needed count with the set count keeps IsComplete true, and loops that run to
    // m_nPointsSet now reach the derived corners as well.
    m_nPointsNeeded = m_nPointsSet = m_nPointsShown = 4;
}

// Corners 0 and 2 define the rectangle, and 1 and 3 are rebuilt from them. For a box with corner 0
// at (0, 0) and corner 2 at (10, 5), dragging corner 1 to (-2, 8) moves corner 0 to (-2, 0) and
// corner 2 to (10, 8).
void CDrawObjectRectangle::MoveVertex(int index, const CCPoint&, const CCPoint& to) {
    switch (index) {
    case 0: m_points[0] = to; break;
    case 1: m_points[0].x = to.x, m_points[2].y = to.y; break;
    case 2: m_points[2] = to; break;
    case 3: m_points[2].x = to.x, m_points[0].y = to.y; break;
    default: return;
    }
    m_points[1] = CCPoint(m_points[0].x, m_points[2].y);
    m_points[3] = CCPoint(m_points[2].x, m_points[0].y);
}

void CDrawObjectRectangle::UpdatePivot() {
    CCSize size;
    Bounds(&m_pivot, &size);
}

bool CDrawObjectRectangle::Bounds(CCPoint* centre, CCSize* size) {
    return BoxAround(m_points, m_nPointsSet > 2 ? 4 : 2, centre, size);
}

void CDrawObjectRectangle::draw() {
    UpdateHandles();
    if (!DrawFirstPointOnly())
        DrawShape(m_handles, 4, m_handles, 4, true);
}

// Ellipse.

bool CDrawObjectEllipse::init() {
    m_nKind = kEllipse;
    m_nMenuButtons = kMenuDelete | kMenuScale | kMenuRotate;
    m_nPointsNeeded = 2;
    return CDrawObjectBase::init();
}

// Turns by a fixed step and takes just the sign of the argument. m_fAngle is in radians here but
// in degrees for the image. The two points stay unturned; Outline applies the angle when drawing.
void CDrawObjectEllipse::Rotate(float step) {
    m_fAngle += step > 0 ? kEllipseStep : -kEllipseStep;
}

// Treats the whole outline as one handle. The touch is turned back into the unrotated frame,
// folded into one quadrant and compared with the curve. With half-axes 100 and 50 and an offset of
// (60, 70), 70 is cut to 50, the curve lies at sqrt(10000 - 3600) * 0.5 = 40, and the gap of 10 is
// a hit.
bool CDrawObjectEllipse::HitHandle(const CCPoint& point, int* index) {
    const CCPoint& c = m_points[0];
    const float a = std::fabs(m_points[1].x - c.x), b = std::fabs(m_points[1].y - c.y);
    const CCPoint q = Turned(point, c, -m_fAngle);
    float g = std::fabs(q.x - c.x), m = std::fabs(q.y - c.y);
    if (g >= a + kOutlineReach || m >= b + kOutlineReach)
        return false;
    // Past the half-axis, the square roots below would take a negative number.
    g = std::min(g, a);
    m = std::min(m, b);
    bool hit;
    // A flat ellipse has no curve to measure, so the distance to the line from the centre to the
    // corner point decides.
    if (a == 0 || b == 0)
        hit = DistanceToSegment(q, c, m_points[1]) < kLineReach;
    else if (a > b)
        hit = std::fabs(std::sqrt(a * a - g * g) * (b / a) - m) < kOutlineReach;
    else
        hit = std::fabs(std::sqrt(b * b - m * m) * (a / b) - g) < kOutlineReach;
    if (hit)
        *index = 1;  // dragging the outline moves the corner point
    return hit;
}

bool CDrawObjectEllipse::HitInside(const CCPoint& q) {
    const CCPoint& p = m_points[0];
    const float a = std::fabs(m_points[1].x - p.x), b = std::fabs(m_points[1].y - p.y);
    const float c = std::fabs(q.x - p.x), e = std::fabs(q.y - p.y);
    if (c > a || e > b)
        return false;
    if (a == 0 || b == 0)
        return DistanceToSegment(q, p, m_points[1]) < kFlatReach;
    if (a > b)
        return e < std::sqrt(a * a - c * c) * (b / a);
    return c < std::sqrt(b * b - e * e) * (a / b);
}

bool CDrawObjectEllipse::Bounds(CCPoint* centre, CCSize* size) {
    *centre = m_points[0];
    if (m_nPointsShown <= 1) {
        *size = CCSize(20, 20);
        return true;
    }
    *size = CCSize(2 * std::fabs(m_points[1].x - m_points[0].x), 2 * std::fabs(m_points[1].y - m_points[0].y));
    return true;
}

std::vector<CCPoint> CDrawObjectEllipse::Outline() const {
    const CCPoint& p = m_points[0];
    const float a = std::fabs(m_points[1].x - p.x), b = std::fabs(m_points[1].y - p.y);
    std::vector<CCPoint> outline;
    if (b == 0 || m_nPointsShown <= 1)
        return outline;
    // The number of points grows with the half-width: 100 gives 500. Below 0.2 it is 0, and the
    // loop that divides by n does not run.
    const int n = static_cast<int>(std::min(5 * a, 100000.0f));
    outline.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float theta = i * 2 * static_cast<float>(M_PI) / n;
        const CCPoint point(p.x + a * std::cos(theta), p.y + b * std::sin(theta));
        outline.push_back(m_fAngle != 0 ? Turned(point, p, m_fAngle) : point);
    }
    return outline;
}

void CDrawObjectEllipse::draw() {
    if (DrawFirstPointOnly())
        return;
    const std::vector<CCPoint> outline = Outline();
    // An empty outline arrives with count 0, and DrawShape then returns after the dots.
    DrawShape(m_points, 2, outline.data(), static_cast<int>(outline.size()), true);
}
