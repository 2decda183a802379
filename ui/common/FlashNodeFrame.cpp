/*
 * Draws a red rectangle on the running scene over a node and lets a chain of scale actions pulse
 * and then remove it. The node is only read during the call, so the frame does not follow it if it
 * moves later.
 */
#include "ui/common/FlashNodeFrame.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"

using namespace cocos2d;

namespace {

// The frame lies this far outside the rectangle at its nearest and farthest.
constexpr float kNear = 2;
constexpr float kFar = 6;

// A side of no extent cannot grow by scaling, so it keeps its scale.
float ScaleFor(float half, float outside) {
    // With half a side of 50 and 2 outside, the scale is 52 / 50 = 1.04, which puts the edge at
    // 52.
    return half > 0 ? (half + outside) / half : 1.0f;
}

}  // namespace

void FlashNodeFrame(CCNode* node, const CCPoint& centre, const CCSize& size) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!node || !scene)
        return;
    CCSize frame = size;
    CCPoint middle = centre;
    // Both sides must be tiny for this, and the given centre is then replaced as well.
    if (frame.width <= 0.01f && frame.height <= 0.01f) {
        frame = node->getContentSize();
        middle = ccp(frame.width * 0.5f, frame.height * 0.5f);
    }
    const float windowWidth = CCDirector::sharedDirector()->getWinSize().width;
    // In a window 640 wide, a frame of 630 stays and one of 631 becomes 620.
    if (frame.width + 10 > windowWidth)
        frame.width = windowWidth - 20;
    CCDrawNode* drawn = CCDrawNode::create();
    if (!drawn)
        return;
    drawn->setPosition(node->convertToWorldSpace(middle));
    scene->addChild(drawn);
    const float a = frame.width * 0.5f;
    const float b = frame.height * 0.5f;
    // The corners lie around the origin, so scaling moves opposite sides outwards equally.
    CCPoint corners[] = {ccp(-a, -b), ccp(a, -b), ccp(a, b), ccp(-a, b)};
    drawn->drawPolygon(corners, 4, ccc4f(1, 0, 0, 0), 1, ccc4f(1, 0, 0, 1));
    const float nearX = ScaleFor(a, kNear), nearY = ScaleFor(b, kNear);
    const float farX = ScaleFor(a, kFar), farY = ScaleFor(b, kFar);
    // It starts at the far scale, so the first action already shows a move inwards.
    drawn->setScaleX(farX);
    drawn->setScaleY(farY);
    drawn->runAction(
        CCSequence::create(CCScaleTo::create(0.2f, nearX, nearY), CCScaleTo::create(0.2f, farX, farY),
                           CCScaleTo::create(0.2f, nearX, nearY), CCScaleTo::create(0.2f, farX, farY),
                           CCScaleTo::create(0.4f, nearX, nearY), CCRemoveSelf::create(true), nullptr));
}
