#pragma once

#include "app/public/SelectorRange.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CAreaInfo;
class CCellData;

using IdSet = std::set<int32_t>;

// One entry of a look-up cache: (grade or role, zone or user id, name) for classes and bureau members,
// (0, school id, name) for the schools of an area.
struct CSelectorItem {
    int first = 0;
    int id = 0;
    std::string name;
    // A teacher's login name and the lower-case pinyin initials of the name.
    std::string login;
    std::string initials;
};

// What the receiver-range selector knows apart from its widgets: the trees of its pages, the range it was
// opened with, the checked ids per selection group and their lists in checking order, the one-page rule
// and the caches of the four look-ups. Group 0 is the teacher page, 1 the class page, 2 the zone page,
// 3 the bureau page. UI thread.
class CRangeSelection {
public:
    static constexpr int kGroups = 3;
    static constexpr int kRoots = 6;
    // Chip kinds: 1 a user, 2 a zone, 3 an area, 6 a bureau code (the kind's bit is its kind flag).
    enum ChipKind { kUserChip = 1, kZoneChip = 2, kAreaChip = 3, kCodeChip = 6 };
    // The bureau members share the class cache: an id loaded by either counts for both.
    enum Load { kAreaSchools = 0, kZoneClasses, kSchoolTeachers, kZoneMembers, kEduMembers };

    struct CacheEntry {
        bool loaded = false;
        std::vector<CSelectorItem> items;
    };

    CRangeSelection() = default;
    CRangeSelection(const CRangeSelection&) = delete;
    CRangeSelection& operator=(const CRangeSelection&) = delete;
    virtual ~CRangeSelection();

    // The range the selector opens with: every id waits for the node that takes it and is checked until
    // then.
    void Preset(const SelectorRange& range);
    // Takes a reference to the root (null clears the slot).
    void SetRoot(int index, CCellData* root);
    CCellData* GetRoot(int index) const { return roots[index]; }
    // The selection group whose sets root index fills.
    static int GroupOfRoot(int index);

    // The one-page rule, asked before a check takes effect on the current group's page.
    bool CanToggle(int kindFlags) const;
    bool CanSelectOnPage() const;

    // Rebuilds the checked sets of the kinds from the trees, then the lists.
    void ToggleSelection(int kindFlags);
    void SyncLists(int kindFlags);
    // False when the id was not selected.
    bool RemoveChip(int kind, int id, int chipGroup);
    // Unchecks every node and forgets the whole selection.
    void ClearAll();
    SelectorRange BuildResult() const;

    // Starts the look-up once; true once its reply for the id has come.
    bool LoadAreaSchools(const CAreaInfo& area);
    bool LoadZoneClasses(int zoneId);
    bool LoadEduMembers(int zoneId);
    bool LoadSchoolTeachers(int zoneId);
    bool LoadZoneMembers(int zoneId);
    // The entry a reply completes (made when missing).
    CacheEntry& Complete(Load load, int id);
    // The cached entries of a completed id, else null.
    const std::vector<CSelectorItem>* FindCached(Load load, int id) const;

    // The nodes ask the screen through these.
    virtual void OnSelectionChanged() {}
    virtual void ShowEmptyNotice(const char* /*key*/, const std::string& /*name*/) {}
    // Sends the look-up; the reply is handed to Complete.
    virtual void SendLoad(Load /*load*/, int /*id*/, const CAreaInfo* /*area*/) {}
    // Completes the members look-up of a zone from what its record keeps already; false when it keeps
    // none yet.
    virtual bool TakeCachedZoneMembers(int /*zoneId*/) { return false; }

    int currentUser = 0;
    int group = -1;
    // Users packed into one row.
    int usersPerRow = 4;

    IdSet presetAreas[kGroups], presetZones[kGroups], presetUsers, presetCodes;
    IdSet checkedAreas[kGroups], checkedZones[kGroups], checkedUsers, checkedCodes;
    IdSet schoolIds, classIds;
    std::vector<int32_t> areaList[kGroups], zoneList[kGroups], userList, codeList;
    SelectorRange initialRange;
    int changedLists = 0;

private:
    static int CacheOf(Load load) { return load == kEduMembers ? kZoneClasses : load; }
    bool LoadOnce(Load load, int id, const CAreaInfo* area);
    void UncheckZoneInGroup(int id, int chipGroup);
    void UncheckAreaInGroup(int id, int chipGroup);
    // Preselected ids whose nodes are not made yet stay selected.
    void KeepPending();

    CCellData* roots[kRoots] = {};  // retained
    std::map<int, CacheEntry> caches[4];
};
