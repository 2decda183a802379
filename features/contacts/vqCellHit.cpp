/*
 * Tests a point against a node's box, built from the scaled content size and shifted by the
 * anchor's share of it; rotation is not considered.
 */
#include "features/contacts/vqCellHit.h"

#include "engine/core/CCNode.h"

using namespace cocos2d;

bool vqNodeBoxContains(CCNode* node, const CCPoint& offset, const CCPoint& point) {
    const CCSize size(node->getContentSize().width * node->getScaleX(),
                      node->getContentSize().height * node->getScaleY());
    const CCPoint& anchor = node->getAnchorPoint();
    // A 100 by 50 node at scale 0.5 with anchor (0.5, 0.5), position (60, 40) and no offset covers
    // 50 by 25 from (35, 27.5).
    const CCPoint origin =
        offset + node->getPosition() - CCPoint(anchor.x * size.width, anchor.y * size.height);
    return CCRect(origin.x, origin.y, size.width, size.height).containsPoint(point);
}
