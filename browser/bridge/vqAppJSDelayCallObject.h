#pragma once

#include "engine/core/CCObject.h"

// A bridge call that runs on the next frame, on the UI thread, outside any lock of the worker that
// queued it (vqAppJsCallObject::AddDelayCall).
class vqAppJSDelayCallObject : public cocos2d::CCObject {
public:
    // The result is not used.
    virtual bool Run() = 0;
};
