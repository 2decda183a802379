#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCLayer;
}

// The library's own pages the home opens: the user's page, the audit page and the editor of a new
// resource. Until a provider is registered none can be made.
class vqRscPageServices {
public:
    static constexpr const char* kServiceName = "vqRscPageServices";
    virtual ~vqRscPageServices() = default;

    // The user's uploads, downloads and favourites; reads "RscLimitType" (the kinds offered) while it is
    // made. Null when it cannot be made.
    virtual cocos2d::CCLayer* CreatePersonalPage() { return nullptr; }
    // The audit lists and the search by id; reads "RscLimitType" while it is made.
    virtual cocos2d::CCLayer* CreateAuditPage() { return nullptr; }
    // The editor of a new resource; reads "LimitType" (the address of the kinds it may create) while it
    // is made, and no "RscInfo".
    virtual cocos2d::CCLayer* CreateEditScene() { return nullptr; }
};

inline vqRscPageServices& GetRscPageServices() {
    return vqServiceSlot<vqRscPageServices>::get();
}
