/*
 * Builds an angle from three points whose middle one is the vertex. Creation goes on until the
 * third point exists, and then succeeds or fails by the length of the arms. BuildShape works with
 * fewer points too, so the first arm shows while the second is missing.
 */
#include "features/teachtool/board/objects/CTTDrawObjectAngle.h"

#include "features/teachtool/board/objects/CTTDrawObjectLine.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

#include <cmath>

using cocos2d::CCPoint;

namespace {

float length(const CCPoint& a, const CCPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

CTTDrawObjectAngle* CTTDrawObjectAngle::create() {
    return vqCreateDrawObject<CTTDrawObjectAngle>();
}

CTTDrawObjectAngle::CTTDrawObjectAngle() {
    flags &= ~kFillItem;
}

bool ArmsLongEnough(const CTTDrawObjectBase& object) {
    const std::vector<CCPoint>& p = object.points;
    return p.size() == 3 && length(p[0], p[1]) >= object.minSegment &&
           length(p[1], p[2]) >= object.minSegment;
}

bool CTTDrawObjectAngle::FinishCreate() {
    // True without calling Complete leaves the object in its creating state, waiting for the third
    // point.
    if (points.size() < 3) {
        return true;
    }
    return Complete(ArmsLongEnough(*this));
}

bool CTTDrawObjectAngle::UpdateCenter() {
    if (points.size() < 2) {
        return false;
    }
    // The vertex is the anchor, so the figure turns about it.
    anchor = points[1];
    handlePoints = points;
    return true;
}

bool CTTDrawObjectAngle::BuildShape() {
    if (points.size() >= 2) {
        AddLineDefault(points[0], points[1]);
    }
    if (points.size() >= 3) {
        AddLineDefault(points[1], points[2]);
        if (ShowsMarks(*this)) {
            // The order p2, p0 sets the counter-clockwise sense, and false allows reflex angles:
            // directions 0 for p2 and 270 for p0 mark 270 degrees, not 90.
            AddAngleMark(points[1], points[2], points[0], false, nullptr);
        }
    }
    return true;
}

bool CTTDrawObjectAngle::HitTest(CCPoint world) {
    return CTTDrawObjectBase::HitTest(world) || IsNearPath(convertToNodeSpace(world), false);
}

void CTTDrawObjectAngle::MoveVertex(CCPoint local) {
    MoveActiveVertexFreely(*this, local);
}
