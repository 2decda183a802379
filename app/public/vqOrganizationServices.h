#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// The organisation management that the contact list and the school-manager home open. The organisation
// feature provides it; until then nothing is opened.
class vqOrganizationServices {
public:
    static constexpr const char* kServiceName = "vqOrganizationServices";
    virtual ~vqOrganizationServices() = default;

    // A new scene (autoreleased) with the organisation home of a department, 0 for the whole school (the
    // management context is then set up for the school the user manages); null when none can be made.
    virtual cocos2d::CCScene* CreateOrganizationHomeScene(int /*departId*/) { return nullptr; }
    // A new scene (autoreleased) with the school's role authorisation: which teachers administer it; null
    // when none can be made.
    virtual cocos2d::CCScene* CreateRoleAuthorisationScene() { return nullptr; }
};

inline vqOrganizationServices& GetOrganizationServices() {
    return vqServiceSlot<vqOrganizationServices>::get();
}
