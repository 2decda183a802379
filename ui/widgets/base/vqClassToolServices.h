#pragma once

#include "runtime/vqServiceSlot.h"

#include <array>
#include <vector>

namespace cocos2d {
class CCLayer;
class CCObject;
}  // namespace cocos2d

// The receiver-range selector's answer: the chosen groups (zone ids) and users.
typedef void (cocos2d::CCObject::*SEL_vqGroupsChosen)(const std::vector<int>& groups, const std::vector<int>& users);

// How the receiver-range selector opens: the current selection as four id lists (the last two groups and
// users), the range and flag, and the app whose powers apply.
struct vqGroupSelectorRequest {
    static constexpr int kGroups = 2;
    static constexpr int kUsers = 3;
    std::array<std::vector<int>, 4> selection;
    int range = 3;
    int flag = 1;
    int appId = 0;
};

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
    // Shows the receiver-range selector; its result reaches the target (held until then). False when it
    // cannot be shown.
    virtual bool ShowGroupSelector(const vqGroupSelectorRequest& /*request*/, cocos2d::CCObject* /*target*/,
                                   SEL_vqGroupsChosen /*answer*/) {
        return false;
    }
};

// Pushes a new scene holding the selector (also its user data); false, nothing pushed, for null.
bool PushSelectorScene(cocos2d::CCLayer* selector);

inline vqClassToolServices& GetClassToolServices() {
    return vqServiceSlot<vqClassToolServices>::get();
}
