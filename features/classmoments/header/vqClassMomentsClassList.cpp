/*
 * Builds the list of classes to switch between from the user's zones and contacts. Build takes own
 * or taught classes first, then merges in the children's classes, and last decides whether
 * graduated classes join the entries or stay in a separate group. The lookups search the entries
 * and leave that group out.
 */
#include "features/classmoments/header/vqClassMomentsClassList.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"

#include <algorithm>

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;

}  // namespace

vqClassMomentsClassList vqClassMomentsClassList::Build(int givenClassId, int userRole,
                                                       const std::vector<CGroupInfo*>& zones,
                                                       const std::vector<CFriendUserInfo*>& contacts) {
    vqClassMomentsClassList list;
    // A positive given id wins over zones and contacts, which are then not read.
    if (givenClassId > 0) {
        list.m_entries.push_back({givenClassId, vqClassMomentsClassEntry::kGiven});
        return list;
    }
    for (const CGroupInfo* zone : zones) {
        if (zone == nullptr)
            continue;
        const bool classZone = zone->m_nModeForm == kClassForm;
        const bool graduated = zone->m_nModeForm == kGraduatedForm;
        // A parent matches none of these branches, so a parent's entries come from the contacts
        // alone.
        if (userRole == kPupilRole && (classZone || graduated))
            list.m_entries.push_back({zone->m_nZoneId, vqClassMomentsClassEntry::kOwnClass});
        else if (userRole != kPupilRole && userRole != kParentRole && classZone)
            list.m_entries.push_back({zone->m_nZoneId, vqClassMomentsClassEntry::kTaught});
        else if (userRole != kPupilRole && userRole != kParentRole && graduated)
            list.m_graduated.push_back({zone->m_nZoneId, vqClassMomentsClassEntry::kTaught});
    }
    list.addChildrensClasses(contacts);
    // Three graduated classes are appended after the other entries; four stay grouped, unless
    // there is no other entry to show.
    if (list.m_graduated.size() < kGroupedGraduates || list.m_entries.empty()) {
        list.m_entries.insert(list.m_entries.end(), list.m_graduated.begin(), list.m_graduated.end());
        list.m_graduated.clear();
    }
    return list;
}

void vqClassMomentsClassList::addChildrensClasses(const std::vector<CFriendUserInfo*>& contacts) {
    for (const CFriendUserInfo* child : contacts) {
        if (child == nullptr || child->m_nRelMode != kChildRelation)
            continue;
        auto known = std::find_if(m_entries.begin(), m_entries.end(), [&](const vqClassMomentsClassEntry& e) {
            return e.classId == child->m_nClassId;
        });
        // A class already listed is not added again: a taught one becomes kTaughtAndChilds, other
        // roles stay. Two children in one class thus share an entry.
        if (known != m_entries.end()) {
            if (known->role == vqClassMomentsClassEntry::kTaught)
                known->role = vqClassMomentsClassEntry::kTaughtAndChilds;
        } else if (child->m_nClassId > 0) {
            m_entries.push_back({child->m_nClassId, vqClassMomentsClassEntry::kChildsClass});
        }
    }
}

int vqClassMomentsClassList::firstIndex(const std::vector<CGroupInfo*>& zones) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        for (const CGroupInfo* zone : zones) {
            // The role is tested as a bit, so other bits set in m_nEduRole do not matter. Entry
            // order decides between several matches, not zone order.
            if (zone && zone->m_nZoneId == m_entries[i].classId && (zone->m_nEduRole & kHeadTeacherRole))
                return static_cast<int>(i);
        }
    }
    return m_entries.empty() ? -1 : 0;
}

// The pointer leads into m_entries, so it holds only while the list lives unchanged.
const vqClassMomentsClassEntry* vqClassMomentsClassList::find(int classId) const {
    for (const vqClassMomentsClassEntry& entry : m_entries)
        if (entry.classId == classId)
            return &entry;
    return nullptr;
}
