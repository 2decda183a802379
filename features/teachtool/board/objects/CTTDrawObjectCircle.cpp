/*
 * Turns two defining points into closed round outlines and answers bounds and touch questions from
 * the measures derived from them. FinishCreate and the point-change hooks go through the virtual
 * Measure, so the kinds share one flow while each refreshes its own centre. BuildShape,
 * UpdateCenter and the hit tests read the stored centre, so Measure must run after the points
 * change and before those. Circle and semicircle also store a radius, while the ellipse works out
 * its two radii from the points on each call.
 */
#include "features/teachtool/board/objects/CTTDrawObjectCircle.h"

#include "base/vqJson.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;

namespace {

// Degrees, just short of a whole turn; the closed flag given to AddPolygonDefault joins the last
// point to the first.
constexpr float kFullTurn = 359.9999f;

float distance(const CCPoint& a, const CCPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

CTTDrawObjectCircle* CTTDrawObjectCircle::create() {
    return vqCreateDrawObject<CTTDrawObjectCircle>();
}

bool CTTDrawObjectCircle::CopyFrom(const CTTDrawObjectBase& other) {
    CTTDrawObjectBase::CopyFrom(other);
    // A source of an unrelated kind leaves centre and radius as they were; ellipses and
    // semicircles pass the cast too.
    if (const auto* source = dynamic_cast<const CTTDrawObjectCircle*>(&other)) {
        center = source->center;
        radius = source->radius;
    }
    return true;
}

bool CTTDrawObjectCircle::WriteKindJson(vqJson* json, cocos2d::CCArray* /*resources*/) {
    return WriteCenter(json, center, &radius);
}

bool CTTDrawObjectCircle::ReadKindJson(vqJson* json, float sx, float sy) {
    return ReadCenter(json, sx, sy, &center, &radius);
}

void CTTDrawObjectCircle::Scale(float f) {
    // Done before the base call, so whatever the base does next already sees the scaled centre and
    // radius.
    center = CCPoint(center.x * f, center.y * f);
    radius *= f;
    CTTDrawObjectBase::Scale(f);
}

void CTTDrawObjectCircle::Translate(const CCPoint& min, const CCPoint& /*max*/) {
    center = CCPoint(center.x - min.x, center.y - min.y);
}

// Points (0,0) and (6,8) give centre (3,4) and radius 5. With fewer than two points the old values
// stay.
void CTTDrawObjectCircle::Measure() {
    if (points.size() < 2) {
        return;
    }
    center = CCPoint((points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2);
    radius = distance(points[0], points[1]) / 2;
}

void CTTDrawObjectCircle::UpdateGeometry() {
    // The longer side wins, so the shape stays round; a side may be negative, hence fabs. A frame
    // of 80 by -120 gives radius 60.
    radius = std::max(std::fabs(dragInfo.newWidth), std::fabs(dragInfo.newHeight)) / 2;
}

bool CTTDrawObjectCircle::FinishCreate() {
    if (points.size() < 2) {
        return Complete(false);
    }
    // Must precede Complete, whose created event lets the listener look at the object.
    Measure();
    return Complete(true);
}

bool CTTDrawObjectCircle::UpdateCenter() {
    anchor = center;
    handlePoints.clear();
    return true;
}

// Uses centre and radius because the points may lie diagonally: (0,0) and (6,8) span 6 by 8, but
// their circle reaches from (-2,-1) to (8,9).
void CTTDrawObjectCircle::GetBounds(CCPoint* min, CCPoint* max) {
    *min = CCPoint(center.x - radius, center.y - radius);
    *max = CCPoint(center.x + radius, center.y + radius);
}

void CTTDrawObjectCircle::AddCenterDot() {
    if (selected) {
        AddHandle(center, 3, 0);
    }
}

bool CTTDrawObjectCircle::BuildShape() {
    if (points.size() < 2) {
        return true;
    }
    std::vector<CCPoint> outline;
    AddArcPoints(radius, radius, &outline, 0, kFullTurn, center.x, center.y);
    AddPolygonDefault(0, outline, true);
    AddCenterDot();
    return true;
}

bool CTTDrawObjectCircle::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    // The whole disc counts as a hit, filled or not, widened by minSegment.
    return distance(convertToNodeSpace(world), center) < radius + minSegment;
}

CTTDrawObjectEllipse* CTTDrawObjectEllipse::create() {
    return vqCreateDrawObject<CTTDrawObjectEllipse>();
}

bool CTTDrawObjectEllipse::WriteKindJson(vqJson* json, cocos2d::CCArray* /*resources*/) {
    // No radius is recorded, since both radii follow from the points.
    return WriteCenter(json, center, nullptr);
}

bool CTTDrawObjectEllipse::ReadKindJson(vqJson* json, float sx, float sy) {
    return ReadCenter(json, sx, sy, &center, nullptr);
}

float CTTDrawObjectEllipse::RadiusX() const {
    return points.size() < 2 ? 0 : std::fabs(points[1].x - points[0].x) / 2;
}

float CTTDrawObjectEllipse::RadiusY() const {
    return points.size() < 2 ? 0 : std::fabs(points[1].y - points[0].y) / 2;
}

void CTTDrawObjectEllipse::Measure() {
    if (points.size() >= 2) {
        center = CCPoint((points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2);
    }
}

void CTTDrawObjectEllipse::GetBounds(CCPoint* min, CCPoint* max) {
    // The min keeps the range valid when there are fewer than two points.
    GetPointsBounds(std::vector<CCPoint>(points.begin(), points.begin() + std::min<size_t>(2, points.size())),
                    min, max);
}

bool CTTDrawObjectEllipse::BuildShape() {
    if (points.size() < 2) {
        return true;
    }
    float rx = RadiusX(), ry = RadiusY();
    std::vector<CCPoint> outline;
    AddArcPoints(rx, ry, &outline, 0, kFullTurn, center.x, center.y);
    AddPolygonDefault(0, outline, true);
    if (!selected) {
        return true;
    }
    // A nearly round ellipse gets one centre dot, as two would almost coincide.
    if (std::fabs(rx - ry) < minSegment) {
        AddHandle(center, 3, 0);
        return true;
    }
    // The two foci-like dots sit on the longer axis.
    float offset = 0.5f * std::sqrt(std::fabs(rx * rx - ry * ry));
    // Radii 50 and 30 give an offset of 20, half the true focal distance of 40.
    CCPoint along = rx > ry ? CCPoint(offset, 0) : CCPoint(0, offset);
    AddHandle(CCPoint(center.x + along.x, center.y + along.y), 3, 0);
    AddHandle(CCPoint(center.x - along.x, center.y - along.y), 3, 0);
    return true;
}

bool CTTDrawObjectEllipse::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    CCPoint p = convertToNodeSpace(world);
    float t = minSegment;
    // Each axis is stretched by the tolerance, then the point is tested against a unit circle.
    float dx = (p.x - center.x) / (RadiusX() + t), dy = (p.y - center.y) / (RadiusY() + t);
    return dx * dx + dy * dy <= 1;
}

CTTDrawObjectSemicircle* CTTDrawObjectSemicircle::create() {
    return vqCreateDrawObject<CTTDrawObjectSemicircle>();
}

void CTTDrawObjectSemicircle::Measure() {
    if (points.size() < 2) {
        return;
    }
    // Levels the diameter before measuring: (0,10) and (80,30) become (0,10) and (80,10), so the
    // radius is 40.
    points[1].y = points[0].y;
    CTTDrawObjectCircle::Measure();
}

void CTTDrawObjectSemicircle::GetBounds(CCPoint* min, CCPoint* max) {
    *min = CCPoint(center.x - radius, center.y);
    *max = CCPoint(center.x + radius, center.y + radius);
}

bool CTTDrawObjectSemicircle::BuildShape() {
    if (points.size() < 2) {
        return true;
    }
    std::vector<CCPoint> outline;
    // Half a turn towards larger y, matching GetBounds and HitTest; closing the outline draws the
    // diameter.
    AddArcPoints(radius, radius, &outline, 0, 180, center.x, center.y);
    AddPolygonDefault(0, outline, true);
    AddCenterDot();
    return true;
}

bool CTTDrawObjectSemicircle::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    CCPoint p = convertToNodeSpace(world);
    // Catches touches just beyond the flat side, which the y test below rejects.
    if (points.size() >= 2 && IsNearSegment(p, points[0], points[1])) {
        return true;
    }
    return p.y >= center.y && distance(p, center) < radius + minSegment;
}
