#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
}

// Points the user at a node, most often a field still to fill: a red frame around it pulses twice on the
// running scene (above everything, never clipped by the node's parents) and goes after 1.2 s, even when the
// node goes first. A size without a side above 0.01 frames the whole node; the frame never gets wider than
// the window less 20. Centre and size are in the node's space. UI thread only.
void FlashNodeFrame(cocos2d::CCNode* node, const cocos2d::CCPoint& centre = cocos2d::CCPointZero,
                    const cocos2d::CCSize& size = cocos2d::CCSizeZero);
