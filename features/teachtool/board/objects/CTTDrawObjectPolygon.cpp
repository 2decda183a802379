/*
 * Draws a polygon of any number of vertices and decides when it is complete. Until a stroke ends
 * near the first vertex, FinishCreate leaves the object in creation and BuildShape draws an open
 * path. OnTouchEnded then sets closedByUser and calls FinishCreate again, which passes the result
 * on to Complete.
 */
#include "features/teachtool/board/objects/CTTDrawObjectPolygon.h"

#include "features/teachtool/board/objects/CTTDrawObjectLine.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

using cocos2d::CCPoint;

CTTDrawObjectPolygon* CTTDrawObjectPolygon::create() {
    return vqCreateDrawObject<CTTDrawObjectPolygon>();
}

bool CTTDrawObjectPolygon::CopyFrom(const CTTDrawObjectBase& other) {
    CTTDrawObjectBase::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CTTDrawObjectPolygon*>(&other)) {
        closedByUser = source->closedByUser;
    }
    return true;
}

void CTTDrawObjectPolygon::OnTouchEnded(float x, float y) {
    // Members are still read after the base handler and FinishCreate, so this reference keeps the
    // object alive should either drop the last other one.
    retain();
    CTTDrawObjectBase::OnTouchEnded(x, y);
    if (state == kCreating && points.size() >= 2 && IsNearPoint(points.back(), points.front())) {
        closedByUser = true;
        // The closing point only repeats the first vertex: A, B, C, A' becomes A, B, C. A, B, A'
        // leaves two points, which FinishCreate reports to Complete as too few.
        points.pop_back();
        if (FinishCreate()) {
            if (state == kCreated) {
                UpdateFrame();
            }
            Redraw(true);
        }
    }
    release();
}

bool CTTDrawObjectPolygon::FinishCreate() {
    if (!closedByUser) {
        return true;
    }
    return Complete(points.size() >= 3);
}

bool CenterOnBounds(CTTDrawObjectBase& object) {
    if (object.points.empty()) {
        return false;
    }
    CCPoint min, max;
    GetPointsBounds(object.points, &min, &max);
    object.anchor = CCPoint((min.x + max.x) / 2, (min.y + max.y) / 2);
    object.handlePoints = object.points;
    return true;
}

bool CTTDrawObjectPolygon::UpdateCenter() {
    return CenterOnBounds(*this);
}

bool CTTDrawObjectPolygon::BuildShape() {
    const std::vector<CCPoint>& p = points;
    size_t n = p.size();
    if (state == kCreating) {
        for (size_t i = 1; i < n; ++i) {
            AddLineDefault(p[i - 1], p[i]);
        }
    } else {
        AddPolygonDefault(1, p, true);
    }
    if (n < 3 || !ShowsMarks(*this)) {
        return true;
    }
    bool creating = state == kCreating;
    // An open path has no angle at its two ends: with four points, marks go to 1 and 2 while
    // drawing and to 0 through 3 afterwards. Adding n before subtracting 1 keeps the unsigned
    // index from wrapping at i = 0.
    for (size_t i = creating ? 1 : 0; i < (creating ? n - 1 : n); ++i) {
        AddAngleMark(p[i], p[(i + 1) % n], p[(i + n - 1) % n], false, nullptr);
    }
    return true;
}

bool CTTDrawObjectPolygon::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    CCPoint local = convertToNodeSpace(world);
    return IsNearPath(local, false) || IsPointInPolygon(points, local.x, local.y);
}

void CTTDrawObjectPolygon::MoveVertex(CCPoint local) {
    MoveActiveVertexFreely(*this, local);
}
