/*
 * Shows a node through a changing rectangular clip for a set time. Begin moves the node from its
 * parent into this clipping node, Tick passes the elapsed time to Step, and the last tick calls
 * Finish. PutNodeBack has to run before End, which gives up the node and its old parent.
 */
#include "ui/widgets/content/vqClipAnimation.h"

#include "engine/core/CCDrawNode.h"


using namespace cocos2d;

namespace {

// At 1 or above the stencil is its shape, whatever its alpha.
constexpr float kClipThreshold = 100;

}  // namespace

vqClipAnimation::~vqClipAnimation() {
    CC_SAFE_RELEASE(node);
    CC_SAFE_RELEASE(homeParent);
}

// The clip itself is not scaled, so the node's scale is included: 200 by 100 at 0.5 gives 100 by
// 50.
CCSize vqClipAnimation::FullSize() const {
    const CCSize& size = node->getContentSize();
    return CCSize(size.width * node->getScaleX(), size.height * node->getScaleY());
}

bool vqClipAnimation::Begin(float seconds, CCNode* animated) {
    // A held node also means a run is in progress, so a second Begin is refused.
    if (!animated || !animated->getParent() || node)
        return false;
    stencilShape = CCDrawNode::create();
    if (!stencilShape || !init(stencilShape))
        return false;
    node = animated;
    // Retained before removal, as the parent may hold the only reference.
    node->retain();
    homeParent = animated->getParent();
    homeParent->retain();
    duration = seconds;
    elapsed = 0;
    savedZOrder = node->getZOrder();
    savedPosition = node->getPosition();
    savedAnchor = node->getAnchorPoint();
    savedIgnoreAnchor = node->isIgnoreAnchorPointForPosition();
    // Without cleanup the node's running actions survive the move.
    node->removeFromParentAndCleanup(false);
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(CCPointZero);
    setInverted(false);
    setAlphaThreshold(kClipThreshold);
    setContentSize(CCSizeZero);
    setAnchorPoint(CCPointZero);
    addChild(node);
    // Sets the first clip before the first frame is drawn.
    Step(0, FullSize());
    homeParent->addChild(this, savedZOrder);
    setAnchorPoint(savedAnchor);
    ignoreAnchorPointForPosition(savedIgnoreAnchor);
    schedule(schedule_selector(vqClipAnimation::Tick));
    return true;
}

void vqClipAnimation::SetClip(const CCSize& size, const CCPoint& offset, const CCPoint& nodeAt) {
    setContentSize(size);
    // Shapes add up in a draw node; the old rectangle would keep its area visible.
    stencilShape->clear();
    CCPoint corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const ccColor4F white{1, 1, 1, 1};
    stencilShape->drawPolygon(corners, 4, white, 1, white);
    setPosition(savedPosition + offset);
    node->setPosition(nodeAt);
}

void vqClipAnimation::Tick(float dt) {
    // A duration of 0 or less ends on the first tick.
    elapsed += dt;
    if (elapsed < duration) {
        Step(elapsed, FullSize());
        return;
    }
    unschedule(schedule_selector(vqClipAnimation::Tick));
    // Finishing takes the clip out of its parent, which may hold its last reference.
    retain();
    Finish();
    release();
}

void vqClipAnimation::PutNodeBack() {
    node->removeFromParentAndCleanup(false);
    node->setAnchorPoint(savedAnchor);
    node->ignoreAnchorPointForPosition(savedIgnoreAnchor);
    node->setPosition(savedPosition);
    homeParent->addChild(node, savedZOrder);
}

void vqClipAnimation::End() {
    CC_SAFE_RELEASE_NULL(homeParent);
    CC_SAFE_RELEASE_NULL(node);
    // Must stay last, since this may destroy the object.
    removeFromParentAndCleanup(true);
}
