#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// The app mall's screens that the home page opens. Until the mall registers them nothing opens.
class vqMallServices {
public:
    static constexpr const char* kServiceName = "vqMallServices";
    virtual ~vqMallServices() = default;
    // The detail page of the app named by the global parameter "appid", in a new scene (autoreleased), or
    // null.
    virtual cocos2d::CCScene* CreateAppInfoScene() { return nullptr; }
};

inline vqMallServices& GetMallServices() {
    return vqServiceSlot<vqMallServices>::get();
}
