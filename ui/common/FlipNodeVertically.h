#pragma once

namespace cocos2d {
class CCNode;
}

// Turns a node over along its horizontal axis to draw the eye to it: what it was doing stops, it flattens
// to a tenth of its height and comes back, 0.2 s each way. UI thread only.
void FlipNodeVertically(cocos2d::CCNode* node);
