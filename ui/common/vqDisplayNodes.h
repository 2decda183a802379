#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

#include <string>

namespace cocos2d {
class CCClippingNode;
class CCLabelTTF;
class CCNode;
class CCSprite;
}  // namespace cocos2d

// Star kinds of rating rows.
enum vqStarKind { kStarFull = 0, kStarHalf = 1, kStarEmpty = 2, kStarLight = 3, kStarDark = 4 };

// A label in the controls' weight wrapped within width (0: one line), in the colour, anchored at its
// bottom left.
cocos2d::CCLabelTTF* CreateWrappedLabel(const std::string& text, const char* font, float fontSize, float width,
                                        cocos2d::CCTextAlignment align, const cocos2d::ccColor3B& colour);

// The node scaled to cover the rectangle of size and centred on it, clipped to it.
cocos2d::CCClippingNode* CreateRectClipNode(const cocos2d::CCSize& size, cocos2d::CCNode* node);
// The node clipped to the disc inside its scaled size.
cocos2d::CCClippingNode* CreateCircleClipNode(cocos2d::CCNode* node);

// One star picture; null for a kind without one.
cocos2d::CCSprite* CreateStarSprite(int kind);
// Five stars for a rating of 0 to 5 in halves, each height high and a quarter height apart.
cocos2d::CCNode* CreateStarRatingNode(float rating, float height);
cocos2d::CCNode* CreateStarRow(const int kinds[5], float height);

// The arrow picture (image, or the standard arrow when null) turned to point by direction (0 turns it by 270
// degrees, 1 by 90, 3 by 180, others leave it) in the colour.
cocos2d::CCSprite* CreateArrowSprite(const cocos2d::ccColor3B& color, int direction, const char* image);
// An arrow of direction 2 as tall as the label at its right end; false when it cannot be made.
bool AddArrowToLabel(cocos2d::CCLabelTTF* label, const cocos2d::ccColor3B& color);
