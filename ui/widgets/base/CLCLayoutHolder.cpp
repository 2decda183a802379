/*
 * Keeps a reference to the node it is handed and, when built, moves that node into a fresh layer
 * of the same size, which becomes the content node.
 */
#include "ui/widgets/base/CLCLayoutHolder.h"

#include "engine/core/CCLayer.h"

using namespace cocos2d;

CLCLayoutHolder::CLCLayoutHolder() {
    typeCode = kTypeCode;
    gap = borderGap = lrBorderGap = tbBorderGap = 0;
}

CLCLayoutHolder::~CLCLayoutHolder() {
    CC_SAFE_RELEASE(m_pHeldNode);
}

void CLCLayoutHolder::SetHeldNode(CCNode* node) {
    // Retaining before releasing keeps the node alive when the same one is set again.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(m_pHeldNode);
    m_pHeldNode = node;
}

bool CLCLayoutHolder::BuildContent() {
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSizeZero);
    if (m_pHeldNode) {
        // A node can have only one parent, so it leaves its old one first; passing false keeps its
        // actions and schedules running.
        m_pHeldNode->removeFromParentAndCleanup(false);
        layer->setContentSize(m_pHeldNode->getContentSize());
        m_pHeldNode->ignoreAnchorPointForPosition(false);
        m_pHeldNode->setPosition(CCPointZero);
        layer->addChild(m_pHeldNode);
    }
    contentNode = layer;
    addChild(layer);
    return true;
}
