#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
}

// The white the library's lists stand on, under the list (z-order 99) over the main area.
void AddRscScreenGround(cocos2d::CCNode* screen, const cocos2d::CCPoint& position,
                        const cocos2d::CCSize& size);
