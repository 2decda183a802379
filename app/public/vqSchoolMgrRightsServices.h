#pragma once

#include "runtime/vqServiceSlot.h"

// The school-management rule that says how far the signed-in user may manage the organisation screens
// opened in a mode (2: the school the user manages). 0 is full management; any other level shows the
// screens read-only. The school-management feature provides it; until then nobody manages anything.
class vqSchoolMgrRightsServices {
public:
    static constexpr const char* kServiceName = "vqSchoolMgrRightsServices";
    static constexpr int kFullManagement = 0;
    static constexpr int kNoManagement = 2;
    virtual ~vqSchoolMgrRightsServices() = default;

    virtual int GetAccessLevel(int /*mode*/) { return kNoManagement; }
};

inline vqSchoolMgrRightsServices& GetSchoolMgrRightsServices() {
    return vqServiceSlot<vqSchoolMgrRightsServices>::get();
}
