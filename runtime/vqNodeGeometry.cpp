/*
 * Converts points, sizes and scales between node, ancestor, world and window coordinates, and
 * answers hit and overlap questions about nodes. The functions keep no state: they read the node
 * tree, the screen state services and the platform interface at each call. Most of them use the
 * node without a null check, so callers must pass a real one. Results go to out parameters or come
 * back as a plain yes or no.
 */
#include "runtime/vqNodeGeometry.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCNode.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

void GetScaledContentSize(CCNode* node, CCSize* out) {
    const CCSize& size = node->getContentSize();
    *out = CCSize(size.width * node->getScaleX(), size.height * node->getScaleY());
}

void GetNodeScreenRect(CCNode* node, CCPoint* outOrigin, CCSize* outSize) {
    CCSize scaled;
    GetScaledContentSize(node, &scaled);
    const CCSize& content = node->getContentSize();
    const CCPoint& position = node->getPosition();
    const CCPoint& anchor = node->getAnchorPoint();
    vqScreenStateServices& app = GetScreenStateServices();
    float sx = app.GetScreenScaleX();
    float sy = app.GetScreenScaleY();
    *outOrigin =
        CCPoint((position.x - content.width * anchor.x) * sx, (position.y - content.height * anchor.y) * sy);
    *outSize = CCSize(scaled.width * sx, scaled.height * sy);
}

void NodeToWindowPoint(CCPoint* out, CCNode* node, const CCPoint& point) {
    CCPoint world = node->convertToWorldSpace(point);
    const CCPoint offset = *GetPlatformInterface().GetViewOrigin();
    *out = CCPoint(world.x - offset.x, world.y - offset.y);
}

bool IsDragDistance(const CCPoint& a, const CCPoint& b) {
    float dpi = GetScreenStateServices().GetDpi();
    // The distance is compared in inches, so the threshold feels the same on dense and coarse
    // screens: at 160 dpi, 20 pixels are 0.125 and count as a drag, while 10 are 0.0625 and do
    // not. An unknown dpi of 0 never reports a drag.
    return dpi > 0 && a.getDistance(b) / dpi >= 0.0875f;
}

bool IsNodeInside(CCNode* node, CCNode* container) {
    const CCSize& size = node->getContentSize();
    CCRect world =
        CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
    CCRect seen = CCRectApplyAffineTransform(world, container->worldToNodeTransform());
    const CCSize& bounds = container->getContentSize();
    // Partial overlap is enough, and so are touching edges; only a node wholly beyond one side is
    // refused. With a container 100 wide, a node spanning 90 to 150 passes and one spanning 101 to
    // 150 does not.
    return !(seen.getMaxX() < 0 || seen.getMinX() > bounds.width || seen.getMaxY() < 0 ||
             seen.getMinY() > bounds.height);
}

bool GetCursorGLPosition(CCPoint* out) {
    CCPoint cursor = GetPlatformInterface().GetCursorClientPosition();
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    // Window coordinates grow downwards and GL ones upwards: in a view 720 high, a cursor at y 100
    // becomes 620.
    float height = view ? view->getFrameSize().height : 0;
    *out = CCPoint(cursor.x, height - cursor.y);
    return true;
}

bool PointInPolygon(const CCPoint* points, int count, const CCPoint& p) {
    if (!points || count <= 0)
        return false;
    // Counts the edges crossed by a ray going right from p; an odd count means inside. In the
    // square from (0,0) to (4,4), the point (1,2) crosses only the edge at x = 4.
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const CCPoint& a = points[i];
        const CCPoint& b = points[j];
        if (a.y == b.y)
            continue;
        // Only one end may lie above p. The strict comparison on both ends makes a corner shared
        // by a rising pair of edges count once, not twice.
        if ((a.y > p.y) == (b.y > p.y))
            continue;
        float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > p.x)
            inside = !inside;
    }
    return inside;
}

void ConvertToAncestorSpace(CCNode* node, CCNode* ancestor, CCPoint* point) {
    // Applies each node's scale and position, but no rotation, and stops before the ancestor's
    // own. With scale 2 and position (10,0), the point (2,3) becomes (14,6). If the ancestor is
    // null or not above the node, the climb goes on to the root.
    for (CCNode* step = node; step && step != ancestor; step = step->getParent()) {
        const CCPoint position = step->getPosition();
        *point =
            CCPoint(point->x * step->getScaleX() + position.x, point->y * step->getScaleY() + position.y);
    }
}

void AccumulateScale(CCNode* node, float* scaleXY) {
    for (CCNode* step = node; step; step = step->getParent()) {
        // Multiplies into the caller's two values, so they must be set beforehand, to 1 for the
        // plain product.
        scaleXY[0] *= step->getScaleX();
        scaleXY[1] *= step->getScaleY();
    }
}

bool IsTopmostAt(CCPoint worldPoint, CCNode* node, CCNode** blocker) {
    if (blocker)
        *blocker = nullptr;
    CCNode* parent = node ? node->getParent() : nullptr;
    if (!parent)
        return false;
    // Bounding boxes are in the parent's coordinates, so one conversion serves the node and all
    // its siblings.
    const CCPoint point = parent->convertToNodeSpace(worldPoint);
    if (!node->boundingBox().containsPoint(point))
        return false;
    cocos2d::CCArray* siblings = parent->getChildren();
    for (unsigned i = 0; siblings && i < siblings->count(); ++i) {
        auto* sibling = static_cast<CCNode*>(siblings->objectAtIndex(i));
        if (!sibling)
            break;
        // Only visible siblings with a strictly higher z-order block; equal ones do not, and nodes
        // elsewhere in the tree are not looked at. The blocker reported is the first match in
        // child order, not necessarily the highest.
        if (sibling != node && sibling->isVisible() && sibling->getZOrder() > node->getZOrder() &&
            sibling->boundingBox().containsPoint(point)) {
            if (blocker)
                *blocker = sibling;
            return false;
        }
    }
    return true;
}

bool NodeContainsPoint(CCNode* node, const CCPoint* worldPoint) {
    const CCSize& size = node->getContentSize();
    return CCRect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(*worldPoint));
}

bool NodeContainsPointAnchored(CCNode* node, const CCPoint* worldPoint) {
    const CCSize& size = node->getContentSize();
    const CCPoint anchor = node->getAnchorPoint();
    // Unlike NodeContainsPoint, whose rectangle starts at the node's origin, this one is shifted
    // by the anchor: a width of 100 with anchor 0.5 covers -50 to 50.
    const CCRect rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
    return rect.containsPoint(node->convertToNodeSpace(*worldPoint));
}
