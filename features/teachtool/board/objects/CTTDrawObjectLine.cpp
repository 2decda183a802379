/*
 * Builds, draws and edits an object given by two points. UpdateCenter and BuildShape both wait
 * until the second point is there, and a dragged vertex is written straight back into the pair.
 */
#include "features/teachtool/board/objects/CTTDrawObjectLine.h"

#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

using cocos2d::CCPoint;

CTTDrawObjectLine* CTTDrawObjectLine::create() {
    return vqCreateDrawObject<CTTDrawObjectLine>();
}

CTTDrawObjectLine::CTTDrawObjectLine() {
    flags &= ~kFillItem;
}

void CTTDrawObjectLine::SetType(int code) {
    CTTDrawObjectBase::SetType(code);
    if (code == 103) {
        broken = true;
    }
}

bool CTTDrawObjectLine::FinishCreate() {
    // With one point the second is still awaited, so true is returned without calling Complete.
    if (points.size() == 1) {
        return true;
    }
    bool longEnough = points.size() == 2 && IsLastSegmentLongEnough();
    return Complete(longEnough);
}

bool CTTDrawObjectLine::UpdateCenter() {
    if (points.size() < 2) {
        return false;
    }
    anchor = CCPoint((points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2);
    handlePoints = {points[0], points[1]};
    return true;
}

bool CTTDrawObjectLine::BuildShape() {
    if (points.size() < 2) {
        return true;
    }
    AddLineDefault(points[0], points[1]);
    // End marks stay off while the object is selected or being drawn; otherwise 101 gets one at
    // both points, 102 at the first only, 100 and 103 none.
    if (!selected && state != kCreating) {
        if (type == 101 || type == 102) {
            AddHandle(points[0], 3, -1);
        }
        if (type == 101) {
            AddHandle(points[1], 3, -1);
        }
    }
    return true;
}

bool CTTDrawObjectLine::HitTest(CCPoint world) {
    return CTTDrawObjectBase::HitTest(world) || IsNearPath(convertToNodeSpace(world), false);
}

void CTTDrawObjectLine::MoveVertex(CCPoint local) {
    MoveActiveVertexFreely(*this, local);
}

void MoveActiveVertexFreely(CTTDrawObjectBase& object, const CCPoint& local) {
    int k = object.ActiveVertex();
    // An index outside the points leaves the object as it was, with no refit or redraw.
    if (k < 0 || static_cast<size_t>(k) >= object.points.size()) {
        return;
    }
    object.points[k] = local;
    object.UpdateFrame();
    object.Redraw(false);
}
