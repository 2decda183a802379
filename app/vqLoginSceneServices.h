#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}
class vqJson;

// What the application object asks of the login screens. The program registers the login feature at
// start-up; without it there is no login scene.
class vqLoginSceneServices {
public:
    virtual ~vqLoginSceneServices() = default;

    // A new login scene (autoreleased), or null when none can be made. autoLogin, when given, holds
    // "username" and "authcode" or "usertoken" for a login that starts by itself; it stays the caller's.
    virtual cocos2d::CCScene* CreateLoginScene(vqJson* autoLogin, bool flag, bool flag2);
};

inline vqLoginSceneServices& GetLoginSceneServices() {
    return vqServiceSlot<vqLoginSceneServices>::get();
}
