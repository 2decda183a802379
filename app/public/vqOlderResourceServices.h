#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// The teaching-resource library of the older design, as other features open it. Until that feature
// registers it there is no resource list.
class vqOlderResourceServices {
public:
    static constexpr const char* kServiceName = "vqOlderResourceServices";
    virtual ~vqOlderResourceServices() = default;

    // A new scene with the resource list of one resource type (5 survey templates, 6 campaign templates),
    // the business modules read first; null when it cannot be shown.
    virtual cocos2d::CCScene* CreateResourceList(int /*rscType*/) { return nullptr; }
};

inline vqOlderResourceServices& GetOlderResourceServices() {
    return vqServiceSlot<vqOlderResourceServices>::get();
}
