#pragma once

#include "runtime/vqServiceSlot.h"

#include <array>
#include <string>
#include <vector>

namespace cocos2d {
class CCLayer;
class CCObject;
}  // namespace cocos2d

// The receiver-range selector's answer: the chosen groups (zone ids) and users.
typedef void (cocos2d::CCObject::*SEL_vqGroupsChosen)(const std::vector<int>& groups, const std::vector<int>& users);

// A selection of the receiver-range selector, handed in and given back: area ids, school zone ids, other
// zone ids (classes and groups) and user ids, each in the order the user chose them.
struct GroupSelectorRange {
    std::vector<int> areaIds;
    std::vector<int> schoolIds;
    std::vector<int> zoneIds;
    std::vector<int> userIds;
    bool operator==(const GroupSelectorRange&) const = default;
};
// The receiver-range selector's confirmed range; the record lives only during the call.
typedef void (cocos2d::CCObject::*SEL_vqRangeChosen)(const GroupSelectorRange& range, void* userData);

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
    // The same with the whole range in and out: mask 0 lets the app's powers decide the sections, withUsers
    // shows zone members and friends.
    virtual bool ShowRangeSelector(const GroupSelectorRange& /*current*/, int /*mask*/, bool /*withUsers*/,
                                   cocos2d::CCObject* /*target*/, SEL_vqRangeChosen /*answer*/, int /*appId*/) {
        return false;
    }
    // The names of everything in the range, each followed by the separator; names still unknown are left
    // out and fetched for a later call.
    virtual std::string DescribeRangeSelection(const GroupSelectorRange& /*range*/, const char* /*separator*/) {
        return std::string();
    }
    // The sections (a bit mask) the signed-in user may pick receivers from for the app.
    virtual int GetRangeMask(int /*appId*/) { return 3; }
};

// Pushes a new scene holding the selector (also its user data); false, nothing pushed, for null.
bool PushSelectorScene(cocos2d::CCLayer* selector);

inline vqClassToolServices& GetClassToolServices() {
    return vqServiceSlot<vqClassToolServices>::get();
}
