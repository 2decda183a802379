#pragma once

#include "engine/core/CCSprite.h"

// A slide picture made from an image file.
class vqNormalSprite : public cocos2d::CCSprite {
public:
    // Autoreleased; null when the file cannot be loaded.
    static vqNormalSprite* create(const char* path);
};
