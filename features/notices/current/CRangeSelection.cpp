/*
 * Keeps the audience chosen for a notice and turns it back into a SelectorRange. Each kind of id
 * lives in three places: a preset set with the ids chosen earlier, a checked set with the current
 * choice, and an ordered list that mirrors the checked set and feeds BuildResult. ToggleSelection
 * refills the checked sets from the CCellData trees in roots, adds the presets again and then
 * syncs the lists; RemoveChip and ClearAll work the other way and uncheck the trees. A separate
 * cache makes sure that the members of a zone or area are requested once.
 */
#include "features/notices/current/CRangeSelection.h"

#include "app/public/CAreaInfo.h"
#include "app/public/SyncIdList.h"
#include "features/notices/current/CCellData.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The mirror keeps the order of the ids and drops repeats: 5, 7, 5 becomes 5, 7.
void Preload(const std::vector<int32_t>& ids, IdSet& preset, std::vector<int32_t>& mirror) {
    for (int32_t id : ids) {
        preset.insert(id);
        if (!Contains(mirror, id))
            mirror.push_back(id);
    }
}

}  // namespace

CRangeSelection::~CRangeSelection() {
    for (CCellData*& root : roots) {
        if (root)
            root->release();
        root = nullptr;
    }
}

void CRangeSelection::Preset(const SelectorRange& range) {
    for (int i = 0; i < kGroups; ++i) {
        presetAreas[i].clear();
        presetZones[i].clear();
        areaList[i].clear();
        zoneList[i].clear();
    }
    presetUsers.clear();
    presetCodes.clear();
    userList.clear();
    codeList.clear();
    classIds.clear();
    initialRange = range;
    const auto& lists = range.lists;
    Preload(lists[SelectorRange::kTeacherAreas], presetAreas[0], areaList[0]);
    Preload(lists[SelectorRange::kPupilAreas], presetAreas[1], areaList[1]);
    Preload(lists[SelectorRange::kTeacherSchools], presetZones[0], zoneList[0]);
    Preload(lists[SelectorRange::kPupilSchools], presetZones[1], zoneList[1]);
    // Pupil schools and classes share the zones of group 1. classIds remembers which of them are
    // classes, so that BuildResult can part them again.
    Preload(lists[SelectorRange::kClasses], presetZones[1], zoneList[1]);
    classIds.insert(lists[SelectorRange::kClasses].begin(), lists[SelectorRange::kClasses].end());
    Preload(lists[SelectorRange::kOtherZones], presetZones[2], zoneList[2]);
    Preload(lists[SelectorRange::kUsers], presetUsers, userList);
    Preload(lists[SelectorRange::kEduCodes], presetCodes, codeList);
    // The checked sets start equal to the presets, so the earlier choice counts before any tree
    // has been loaded.
    for (int i = 0; i < kGroups; ++i) {
        checkedAreas[i] = presetAreas[i];
        checkedZones[i] = presetZones[i];
    }
    checkedUsers = presetUsers;
    checkedCodes = presetCodes;
}

void CRangeSelection::SetRoot(int index, CCellData* root) {
    if (index < 0 || index >= kRoots)
        return;
    // The new root is retained before the old one is released, so setting the same root again
    // cannot free it. A null root empties the slot.
    if (root)
        root->retain();
    if (roots[index])
        roots[index]->release();
    roots[index] = root;
}

// Maps a tree to the index used for areas and zones, as filled by Preset: 0 for the teacher lists,
// 1 for the pupil lists and classes, 2 for other zones.
int CRangeSelection::GroupOfRoot(int index) {
    switch (index) {
        case 1:
        case 4:
            return 0;
        case 0:
        case 3:
            return 1;
        default:
            return 2;
    }
}

// Zones and areas may come from one group at a time and not together with codes. Checked users do
// not stand in the way.
bool CRangeSelection::CanSelectOnPage() const {
    for (int i = 0; i < kGroups; ++i) {
        if (i != group && (!checkedZones[i].empty() || !checkedAreas[i].empty()))
            return false;
    }
    return checkedCodes.empty();
}

bool CRangeSelection::CanToggle(int kindFlags) const {
    auto anyOf = [&](const IdSet* sets, bool otherGroupsOnly) {
        for (int i = 0; i < kGroups; ++i) {
            if ((!otherGroupsOnly || i != group) && !sets[i].empty())
                return true;
        }
        return false;
    };
    const bool users = (kindFlags & CCellData::kUsers) != 0;
    const bool zones = (kindFlags & CCellData::kZones) != 0;
    const bool areas = (kindFlags & CCellData::kAreas) != 0;
    if (kindFlags & CCellData::kEduAreas)
        return !anyOf(checkedAreas, false) && !anyOf(checkedZones, false);
    if (users && !zones)
        return true;
    // Areas alone are refused while any group has zones, the current one included, and zones alone
    // while any group has areas. So with zones checked in group 1, group 0 can toggle users but
    // neither zones nor areas.
    if (areas && !users && !zones)
        return !anyOf(checkedZones, false) && !anyOf(checkedAreas, true) && checkedCodes.empty();
    if (zones && !users && !areas)
        return !anyOf(checkedZones, true) && !anyOf(checkedAreas, false) && checkedCodes.empty();
    return CanSelectOnPage();
}

void CRangeSelection::ToggleSelection(int kindFlags) {
    const bool users = (kindFlags & CCellData::kUsers) != 0;
    const bool zones = (kindFlags & CCellData::kZones) != 0;
    const bool areas = (kindFlags & CCellData::kAreas) != 0;
    const bool ownGroup = group >= 0 && group < kGroups;
    if (kindFlags & CCellData::kEduAreas) {
        checkedCodes.clear();
        if (roots[5])
            roots[5]->CollectEduAreas(checkedCodes);
    }
    if (users)
        checkedUsers.clear();
    if (ownGroup && zones)
        checkedZones[group].clear();
    // For users with areas but without zones, the loop below collects users only. Clearing the
    // areas in that case would lose them, hence the extra condition.
    if (ownGroup && areas && (zones || !users))
        checkedAreas[group].clear();
    // The trees of all groups are collected, not just those of the current one; for the other
    // groups this only adds to sets that were not cleared.
    for (int i = 0; i < kRoots; ++i) {
        CCellData* root = roots[i];
        if (!root)
            continue;
        IdSet& groupZones = checkedZones[GroupOfRoot(i)];
        IdSet& groupAreas = checkedAreas[GroupOfRoot(i)];
        if (users && zones) {
            root->CollectUsersAndZones(checkedUsers, groupZones);
            if (areas)
                root->CollectAreas(groupAreas);
        } else if (users) {
            root->CollectUsers(checkedUsers);
        } else if (zones && areas) {
            root->CollectZonesAndAreas(groupZones, groupAreas);
        } else if (zones) {
            root->CollectZones(groupZones);
        } else if (areas) {
            root->CollectAreas(groupAreas);
        }
    }
    // The clearing above also dropped presets that no loaded tree reports as checked. They have to
    // be back before the lists are synced, or they would vanish from the result.
    KeepPending();
    SyncLists(kindFlags);
}

// Puts each preset id back into its checked set. An id that is to go for good must therefore leave
// the preset set as well, as in RemoveChip, or the next toggle brings it back.
void CRangeSelection::KeepPending() {
    for (int i = 0; i < kGroups; ++i) {
        checkedZones[i].insert(presetZones[i].begin(), presetZones[i].end());
        checkedAreas[i].insert(presetAreas[i].begin(), presetAreas[i].end());
    }
    checkedUsers.insert(presetUsers.begin(), presetUsers.end());
    checkedCodes.insert(presetCodes.begin(), presetCodes.end());
}

void CRangeSelection::SyncLists(int kindFlags) {
    // The flags describe the latest sync only. For zones and areas one bit stands for all three
    // groups.
    changedLists = 0;
    if ((kindFlags & CCellData::kUsers) && SyncIdList(checkedUsers, userList))
        changedLists |= CCellData::kUsers;
    for (int i = 0; i < kGroups; ++i) {
        if ((kindFlags & CCellData::kZones) && SyncIdList(checkedZones[i], zoneList[i]))
            changedLists |= CCellData::kZones;
        if ((kindFlags & CCellData::kAreas) && SyncIdList(checkedAreas[i], areaList[i]))
            changedLists |= CCellData::kAreas;
    }
    if ((kindFlags & CCellData::kEduAreas) && SyncIdList(checkedCodes, codeList))
        changedLists |= CCellData::kEduAreas;
}

bool CRangeSelection::RemoveChip(int kind, int id, int chipGroup) {
    const bool inGroup = chipGroup >= 0 && chipGroup < kGroups;
    bool erased = false;
    switch (kind) {
        case kUserChip:
            // The single | makes both erases run. With || a hit in the checked set would skip the
            // preset set, and KeepPending would restore the id later.
            erased = (checkedUsers.erase(id) | presetUsers.erase(id)) != 0;
            if (erased) {
                for (CCellData* root : roots) {
                    if (root)
                        root->UncheckUser(id);
                }
            }
            break;
        case kZoneChip:
            if (inGroup) {
                erased = (checkedZones[chipGroup].erase(id) | presetZones[chipGroup].erase(id)) != 0;
                UncheckZoneInGroup(id, chipGroup);
            }
            break;
        case kAreaChip:
            if (inGroup) {
                erased = (checkedAreas[chipGroup].erase(id) | presetAreas[chipGroup].erase(id)) != 0;
                UncheckAreaInGroup(id, chipGroup);
            }
            break;
        case kCodeChip:
            erased = (checkedCodes.erase(id) | presetCodes.erase(id)) != 0;
            if (roots[5])
                roots[5]->UncheckEduArea(id);
            break;
        default:
            break;
    }
    if (!erased)
        return false;
    // The chip kinds must equal the bit positions of the matching CCellData flags: kind 2, for
    // example, syncs the list whose flag is 4.
    SyncLists(1 << kind);
    OnSelectionChanged();
    return true;
}

void CRangeSelection::UncheckZoneInGroup(int id, int chipGroup) {
    for (int i = 0; i < kRoots; ++i) {
        if (roots[i] && GroupOfRoot(i) == chipGroup)
            roots[i]->UncheckZone(id);
    }
}

void CRangeSelection::UncheckAreaInGroup(int id, int chipGroup) {
    for (int i = 0; i < kRoots; ++i) {
        if (roots[i] && GroupOfRoot(i) == chipGroup)
            roots[i]->UncheckArea(id);
    }
}

void CRangeSelection::ClearAll() {
    for (int i = 0; i < kGroups; ++i) {
        checkedAreas[i].clear();
        checkedZones[i].clear();
        presetAreas[i].clear();
        presetZones[i].clear();
        areaList[i].clear();
        zoneList[i].clear();
    }
    checkedUsers.clear();
    checkedCodes.clear();
    presetUsers.clear();
    presetCodes.clear();
    userList.clear();
    codeList.clear();
    for (CCellData* root : roots) {
        if (root)
            root->SetCheckState(CCellData::kNone);
    }
    // The lists were emptied directly and not through SyncLists, so OnSelectionChanged runs here
    // with no flag set.
    changedLists = 0;
    OnSelectionChanged();
}

SelectorRange CRangeSelection::BuildResult() const {
    SelectorRange result;
    auto& lists = result.lists;
    const auto& initial = initialRange.lists;
    lists[SelectorRange::kTeacherAreas] = areaList[0];
    lists[SelectorRange::kPupilAreas] = areaList[1];
    for (int32_t id : zoneList[0]) {
        // An id chosen earlier may belong to a school that was never loaded and so is missing from
        // schoolIds; the initial range then still tells what it is.
        const bool school = schoolIds.count(id) || Contains(initial[SelectorRange::kTeacherSchools], id);
        lists[school ? SelectorRange::kTeacherSchools : SelectorRange::kOtherZones].push_back(id);
    }
    for (int32_t id : zoneList[1]) {
        int list = SelectorRange::kOtherZones;
        // The order decides doubtful ids. Preset puts the initial classes into classIds, so an id
        // that came in as both pupil school and class goes out as a class, unless schoolIds knows
        // it as a school.
        if (schoolIds.count(id))
            list = SelectorRange::kPupilSchools;
        else if (classIds.count(id))
            list = SelectorRange::kClasses;
        else if (Contains(initial[SelectorRange::kPupilSchools], id))
            list = SelectorRange::kPupilSchools;
        else if (Contains(initial[SelectorRange::kClasses], id))
            list = SelectorRange::kClasses;
        lists[list].push_back(id);
    }
    for (int32_t id : zoneList[2])
        lists[SelectorRange::kOtherZones].push_back(id);
    lists[SelectorRange::kUsers] = userList;
    lists[SelectorRange::kEduCodes] = codeList;
    return result;
}

bool CRangeSelection::LoadOnce(Load load, int id, const CAreaInfo* area) {
    std::map<int, CacheEntry>& cache = caches[CacheOf(load)];
    auto found = cache.find(id);
    if (found != cache.end())
        return found->second.loaded;
    // The entry is made before the request goes out. A repeated call finds it and returns false
    // while the load is pending, without sending again.
    cache[id] = CacheEntry();
    SendLoad(load, id, area);
    // Read again after sending, because Complete may already have marked the entry if the answer
    // came at once.
    return cache[id].loaded;
}

bool CRangeSelection::LoadAreaSchools(const CAreaInfo& area) {
    return LoadOnce(kAreaSchools, area.m_nId, &area);
}

bool CRangeSelection::LoadZoneClasses(int zoneId) {
    return LoadOnce(kZoneClasses, zoneId, nullptr);
}

bool CRangeSelection::LoadEduMembers(int zoneId) {
    return LoadOnce(kEduMembers, zoneId, nullptr);
}

bool CRangeSelection::LoadSchoolTeachers(int zoneId) {
    return LoadOnce(kSchoolTeachers, zoneId, nullptr);
}

bool CRangeSelection::LoadZoneMembers(int zoneId) {
    return LoadOnce(kZoneMembers, zoneId, nullptr);
}

// Marks the entry as loaded, making it if needed, and returns it for the caller to fill. Later
// inserts into the std::map do not move it, so the reference stays valid.
CRangeSelection::CacheEntry& CRangeSelection::Complete(Load load, int id) {
    CacheEntry& entry = caches[CacheOf(load)][id];
    entry.loaded = true;
    return entry;
}

// Null means not loaded yet, while an empty vector means loaded without items.
const std::vector<CSelectorItem>* CRangeSelection::FindCached(Load load, int id) const {
    const std::map<int, CacheEntry>& cache = caches[CacheOf(load)];
    auto found = cache.find(id);
    return found != cache.end() && found->second.loaded ? &found->second.items : nullptr;
}
