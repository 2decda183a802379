#pragma once

#include "app/common/vqCallBackParam.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CListView;
class CSchoolInfo;
class CSelectCellInfo;

// The screen on which the user picks receivers: the own zones (openable to their members), the grades
// of the school or of the own classes (each with its classes), the school's teachers, its child schools or
// its lower-level schools. Made from the process-wide parameters "selectzonetype", "selectzonelist" (the
// caller's std::vector<int>*, required), "disableflags" (int*) and "zonerange" (int*); "ok" writes the
// checked ids into the caller's list (member ids with range 1), back leaves it as it was. The area tree
// (type 14) is not offered here.
class CSelectZone : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/CommonScene/SelectZone.json";
    static constexpr int kUsersRange = 1;
    enum Mode {
        kOwnZones = 2,
        kSchoolGrades = 3,
        kChildSchools = 5,
        kGradesWithClasses = 10,
        kMyGrades = 11,
        kMyGradesWithClasses = 12,
        kTeachers = 13,
        kAreas = 14,
        kGradesWithClassesAgain = 15,
        kLowerSchools = 16,
    };

    static CSelectZone* create();
    ~CSelectZone() override;
    bool init() override;
    void onEnter() override;

    void OnOk();
    void SelectAll(bool on);
    const std::vector<CSelectCellInfo*>& TopNodes() const { return nodes; }
    CListView* GetList() const { return list; }

private:
    CSelectZone() = default;
    static bool NeedsSchool(int mode);
    void BuildRows();
    void BuildModeRows();
    void ShowRows();
    bool OnNoDataClosed(int id, void* p1, void* p2, void* userData);
    CSelectCellInfo* AddTop(int kind, int id, const char* name, int groupKey, int orderKey);
    void AddMyZones();
    void AddGrades(const std::vector<int>& grades);
    void AddGradesWithClasses(const std::vector<int>& grades, bool ownOnly);
    void AddTeachers();
    void AddSchools(bool lower);
    bool IsOwnClass(int zoneId) const;
    void OnSchoolDataLoaded(int result, int userData);
    bool OnZoneExpand(int id, void* p1, void* p2, void* userData);
    void OnMembersRead(bool ok, const std::vector<int>& ids, void* userData);
    void SortAndReload();
    void OnTopBack(cocos2d::CCObject* sender, int type);
    void OnSelectAll(cocos2d::CCObject* sender, int type);
    void OnClear(cocos2d::CCObject* sender, int type);
    void OnOkTouched(cocos2d::CCObject* sender, int type);

    int selectMode = 0;
    int disableFlags = 0;
    std::vector<int>* zoneList = nullptr;
    int* zoneRange = nullptr;
    CSchoolInfo* school = nullptr;
    std::vector<CSelectCellInfo*> nodes;  // retained
    CListView* list = nullptr;
};
