#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
}

// A node of that size with the waiting picture turning in its middle, for lists still loading.
cocos2d::CCNode* CreateWaitingNode(const cocos2d::CCSize& size);
