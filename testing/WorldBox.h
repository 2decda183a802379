/*
 * Takes two opposite corners of the content to world space, so ancestors' scaling is included, but
 * the result fits only unrotated nodes.
 */
#pragma once

#include "engine/core/CCNode.h"

namespace vqtest {

// The node's rectangle in the window.
inline cocos2d::CCRect WorldBox(cocos2d::CCNode* node) {
    const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
    const cocos2d::CCPoint high = node->convertToWorldSpace(
        cocos2d::CCPoint(node->getContentSize().width, node->getContentSize().height));
    return cocos2d::CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
}

}  // namespace vqtest
