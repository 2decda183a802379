#pragma once

#include "engine/core/ccTypes.h"

namespace cocos2d {
class CCLayer;
}

// A student's card: the round avatar over the display name (its first five characters), over the
// picture when one is given, else on a square of width; null when the user has no avatar.
cocos2d::CCLayer* MakeUserCard(const cocos2d::ccColor3B& textColor, int userId, const char* picture,
                               float width);
