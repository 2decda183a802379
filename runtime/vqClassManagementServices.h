#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

// One group (squad) a teacher keeps in a class: its members are pupil ids.
struct vqClassGroupEntry {
    int groupId = 0;
    std::string name;
    std::vector<int> memberIds;
};

// What other subsystems use of the class management: the reading of a class's share link and the signed-in
// teacher's class groups. The class management registers it at start-up; until then no link names a class
// and no class has groups.
class vqClassManagementServices {
public:
    static constexpr const char* kServiceName = "vqClassManagementServices";
    virtual ~vqClassManagementServices() = default;

    // The class a share link names; 0 when the text is not a class link of the share server.
    virtual int ParseClassShareUrl(const std::string& /*url*/) { return 0; }
    // The signed-in teacher's groups of the class: true with them once they are loaded; false while they
    // load, and event 1067 (p1 the teacher id, p2 the class id) tells when to ask again.
    virtual bool GetClassGroups(int /*classId*/, std::vector<vqClassGroupEntry>* /*groups*/) { return false; }
    // Forgets the class's groups so that the next question loads them again; false when none were kept.
    virtual bool InvalidateClassGroups(int /*classId*/) { return false; }
    // Opens the group management of the class for the signed-in teacher; false when it cannot be shown.
    virtual bool OpenGroupManagement(int /*classId*/) { return false; }
};

inline vqClassManagementServices& GetClassManagementServices() {
    return vqServiceSlot<vqClassManagementServices>::get();
}
