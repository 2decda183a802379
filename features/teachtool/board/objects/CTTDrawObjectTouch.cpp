// The touch protocol of a whiteboard object: creation point by point, moving, frame and vertex handles,
// rotation, selection and hit decisions.
#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "runtime/vqScreenStateServices.h"

#include <cmath>
#include <limits>

using cocos2d::CCPoint;

namespace {

constexpr const char* kRotateImage = "ui/teachtool/new/object/dot/rotate.png";
constexpr float kMenuDelay = 0.1f;
// In parent units and tested on each axis separately.
constexpr float kMoveThreshold = 2;

float distance(const CCPoint& a, const CCPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

CCPoint toParent(cocos2d::CCNode* node, const CCPoint& local) {
    return cocos2d::CCPointApplyAffineTransform(local, node->nodeToParentTransform());
}

// Inverse of toParent. The pair carries a point across a change of the node's own position or
// rotation, which would make a stored local point stale.
CCPoint fromParent(cocos2d::CCNode* node, const CCPoint& inParent) {
    return cocos2d::CCPointApplyAffineTransform(
        inParent, cocos2d::CCAffineTransformInvert(node->nodeToParentTransform()));
}

// Without a parent, world coordinates are used as they are.
CCPoint worldToParent(cocos2d::CCNode* node, const CCPoint& world) {
    cocos2d::CCNode* parent = node->getParent();
    return parent != nullptr ? parent->convertToNodeSpace(world) : world;
}

}  // namespace

bool CTTDrawObjectBase::IsNearPoint(const CCPoint& a, const CCPoint& b) {
    return distance(a, b) < touchTolerance;
}

bool CTTDrawObjectBase::IsNearSegment(const CCPoint& p, const CCPoint& a, const CCPoint& b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float length2 = dx * dx + dy * dy;
    // Position of the nearest point along the segment, held between 0 and 1 so that it stays
    // between the ends. For a segment from (0,0) to (10,0), p = (3,4) gives 0.3 and distance 4,
    // while (13,4) is held at 1 and gives 5. A segment of zero length counts as point a.
    float t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return distance(p, CCPoint(a.x + t * dx, a.y + t * dy)) < touchTolerance;
}

bool CTTDrawObjectBase::IsNearPath(const CCPoint& local, bool closing) {
    if (points.size() == 1) {
        return IsNearPoint(local, points[0]);
    }
    for (size_t i = 1; i < points.size(); ++i) {
        if (IsNearSegment(local, points[i - 1], points[i])) {
            return true;
        }
    }
    // With two points the closing segment would only repeat the one already tested.
    return closing && points.size() > 2 && IsNearSegment(local, points.back(), points.front());
}

bool CTTDrawObjectBase::HitHandle(const CCPoint& p, cocos2d::CCNode* handle) {
    const cocos2d::CCSize& size = handle->getContentSize();
    float w = size.width * std::fabs(handle->getScaleX()), h = size.height * std::fabs(handle->getScaleY());
    const CCPoint& at = handle->getPosition();
    float t = touchTolerance;
    return p.x >= at.x - t && p.x <= at.x - t + w + 2 * t && p.y >= at.y - t && p.y <= at.y - t + h + 2 * t;
}

// Picks the child nearest to p and tests only that one for a hit, so where handles overlap the
// closer one wins. Tags up to 9999 are no handles, which leaves out the point marks that
// AddPointHandles adds with tag 0.
cocos2d::CCNode* CTTDrawObjectBase::FindHandleAt(const CCPoint& p) {
    cocos2d::CCArray* children = getChildren();
    cocos2d::CCNode* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        float d = distance(child->getPosition(), p);
        if (child->getTag() > 9999 && d < best) {
            best = d;
            nearest = child;
        }
    }
    return nearest != nullptr && HitHandle(p, nearest) ? nearest : nullptr;
}

bool CTTDrawObjectBase::HitTest(CCPoint world) {
    CCPoint local = convertToNodeSpace(world);
    // The frame counts only while selected, because frameRect keeps the value from the last
    // ShowHandles.
    if (selected && frameRect.containsPoint(local)) {
        return true;
    }
    return FindHandleAt(local) != nullptr;
}

bool CTTDrawObjectBase::IsLastSegmentLongEnough() {
    size_t n = points.size();
    return n < 2 || distance(points[n - 1], points[n - 2]) >= minSegment;
}

bool CTTDrawObjectBase::GetCornersInParent(CCPoint* min, CCPoint* max) {
    if (getParent() == nullptr) {
        return false;
    }
    const cocos2d::CCSize& size = getContentSize();
    std::vector<CCPoint> corners;
    // All four corners are transformed because the node may be rotated: a 100 by 20 object turned
    // by 90 degrees covers 20 by 100 in its parent.
    for (const CCPoint& c :
         {CCPoint(0, 0), CCPoint(0, size.height), CCPoint(size.width, size.height), CCPoint(size.width, 0)}) {
        corners.push_back(toParent(this, c));
    }
    GetPointsBounds(corners, min, max);
    return true;
}

CCPoint CTTDrawObjectBase::PlacePoint(CCPoint local) {
    // The handler receives the address of the point, so it can move it before it is stored.
    Fire(kEventPlacePoint, &local, this);
    return local;
}

// Gives the index into handlePoints, or -1 when the active handle is a frame handle, the rotation
// handle or none.
int CTTDrawObjectBase::ActiveVertex() const {
    return activeHandle >= kFirstVertexHandle && activeHandle < kRotateTag ? activeHandle - kFirstVertexHandle
                                                                           : -1;
}

bool CTTDrawObjectBase::OnTouchBegan(float x, float y) {
    CCPoint world(x, y);
    // The start is kept in parent coordinates because moving the node shifts its local ones under
    // the finger.
    touchStartInParent = worldToParent(this, world);
    positionAtTouchStart = getPosition();
    moved = false;
    touchStartLocal = convertToNodeSpace(world);
    if (state == kCreating) {
        points.push_back(PlacePoint(touchStartLocal));
        // Minus one marks a touch without movement yet; OnTouchEnded then places the last point.
        currentPoint = -1;
    } else {
        activeHandle = 0;
        dragging = false;
        cocos2d::CCNode* handle = FindHandleAt(touchStartLocal);
        if (handle == nullptr) {
            return true;
        }
        if (rotateHandle != nullptr) {
            // Remembers the angle at which the handle sits, so that ComputeRotation can subtract
            // it and the object does not jump when the turn begins.
            rotationOffset = HandleAngle(anchor, rotateHandle->getPosition());
        }
        activeHandle = handle->getTag();
    }
    Redraw(false);
    return true;
}

void CTTDrawObjectBase::OnTouchMoved(float x, float y) {
    CCPoint world(x, y);
    CCPoint local = convertToNodeSpace(world);
    if (state == kCreating) {
        // The first move adds a second point, and OnPointsChanged may then replace the list: the
        // regular polygon turns two points into five vertices. The size is therefore read again
        // below before the last slot is filled.
        if (points.size() == 1) {
            points.push_back(local);
            OnPointsChanged();
        }
        if (points.empty()) {
            return;
        }
        currentPoint = static_cast<int>(points.size()) - 1;
        points[currentPoint] = PlacePoint(local);
        OnPointEdited();
        Redraw(false);
    } else if (activeHandle != 0) {
        // Set before the handlers run, since their redraw uses it to dim the frame or, for a
        // vertex, to leave it out.
        dragging = true;
        if (activeHandle == kRotateTag) {
            ComputeRotation(local);
        } else if (ActiveVertex() >= 0) {
            MoveVertex(PlacePoint(local));
        } else if (activeHandle >= kFirstFrameHandle && activeHandle <= kLastFrameHandle) {
            DragHandle(local);
        }
    } else {
        CCPoint now = worldToParent(this, world);
        float dx = now.x - touchStartInParent.x, dy = now.y - touchStartInParent.y;
        // Small jitter does not move the object. Both axes must stay under the threshold, so dx =
        // 1 with dy = 3 already counts as a move.
        if (std::fabs(dx) < kMoveThreshold && std::fabs(dy) < kMoveThreshold) {
            return;
        }
        if (!dragging) {
            dragging = true;
            Redraw(false);
        }
        // Computed from the position at touch start, not from the last move, so rounding errors do
        // not add up.
        setPosition(CCPoint(positionAtTouchStart.x + dx, positionAtTouchStart.y + dy));
    }
    moved = true;
}

void CTTDrawObjectBase::OnTouchEnded(float x, float y) {
    if (state != kCreating) {
        // The active handle is kept, so a vertex just dragged stays highlighted until the next
        // touch or deselection.
        dragging = false;
        Redraw(false);
        return;
    }
    if (points.empty()) {
        return;
    }
    size_t index = currentPoint < 0 ? points.size() - 1 : static_cast<size_t>(currentPoint);
    if (index < points.size()) {
        points[index] = PlacePoint(convertToNodeSpace(CCPoint(x, y)));
    }
    // A last point too close to the one before is dropped and creation goes on, without calling
    // FinishCreate.
    if (points.size() > 1 && !IsLastSegmentLongEnough()) {
        points.pop_back();
        Redraw(true);
        return;
    }
    // FinishCreate may give up the last other reference to this object; the extra one keeps it
    // alive for the state check and redraw after it.
    retain();
    if (FinishCreate()) {
        if (state == kCreated) {
            UpdateFrame();
        }
        Redraw(true);
    }
    release();
}

// Sets fixed to the point opposite the handle and refuses a position beyond it, so the object
// cannot be turned inside out. Even tags are corners and odd tags edge middles, running clockwise
// from the lower left. An edge handle takes its other coordinate from start, so it resizes along
// one axis only. For a 100 by 50 object, tag 10001 on the left holds (100,25) and accepts x up to
// 100.
bool CTTDrawObjectBase::FrameHandleAccepts(int tag, const CCPoint& start, CCPoint* a, CCPoint* fixed) const {
    const cocos2d::CCSize& size = getContentSize();
    float w = size.width, h = size.height;
    switch (tag) {
        case 10000:
            *fixed = CCPoint(w, h);
            return a->x <= w && a->y <= h;
        case 10001:
            *fixed = CCPoint(w, h / 2);
            a->y = start.y;
            return a->x <= w;
        case 10002:
            *fixed = CCPoint(w, 0);
            return a->x <= w && a->y >= 0;
        case 10003:
            *fixed = CCPoint(w / 2, 0);
            a->x = start.x;
            return a->y >= 0;
        case 10004:
            *fixed = CCPoint(0, 0);
            return a->x >= 0 && a->y >= 0;
        case 10005:
            *fixed = CCPoint(0, h / 2);
            a->y = start.y;
            return a->x >= 0;
        case 10006:
            *fixed = CCPoint(0, h);
            return a->x >= 0 && a->y <= h;
        case 10007:
            *fixed = CCPoint(w / 2, h);
            a->x = start.x;
            return a->y <= h;
        default:
            return false;
    }
}

void CTTDrawObjectBase::DragHandle(CCPoint a) {
    CCPoint start = fromParent(this, touchStartInParent);
    CCPoint fixed;
    if (!FrameHandleAccepts(activeHandle, start, &a, &fixed)) {
        return;
    }
    dragInfo.Set(start, a, fixed);
    // An old size of zero has no ratio, so that axis keeps its scale.
    float fx = dragInfo.oldWidth != 0 ? dragInfo.newWidth / dragInfo.oldWidth : 1;
    float fy = dragInfo.oldHeight != 0 ? dragInfo.newHeight / dragInfo.oldHeight : 1;
    for (CCPoint& p : points) {
        // Stretches the distance to the fixed point: with fixed.x = 100 and fx = 1.5, a point at
        // 20 goes to -20 and one at 100 stays.
        p = CCPoint(fixed.x - (fixed.x - p.x) * fx, fixed.y - (fixed.y - p.y) * fy);
    }
    UpdateGeometry();
    // Each step resizes from the previous one, so the start moves along with the finger. It is
    // converted before UpdateFrame, while a still belongs to the node's current coordinates.
    touchStartInParent = toParent(this, a);
    UpdateFrame();
    Redraw(false);
}

void CTTDrawObjectBase::ComputeRotation(CCPoint local) {
    CCPoint inParent = toParent(this, local);
    // The angle is measured in the parent, since local coordinates turn with the object. A finger
    // at 40 with an offset of 10 gives rotation 30.
    setRotation(HandleAngle(getPosition(), inParent) - rotationOffset);
    ShowObjectMenu();
}

bool CTTDrawObjectBase::ShowHandles() {
    // Cleared first because it is set again only when the frame is drawn and the image loads;
    // OnTouchBegan tests it for null.
    rotateHandle = nullptr;
    int vertex = ActiveVertex();
    // While a vertex is dragged the frame is left out and frameRect keeps its old value.
    if (!(dragging && vertex >= 0)) {
        const cocos2d::CCSize& size = getContentSize();
        float m = frameMargin;
        float x0 = -m, y0 = -m, x1 = size.width + m, y1 = size.height + m;
        // A 100 by 50 object with margin 10 gets a frame from (-10,-10) that is 120 by 70.
        frameRect = cocos2d::CCRect(x0, y0, x1 - x0, y1 - y0);
        uint8_t alpha = dragging ? 60 : 255;
        AddAuxLine(CCPoint(x0, y0), CCPoint(x1, y0), alpha);
        AddAuxLine(CCPoint(x1, y0), CCPoint(x1, y1), alpha);
        AddAuxLine(CCPoint(x1, y1), CCPoint(x0, y1), alpha);
        AddAuxLine(CCPoint(x0, y1), CCPoint(x0, y0), alpha);
        float midX = x0 + (x1 - x0) / 2, midY = y0 + (y1 - y0) / 2;
        if (flags & kRotateHandle) {
            AddAuxLine(CCPoint(midX, y1), CCPoint(midX, y1 + m), alpha);
            cocos2d::CCSprite* sprite = cocos2d::CCSprite::create(kRotateImage);
            if (sprite != nullptr) {
                float s = GetScreenStateServices().GetDesignScales().y;
                sprite->setScale(s);
                float half = sprite->getContentSize().height * s / 2;
                // A sprite is placed by its middle, so adding half its scaled height leaves a gap
                // of a quarter margin between the stem and the image.
                sprite->setPosition(CCPoint(midX, y1 + m + 0.25f * m + half));
                addChild(sprite, 1, kRotateTag);
                rotateHandle = sprite;
            }
        }
        if (flags & (kCornerHandles | kAllFrameHandles)) {
            AddHandle(CCPoint(x0, y0), 1, 10000);
            AddHandle(CCPoint(x0, y1), 1, 10002);
            AddHandle(CCPoint(x1, y1), 1, 10004);
            AddHandle(CCPoint(x1, y0), 1, 10006);
        }
        if (flags & kAllFrameHandles) {
            AddHandle(CCPoint(x0, midY), 1, 10001);
            AddHandle(CCPoint(midX, y1), 1, 10003);
            AddHandle(CCPoint(x1, midY), 1, 10005);
            AddHandle(CCPoint(midX, y0), 1, 10007);
        }
    }
    for (size_t i = 0; i < handlePoints.size(); ++i) {
        // ActiveVertex reverses this sum, so the tags must follow the order of handlePoints.
        int tag = kFirstVertexHandle + static_cast<int>(i);
        // Kind 6 is the vertex being dragged, 5 the one last taken, and 4 the others.
        int kind = tag == activeHandle ? (dragging ? 6 : 5) : 4;
        AddHandle(handlePoints[i], kind, tag);
    }
    return true;
}

bool CTTDrawObjectBase::AddPointHandles() {
    for (size_t i = 0; i < points.size(); ++i) {
        bool marked = static_cast<int>(i) == markedPoint || i + 1 == points.size();
        // Tag 0 keeps these marks out of FindHandleAt, so they show the points without being
        // draggable.
        AddHandle(points[i], marked ? 2 : 3, 0);
    }
    return true;
}

void CTTDrawObjectBase::SetSelected(bool select) {
    // Selecting again changes nothing, so the menu delay is not restarted.
    if (select == selected) {
        return;
    }
    selected = select;
    menuReady = false;
    if (select) {
        scheduleOnce(schedule_selector(CTTDrawObjectBase::MenuDelayPassed), kMenuDelay);
    } else {
        activeHandle = 0;
        // Cancels a menu still waiting for its delay, which would otherwise come due after
        // deselection.
        unschedule(schedule_selector(CTTDrawObjectBase::MenuDelayPassed));
    }
    Redraw(false);
}

void CTTDrawObjectBase::MenuDelayPassed(float /*dt*/) {
    if (selected) {
        menuReady = true;
        ShowObjectMenu();
    }
}
