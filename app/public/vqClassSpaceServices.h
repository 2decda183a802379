#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// The class space feature's file space that other features open for a zone. The class space feature
// registers it; until then none can be made.
class vqClassSpaceServices {
public:
    static constexpr const char* kServiceName = "vqClassSpaceServices";
    virtual ~vqClassSpaceServices() = default;

    // The zone's file space in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateClassSpaceScene(int /*zoneId*/) { return nullptr; }
};

inline vqClassSpaceServices& GetClassSpaceServices() {
    return vqServiceSlot<vqClassSpaceServices>::get();
}
