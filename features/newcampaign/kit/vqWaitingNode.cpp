/*
 * Builds a layer of the requested size with an endlessly turning sprite at its centre; if the
 * picture cannot be loaded, the layer still comes back at full size.
 */
#include "features/newcampaign/kit/vqWaitingNode.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"

namespace {

constexpr float kWaitingTurnSeconds = 3;

}  // namespace

cocos2d::CCNode* CreateWaitingNode(const cocos2d::CCSize& size) {
    using namespace cocos2d;
    CCNode* node = CCLayer::create();
    node->setContentSize(size);
    if (CCSprite* spinner = CCSprite::create("images/waiting.png")) {
        spinner->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f));
        // One turn takes three seconds, so 120 degrees a second.
        spinner->runAction(CCRepeatForever::create(CCRotateBy::create(kWaitingTurnSeconds, 360)));
        node->addChild(spinner);
    }
    return node;
}
