#include "features/classboard/vqNormalSprite.h"

vqNormalSprite* vqNormalSprite::create(const char* path) {
    auto* sprite = new vqNormalSprite();
    if (!path || !sprite->initWithFile(path)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
