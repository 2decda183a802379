/*
 * Keeps an arc as centre, start and end points together with a radius and bounds derived from
 * them. While it is drawn, Measure derives radius and start from the end point; afterwards
 * MoveVertex can put either end at another angle and keeps the two at one radius. Samples turns
 * the arc into a polyline that drawing and bounds share. The derived values have to be scaled,
 * shifted, copied and saved along with the points, which is why the base methods are extended
 * here. The sector reuses all of this and differs in its outline and fill.
 */
#include "features/teachtool/board/objects/CTTDrawObjectArc.h"

#include "base/vqJson.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

#include <cmath>

using cocos2d::CCPoint;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Degrees by which a touch may miss either end of the arc and still hit.
constexpr float kAngleSlack = 5;

float distance(const CCPoint& a, const CCPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

CCPoint atAngle(const CCPoint& center, float radius, float degrees) {
    double a = degrees * kPi / 180;
    return CCPoint(center.x + radius * static_cast<float>(std::cos(a)),
                   center.y + radius * static_cast<float>(std::sin(a)));
}

}  // namespace

CTTDrawObjectArc* CTTDrawObjectArc::create() {
    return vqCreateDrawObject<CTTDrawObjectArc>();
}

CTTDrawObjectArc::CTTDrawObjectArc() {
    flags &= ~kFillItem;
    showCreatePoints = false;
}

bool CTTDrawObjectArc::CopyFrom(const CTTDrawObjectBase& other) {
    CTTDrawObjectBase::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CTTDrawObjectArc*>(&other)) {
        center = source->center;
        radius = source->radius;
        boundsMin = source->boundsMin;
        boundsMax = source->boundsMax;
    }
    return true;
}

bool CTTDrawObjectArc::WriteKindJson(vqJson* json, cocos2d::CCArray* /*resources*/) {
    if (!std::isfinite(boundsMin.x) || !std::isfinite(boundsMin.y) || !std::isfinite(boundsMax.x) ||
        !std::isfinite(boundsMax.y) || !WriteCenter(json, center, &radius)) {
        return false;
    }
    json->setFloat("lbx", boundsMin.x);
    json->setFloat("lby", boundsMin.y);
    json->setFloat("rtx", boundsMax.x);
    json->setFloat("rty", boundsMax.y);
    return true;
}

bool CTTDrawObjectArc::ReadKindJson(vqJson* json, float sx, float sy) {
    // The and-chain stops at the first bad member, which makes ReadJson refuse the record.
    return ReadCenter(json, sx, sy, &center, &radius) && ReadRecordNumber(json, "lbx", sx, &boundsMin.x) &&
           ReadRecordNumber(json, "lby", sy, &boundsMin.y) &&
           ReadRecordNumber(json, "rtx", sx, &boundsMax.x) && ReadRecordNumber(json, "rty", sy, &boundsMax.y);
}

void CTTDrawObjectArc::Scale(float f) {
    center = CCPoint(center.x * f, center.y * f);
    radius *= f;
    boundsMin = CCPoint(boundsMin.x * f, boundsMin.y * f);
    boundsMax = CCPoint(boundsMax.x * f, boundsMax.y * f);
    // Comes last, because the base method calls UpdateCenter and Redraw, which read the centre and
    // radius scaled above.
    CTTDrawObjectBase::Scale(f);
}

void CTTDrawObjectArc::Translate(const CCPoint& min, const CCPoint& /*max*/) {
    center = CCPoint(center.x - min.x, center.y - min.y);
    // UpdateFrame passes the minimum that GetBounds has just stored, so the bounds then start at
    // (0, 0) and boundsMax equals the content size. The points themselves were shifted by
    // UpdateFrame.
    boundsMin = CCPoint(boundsMin.x - min.x, boundsMin.y - min.y);
    boundsMax = CCPoint(boundsMax.x - min.x, boundsMax.y - min.y);
}

void CTTDrawObjectArc::OnPointsChanged() {
    if (points.size() == 2) {
        // The third point starts on the centre, so the radius is 0 until that point moves.
        points.push_back(points[0]);
    }
    Measure();
}

void CTTDrawObjectArc::Measure() {
    if (points.size() < 3) {
        return;
    }
    // With the centre at (0, 0) and p2 at (3, 4) the radius is 5 and p1 becomes (5, 0). This puts
    // p1 back at angle 0, so MoveVertex sets the radius and the points itself instead of calling
    // it.
    radius = distance(points[0], points[2]);
    center = points[0];
    points[1] = CCPoint(center.x + radius, center.y);
}

bool CTTDrawObjectArc::FinishCreate() {
    if (points.size() <= 2) {
        return Complete(false);
    }
    Measure();
    return Complete(true);
}

bool CTTDrawObjectArc::UpdateCenter() {
    anchor = center;
    handlePoints.clear();
    if (points.size() >= 3) {
        // The centre is left out, so handle 0 stands for p1 and handle 1 for p2, as MoveVertex
        // expects.
        handlePoints = {points[1], points[2]};
    }
    return true;
}

void CTTDrawObjectArc::GetBounds(CCPoint* min, CCPoint* max) {
    // Measured from the samples because an arc can reach past its ends: from 0 to 180 degrees at
    // radius 10 it rises to 10 while both ends lie level with the centre. With fewer than three
    // points the bounds last stored are returned.
    if (points.size() >= 3) {
        KeepBounds(Samples());
    }
    *min = boundsMin;
    *max = boundsMax;
}

std::vector<CCPoint> CTTDrawObjectArc::Samples() {
    std::vector<CCPoint> outline;
    if (points.size() >= 3) {
        AddArcPoints(radius, radius, &outline, DirectionAngle(center, points[1]),
                     DirectionAngle(center, points[2]), center.x, center.y);
    }
    return outline;
}

void CTTDrawObjectArc::KeepBounds(std::vector<CCPoint> outline) {
    // The outline is passed by value, so adding the centre does not change the caller's polyline.
    // It widens the bounds to take in the centre, where a handle may be shown.
    outline.push_back(center);
    GetPointsBounds(outline, &boundsMin, &boundsMax);
}

void CTTDrawObjectArc::MoveVertex(CCPoint a) {
    int k = ActiveVertex();
    if (k < 0 || k > 1 || points.size() < 3) {
        return;
    }
    // Both angles are read before the points change, as the other end has to keep its own.
    float start = DirectionAngle(center, points[1]), end = DirectionAngle(center, points[2]);
    radius = distance(a, center);
    points[1 + k] = a;
    // The end not dragged slides along its ray to the new radius. With the centre at (0, 0), p1
    // (10, 0) and p2 (0, 10), dragging p1 to (20, 0) moves p2 to (0, 20).
    points[2 - k] = atAngle(center, radius, k == 0 ? end : start);
    UpdateFrame();
    Redraw(false);
}

bool CTTDrawObjectArc::BuildShape() {
    if (points.size() < 3) {
        return true;
    }
    std::vector<CCPoint> outline = Samples();
    AddPolygonDefault(0, outline, false);
    KeepBounds(outline);
    if (ShowsMarks(*this)) {
        AddLine(center, points[1], true);
        AddLine(center, points[2], true);
        AddHandle(center, 3, 0);
    }
    return true;
}

bool CTTDrawObjectArc::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    CCPoint p = convertToNodeSpace(world);
    // Points inside the arc pass too, not just those near the curve; the angle test below then
    // limits them to the swept part.
    if (points.size() < 3 || distance(p, center) >= radius + minSegment) {
        return false;
    }
    float d = DirectionAngle(center, p), s = DirectionAngle(center, points[1]),
          e = DirectionAngle(center, points[2]);
    // An end below the start means the arc crosses angle 0: from 350 to 20 degrees, directions
    // above 345 or below 25 hit.
    if (e < s) {
        return d > s - kAngleSlack || d < e + kAngleSlack;
    }
    return s - kAngleSlack <= d && d <= e + kAngleSlack;
}

CTTDrawObjectSector* CTTDrawObjectSector::create() {
    return vqCreateDrawObject<CTTDrawObjectSector>();
}

bool CTTDrawObjectSector::BuildShape() {
    if (points.size() < 3) {
        return true;
    }
    std::vector<CCPoint> outline = Samples();
    // With the centre as last point, closing the polygon draws both radii: p2 to the centre and
    // the centre to p1.
    outline.push_back(center);
    AddPolygonDefault(0, outline, true);
    KeepBounds(outline);
    if (selected) {
        AddHandle(center, 3, 0);
    }
    return true;
}
