#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// What the login client asks of the login screens.
class vqLoginServices {
public:
    virtual ~vqLoginServices() = default;

    // Pushes a new scene holding the screen that completes an external account, handing it the login
    // record (filled from the reply); the screen then owns the record and answers the caller itself.
    // False when no such screen can be shown: the record stays the caller's.
    virtual bool PushSupplementScene(CVQHttpClient::vqLoginParam* /*record*/) { return false; }
    // A new scene holding the first-run consent screen, which continues the launch itself; null when
    // there is none.
    virtual cocos2d::CCScene* CreateFirstRunConsentScene() { return nullptr; }
};

inline vqLoginServices& GetLoginServices() {
    return vqServiceSlot<vqLoginServices>::get();
}
