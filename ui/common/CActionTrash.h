#pragma once

#include "engine/core/CCLayer.h"

namespace cocos2d {
class CCSprite;
}

// The trash can shown while an item is dragged to be deleted; its lid opens over the can.
class CActionTrash : public cocos2d::CCLayer {
public:
    static CActionTrash* create();

    // Loads the can and its lid; false when the pictures are missing.
    bool InitTrash();
    // Turns the lid open by 90 degrees in half a second.
    void OpenLid();
    cocos2d::CCSprite* GetLid() const { return m_lid; }

private:
    cocos2d::CCSprite* m_lid = nullptr;
};
