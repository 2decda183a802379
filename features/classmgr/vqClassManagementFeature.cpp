/*
 * Answers from the CClassTeam entries. GetClassGroups returns false and leaves the caller's vector
 * untouched until the entry is loaded, so false does not mean a class without groups.
 */
#include "features/classmgr/vqClassManagementFeature.h"

#include "features/classmgr/records/CClassTeam.h"
#include "features/classmgr/vqClassMgrRights.h"

bool vqClassManagementFeature::GetClassGroups(int classId, std::vector<vqClassGroupEntry>* groups) {
    CClassTeam* entry = CClassTeam::GetOrLoad(classId);
    if (!entry || !entry->m_bLoaded)
        return false;
    // A null vector only asks whether the groups are loaded.
    if (groups) {
        groups->clear();
        for (CClassTeamInfo* group : entry->m_groups)
            groups->push_back({group->m_nGroupId, group->m_strName, group->m_memberIds});
    }
    return true;
}

bool vqClassManagementFeature::InvalidateClassGroups(int classId) {
    return CClassTeam::Invalidate(classId);
}

bool vqClassManagementFeature::OpenGroupManagement(int classId) {
    auto* entry = new CClassTeam();
    entry->m_nTeacherId = vqClassMgrRights::GetLoginUserId();
    entry->m_nClassId = classId;
    const bool opened = entry->OpenGroupManagement();
    // Gives up the reference from new; the result was stored first because the entry may be gone
    // now.
    entry->release();
    return opened;
}
