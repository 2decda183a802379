#pragma once

#include "app/public/vqCallBackParam.h"
#include "ui/scene/CEasyScene.h"

#include <set>
#include <vector>

class CAreaInfo;
class CListView;
class CSchoolInfo;
class CSelectCellInfo;
class vqHttpResponse;

// The screen on which the user picks receivers: the own zones (openable to their members), the grades
// of the school or of the own classes (each with its classes), the school's teachers, its child schools or
// its lower-level schools, or the areas under an area with the counties openable to their schools. Made
// from the process-wide parameters "selectzonetype", "selectzonelist" (the caller's std::vector<int>*,
// required), "disableflags" (int*), "zonerange" (int*), "areainfo" (the root area as a
// vqSessionUserServices::AreaRecord*; without it the first area where the user manages app 11) and
// "selectzonelist1" (a second std::vector<int>*, for the schools next to areas). A successful "ok" writes
// the checked ids into the caller's lists, replacing what they held (member ids with range 1, schools
// alone with range 4); a refused "ok" and back leave them as they were.
class CSelectZone : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/CommonScene/SelectZone.json";
    static constexpr int kUsersRange = 1;
    static constexpr int kSchoolsRange = 4;
    // The app whose managed areas root the area tree when the caller names none.
    static constexpr int kAreaAppId = 11;
    enum Mode {
        kOwnZones = 2,
        kSchoolGrades = 3,
        kNothing = 4,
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
    CAreaInfo* GetRootArea() const { return rootArea; }

    void OnSchoolListReply(int status, vqHttpResponse* response, void* userData);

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
    void AddAreas();
    void AddAreaRows(CAreaInfo* area, CSelectCellInfo* parent, bool shown);
    bool IsOwnClass(int zoneId) const;
    void OnSchoolDataLoaded(int result, int userData);
    bool OnZoneExpand(int id, void* p1, void* p2, void* userData);
    void OnMembersRead(bool ok, const std::vector<int>& ids, void* userData);
    bool OnCountyExpand(int id, void* p1, void* p2, void* userData);
    void AddLoadedChild(CSelectCellInfo* parent, int kind, int id, const char* name, int number);
    void EndLoad(CSelectCellInfo* parent);
    // A node whose children could not be had: closed, and without children no longer openable.
    void CloseEmpty(CSelectCellInfo* node);
    void SortAndReload();
    bool CollectAreaResult();
    void OnTopBack(cocos2d::CCObject* sender, int type);
    void OnSelectAll(cocos2d::CCObject* sender, int type);
    void OnClear(cocos2d::CCObject* sender, int type);
    void OnOkTouched(cocos2d::CCObject* sender, int type);

    int selectMode = 0;
    int disableFlags = 0;
    std::vector<int>* zoneList = nullptr;
    std::vector<int>* zoneList1 = nullptr;
    int* zoneRange = nullptr;
    CSchoolInfo* school = nullptr;
    CAreaInfo* rootArea = nullptr;        // retained
    std::vector<CSelectCellInfo*> nodes;  // retained
    // Nodes whose children are being read; a second opening meanwhile asks nothing again.
    std::set<CSelectCellInfo*> reading;
    CListView* list = nullptr;
    int level = 1;
};
