#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCLayer;
}

// The selection screens of the class tools that composing controls open. Each is made from process-wide
// parameters that its maker sets just before and removes right after, and writes its answer into the
// lists those parameters point at. Until a provider is registered none can be made.
class vqClassToolServices {
public:
    static constexpr const char* kServiceName = "vqClassToolServices";
    virtual ~vqClassToolServices() = default;

    // The zone selector: "selectzonetype" (the type as the value itself), "selectzonelist" (std::vector<int>* it fills),
    // "disableflags" (int*), "zonerange" (int* it may set), "areainfo" (the area record or null) and, when
    // set, "selectzonelist1" (a second std::vector<int>*). Null when it cannot be made.
    virtual cocos2d::CCLayer* CreateSelectZone() { return nullptr; }
    // The user selector: "grouplist" (std::vector<int>* of class ids) and "userlist" (std::vector<int>*);
    // confirming empties that list, appends the checked users, pops its scene and sets "FlushUserList".
    virtual cocos2d::CCLayer* CreateSelectZoneUser() { return nullptr; }
};

// Pushes a new scene holding the selector (also its user data); false, nothing pushed, for null.
bool PushSelectorScene(cocos2d::CCLayer* selector);

inline vqClassToolServices& GetClassToolServices() {
    return vqServiceSlot<vqClassToolServices>::get();
}
