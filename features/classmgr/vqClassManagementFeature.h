#pragma once

#include "features/classmgr/vqClassShareLink.h"

#include <vector>

// What class management offers other subsystems: the reading of class share links and the signed-in
// teacher's class groups from the session's group cache.
class vqClassManagementFeature : public vqClassShareLink {
public:
    bool GetClassGroups(int classId, std::vector<vqClassGroupEntry>* groups) override;
    bool InvalidateClassGroups(int classId) override;
    bool OpenGroupManagement(int classId) override;
};
