#pragma once

class vqJson;

// What the class rankings screen ranks, inside which scope and for which period, with the user's own
// units and the units the scope and drill-downs point at; and the menus and requests that follow from it.
// Levels: 0 class, 1 school, 2 district, 3 city, 4 province, 5 the mine view. Scopes: 0 school,
// 1 district, 2 city, 3 province, 4 nationwide. Periods: 0 weekly, 1 monthly, 2 overall.
struct vqClassRankingFilter {
    enum Level { kClass = 0, kSchool = 1, kDistrict = 2, kCity = 3, kProvince = 4, kMine = 5 };
    enum Scope { kInSchool = 0, kInDistrict = 1, kInCity = 2, kInProvince = 3, kNationwide = 4 };
    enum Period { kWeekly = 0, kMonthly = 1, kOverall = 2 };
    // The zones of a unit; city and district may be -1 (unknown), 0 means none.
    struct Zones {
        int province = 0;
        int city = 0;
        int district = 0;
        int school = 0;
    };

    int period = kWeekly;
    int scope = kInSchool;
    int level = kClass;
    int baseLevel = kClass;
    int mineLevel = -1;
    Zones own;
    int ownClass = 0;
    Zones selected;

    void SetRankingScope(int period, int province, int city, int district, int school, int classId,
                         int level);
    // The scope the screen starts in: the level's own (the mine view: nationwide).
    void StartScope();

    // The level buttons (0..4 and 5 for the mine view) that fit inside the scope.
    bool LevelShown(int level) const;
    // Lays the scope menu out: leaving the mine view restores the selected ids; the scopes that may be
    // chosen. Call after every change of level or mine level.
    void UpdateScopes();
    bool ScopeShown(int scope) const { return scope >= 0 && scope <= 4 && m_scopes[scope]; }

    // A menu button, ids 1 to 14 (levels 1-6, periods 7-9, scopes 10-14); false for another id.
    bool ChooseMenu(int id);
    // A tapped row of the shown list: a drill-down or, in the mine view, a step up. False when the tap does
    // nothing. area lookups give the province and city of a district or city id (false when unknown).
    using AreaParents = bool (*)(int areaId, int* province, int* city);
    bool DrillDown(int zoneId, AreaParents parents);
    // True when the list shows classes (a tap opens the class).
    bool ListsClasses() const { return level == kClass || (level == kMine && mineLevel == 0); }
    // The ranked level of the list's rows (the mine view: its mine level).
    int RankedLevel() const { return level == kMine ? mineLevel : level; }

    // The fields of "GetZoneRanking" for the next page; *mineSent tells whether "MyZoneId" named a unit
    // (outside the mine view).
    void RequestFields(int pagesLoaded, vqJson* fields, bool* mineSent) const;

private:
    int ownOf(int level) const;
    bool m_scopes[5] = {true, true, true, true, true};
};
