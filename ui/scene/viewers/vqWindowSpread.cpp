#include "ui/scene/viewers/vqWindowSpread.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCNode.h"

using namespace cocos2d;

CCPoint WindowGrowth(CCNode* layoutRoot) {
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCSize layout = layoutRoot ? layoutRoot->getContentSize() : window;
    return CCPoint(window.width - layout.width, window.height - layout.height);
}

void ShiftNode(CCNode* node, float dx, float dy) {
    if (node)
        node->setPosition(node->getPosition() + CCPoint(dx, dy));
}

void WidenToWindow(CCNode* node) {
    if (node)
        node->setContentSize(CCSize(CCDirector::sharedDirector()->getWinSize().width, node->getContentSize().height));
}
