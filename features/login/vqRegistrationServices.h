#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// The registration road's screens that the login screen opens. The registration screens register them at
// start-up; until then "Register" leads nowhere after the consent.
class vqRegistrationServices {
public:
    static constexpr const char* kServiceName = "vqRegistrationServices";
    virtual ~vqRegistrationServices() = default;

    // The road's first screen, where the user chooses who registers, in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateSelectIdentityScene() { return nullptr; }
};

inline vqRegistrationServices& GetRegistrationServices() {
    return vqServiceSlot<vqRegistrationServices>::get();
}
