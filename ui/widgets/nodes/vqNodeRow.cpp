/*
 * Measures nodes at their scaled size and lines them up in a new layer, with one pass to find the
 * layer's size and a second to place them.
 */
#include "ui/widgets/nodes/vqNodeRow.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCNode.h"

#include <algorithm>

using namespace cocos2d;

float vqShownWidth(CCNode* node) {
    return node ? node->getContentSize().width * node->getScaleX() : 0;
}

float vqShownHeight(CCNode* node) {
    return node ? node->getContentSize().height * node->getScaleY() : 0;
}

// The nodes must not have a parent yet, since each is added to the row. The row itself is
// autoreleased.
CCLayer* vqNodeRow(std::initializer_list<CCNode*> nodes, float gap) {
    float width = 0;
    float height = 0;
    for (CCNode* node : nodes)
        if (node) {
            // The gap goes in only after some width has been counted: widths 10 and 20 with gap 5
            // make 35.
            width += (width > 0 ? gap : 0) + vqShownWidth(node);
            height = std::max(height, vqShownHeight(node));
        }
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(width, height));
    float x = 0;
    for (CCNode* node : nodes)
        if (node) {
            // A layer among them is placed by its anchor like the rest.
            node->ignoreAnchorPointForPosition(false);
            // With the anchor at the middle of the left edge, x is where the node begins and half
            // the row's height centres it.
            node->setAnchorPoint(ccp(0, 0.5f));
            node->setPosition(ccp(x, height / 2));
            row->addChild(node);
            x += vqShownWidth(node) + gap;
        }
    return row;
}
