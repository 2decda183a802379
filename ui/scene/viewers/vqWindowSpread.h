#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
}

// The viewer screens' layouts are drawn for one window shape; in another their parts are moved by how
// much the window is larger than the layout: bars to the edges, middle parts by half of it.
cocos2d::CCPoint WindowGrowth(cocos2d::CCNode* layoutRoot);
void ShiftNode(cocos2d::CCNode* node, float dx, float dy);
// The node as wide as the window, keeping its height.
void WidenToWindow(cocos2d::CCNode* node);
