/*
 * Squashes a node and stretches it back with two scale actions in sequence.
 */
#include "ui/common/FlipNodeVertically.h"

#include "engine/core/CCNode.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"

namespace {

constexpr float kHalfTurnSeconds = 0.2f;
constexpr float kFlatScale = 0.1f;

}  // namespace

void FlipNodeVertically(cocos2d::CCNode* node) {
    if (!node)
        return;
    // Without this, a second flip would fight the first over the scale. Both steps set absolute
    // scales, so the node ends at 1 by 1.
    node->stopAllActions();
    node->runAction(
        cocos2d::CCSequence::create(cocos2d::CCScaleTo::create(kHalfTurnSeconds, 1.0f, kFlatScale),
                                    cocos2d::CCScaleTo::create(kHalfTurnSeconds, 1.0f, 1.0f), nullptr));
}
