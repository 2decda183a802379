#pragma once

#include "engine/core/CCObject.h"

// A number of unread things behind a tab, tile or row. Badges read it on every frame; a counter never
// pushes.
class CReminderObject : public cocos2d::CCObject {
public:
    // 0 hides the badge.
    virtual int GetCount() { return 0; }
    virtual void Decrease() {}
    virtual void Increase() {}
    virtual void Reset() {}
};
