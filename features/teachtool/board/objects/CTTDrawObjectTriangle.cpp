/*
 * Draws the triangle and its three special kinds, and keeps their vertices consistent while they
 * are drawn or dragged. A plain triangle takes its vertices as they come, up to p0, p1, p2. The
 * special kinds turn a two-point drag into three points as soon as the second point arrives,
 * putting the drag's end into p2 and letting Derive compute p1. Later edits go through Derive
 * again, while a dragged vertex goes through Follow, which moves the vertices that depend on it.
 * Drawing, centring and hit testing are shared by all kinds and rely on nothing but the order of
 * the points.
 */
#include "features/teachtool/board/objects/CTTDrawObjectTriangle.h"

#include "base/vqEdition.h"
#include "features/teachtool/board/objects/CTTDrawObjectAngle.h"
#include "features/teachtool/board/objects/CTTDrawObjectLine.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

#include <algorithm>
#include <cmath>
#include <string>

using cocos2d::CCPoint;

namespace {

constexpr float kSixtyDegrees = 1.0471976f;

// Rotates p about a point by the standard rotation matrix, counter-clockwise with y pointing up.
// (2, 0) turned about (0, 0) by sixty degrees gives about (1, 1.732).
CCPoint turned(const CCPoint& p, const CCPoint& about, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    float dx = p.x - about.x, dy = p.y - about.y;
    return CCPoint(about.x + dx * c - dy * s, about.y + dx * s + dy * c);
}

}  // namespace

CTTDrawObjectTriangle* CTTDrawObjectTriangle::create() {
    return vqCreateDrawObject<CTTDrawObjectTriangle>();
}

bool CTTDrawObjectTriangle::FinishCreate() {
    if (points.size() < 3) {
        return true;
    }
    return Complete(ArmsLongEnough(*this));
}

bool CTTDrawObjectTriangle::UpdateCenter() {
    if (points.size() < 3) {
        return false;
    }
    // The anchor is the centroid: (0, 0), (6, 0) and (0, 3) give (2, 1).
    anchor =
        CCPoint((points[0].x + points[1].x + points[2].x) / 3, (points[0].y + points[1].y + points[2].y) / 3);
    handlePoints = {points[0], points[1], points[2]};
    return true;
}

// Needs at least three points. The rounding error d goes to a single angle, so the result sums to
// 180 in every branch.
std::array<int, 3> CTTDrawObjectTriangle::RoundedAngles(const std::vector<CCPoint>& p) {
    std::array<int, 3> angle = {static_cast<int>(std::lround(InteriorAngle(p[0], p[1], p[2]))),
                                static_cast<int>(std::lround(InteriorAngle(p[1], p[2], p[0]))),
                                static_cast<int>(std::lround(InteriorAngle(p[2], p[1], p[0])))};
    int& a = angle[0];
    int& b = angle[1];
    int& c = angle[2];
    int d = 180 - (a + b + c);
    if (d == 0) {
        return angle;
    }
    // A right angle must still read 90, so another angle takes the error: 90, 45.5, 44.5 round to
    // 90, 46, 45, d is -1, and b becomes 45. Failing that, two equal angles stay equal and the
    // third changes: 60.4, 60.4, 59.2 round to 60, 60, 59, and c becomes 60. With three different
    // angles the largest takes the error, where it shows least in proportion.
    if (std::max({a, b, c}) == 90) {
        (a == 90 ? b : a) += d;
    } else if (a == b) {
        c += d;
    } else if (b == c) {
        a += d;
    } else if (a == c) {
        b += d;
    } else {
        *std::max_element(angle.begin(), angle.end()) += d;
    }
    return angle;
}

bool CTTDrawObjectTriangle::BuildShape() {
    if (points.size() == 2) {
        AddLineDefault(points[0], points[1]);
    }
    if (points.size() < 3) {
        return true;
    }
    AddPolygonDefault(1, {points[0], points[1], points[2]}, true);
    if (ShowsMarks(*this) && vqEdition::IsParent()) {
        // Each mark rounds its own angle: the three need not add up to 180.
        AddAngleMark(points[0], points[1], points[2], true, nullptr);
        AddAngleMark(points[1], points[2], points[0], true, nullptr);
        AddAngleMark(points[2], points[1], points[0], true, nullptr);
    } else if (ShowsMarks(*this)) {
        // angle[i] belongs to points[i], so the marks below must keep the vertex order of
        // RoundedAngles.
        std::array<int, 3> angle = RoundedAngles(points);
        AddAngleMark(points[0], points[1], points[2], true, std::to_string(angle[0]).c_str());
        AddAngleMark(points[1], points[2], points[0], true, std::to_string(angle[1]).c_str());
        AddAngleMark(points[2], points[1], points[0], true, std::to_string(angle[2]).c_str());
    }
    return true;
}

bool CTTDrawObjectTriangle::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    CCPoint local = convertToNodeSpace(world);
    const std::vector<CCPoint>& p = points;
    return IsNearPath(local, false) ||
           (p.size() >= 3 && IsPointInTriangle(p[0], p[1], p[2], local.x, local.y));
}

void CTTDrawObjectTriangle::MoveVertex(CCPoint local) {
    MoveActiveVertexFreely(*this, local);
}

void CTTDrawObjectSpecialTriangle::OnPointsChanged() {
    if (points.size() == 2) {
        // Derive overwrites points[1], so the drag's end has to be copied to points[2] first.
        points.push_back(points[1]);
        Derive();
    }
}

void CTTDrawObjectSpecialTriangle::OnPointEdited() {
    if (points.size() == 3) {
        Derive();
    }
}

void CTTDrawObjectSpecialTriangle::MoveVertex(CCPoint local) {
    int k = ActiveVertex();
    if (k < 0 || k > 2 || points.size() < 3) {
        return;
    }
    // The new place is stored before Follow runs, because Follow computes the other vertices from
    // points[k].
    points[k] = local;
    Follow(k);
    UpdateFrame();
    Redraw(false);
}

CTTDrawObjectRightangledTriangle* CTTDrawObjectRightangledTriangle::create() {
    return vqCreateDrawObject<CTTDrawObjectRightangledTriangle>();
}

// The right angle sits at p1, with p0 straight above or below it and p2 level with it: p0 (0, 10)
// and p2 (4, 0) give p1 (0, 0).
void CTTDrawObjectRightangledTriangle::Derive() {
    points[1] = CCPoint(points[0].x, points[2].y);
}

void CTTDrawObjectRightangledTriangle::Follow(int k) {
    std::vector<CCPoint>& p = points;
    if (k == 0) {
        p[1].x = p[0].x;
    } else if (k == 1) {
        // The corner carries both legs along: p0 keeps its height and p2 its x.
        p[0].x = p[1].x;
        p[2].y = p[1].y;
    } else {
        p[1].y = p[2].y;
    }
}

CTTDrawObjectIsoscelesTriangle* CTTDrawObjectIsoscelesTriangle::create() {
    return vqCreateDrawObject<CTTDrawObjectIsoscelesTriangle>();
}

// p1 mirrors p2 across the vertical line through p0: p0 (5, 8) and p2 (8, 1) give p1 (2, 1).
void CTTDrawObjectIsoscelesTriangle::Derive() {
    points[1] = CCPoint(2 * points[0].x - points[2].x, points[2].y);
}

void CTTDrawObjectIsoscelesTriangle::Follow(int k) {
    std::vector<CCPoint>& p = points;
    if (k == 1) {
        p[2] = CCPoint(2 * p[0].x - p[1].x, p[1].y);
    } else if (k == 2) {
        p[1] = CCPoint(2 * p[0].x - p[2].x, p[2].y);
    }
}

CTTDrawObjectRegularTriangle* CTTDrawObjectRegularTriangle::create() {
    return vqCreateDrawObject<CTTDrawObjectRegularTriangle>();
}

void CTTDrawObjectRegularTriangle::Derive() {
    points[1] = turned(points[2], points[0], kSixtyDegrees);
}

// The vertex after k stays as the pivot and the one after that is recomputed. For k = 2 this is p1
// from p2 about p0, the same as Derive; the cyclic indices keep the winding the same for every k.
void CTTDrawObjectRegularTriangle::Follow(int k) {
    points[(k + 2) % 3] = turned(points[k], points[(k + 1) % 3], kSixtyDegrees);
}
