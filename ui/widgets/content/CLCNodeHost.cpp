/*
 * Moves a retained node into a fresh layer at each build, centred across contentWidth; the
 * constructor's reference keeps it alive between parents, and removal without cleanup keeps its
 * actions and schedules running.
 */
#include "ui/widgets/content/CLCNodeHost.h"

#include "engine/core/CCLayer.h"

using namespace cocos2d;

CLCNodeHost::CLCNodeHost(CCNode* node) : hosted(node) { CC_SAFE_RETAIN(hosted); }

CLCNodeHost::~CLCNodeHost() { CC_SAFE_RELEASE(hosted); }

bool CLCNodeHost::BuildContent() {
    if (!hosted)
        return false;
    const CCSize size = hosted->getContentSize();
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSize(contentWidth, size.height));
    hosted->removeFromParentAndCleanup(false);
    hosted->ignoreAnchorPointForPosition(false);
    hosted->setAnchorPoint(CCPointZero);
    hosted->setPosition(ccp((contentWidth - size.width) / 2, 0));
    layer->addChild(hosted);
    addChild(layer);
    contentNode = layer;
    return true;
}
