#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
}

// Whether a point of a grid's content lies in the node's scaled box, the node standing at offset plus its
// own position; the grid cells test their pictures with it.
bool vqNodeBoxContains(cocos2d::CCNode* node, const cocos2d::CCPoint& offset, const cocos2d::CCPoint& point);
