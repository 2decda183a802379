#pragma once

#include "features/notices/current/CCellData.h"

#include <string>
#include <vector>

class CAreaInfo;
class CSchoolInfo;

// One zone of the user (a class or a group); with its members listed (kindFlags 6) its users are loaded
// when it is first opened.
class CZoneCell : public CCellData {
public:
    static CZoneCell* create(CRangeSelection* owner, int zoneId, bool listsUsers);

    bool RecountAndNotifyParent() override;
    void UpdateCountLabel() override;
    void RequestChildren() override;
    bool TryFillChildren() override;
    void CollectUsers(IdSet& users) override;
    void CollectZones(IdSet& zones) override;
    void CollectAreas(IdSet&) override {}
    void CollectUsersAndZones(IdSet& users, IdSet& zones) override;
    void CollectZonesAndAreas(IdSet& zones, IdSet& areas) override;
    void UncheckUser(int userId) override;
    void UncheckZone(int zoneId) override;
    void UncheckArea(int) override {}
    void ApplyPreselection() override;

    // "checked/total" of the users below; empty while there are none.
    std::string CountText() const;

    int checkedCount = -1;
    int totalCount = -1;
};

// One school: its grades come from the class look-up of its zone. The user's own school also lists the
// classes without a grade under an "other" grade.
class CSchoolCell : public CCellData {
public:
    static CSchoolCell* create(CRangeSelection* owner, int zoneId, bool withOtherGrade);

    void RequestChildren() override;
    bool TryFillChildren() override;
    void CollectUsers(IdSet&) override {}
    void CollectZones(IdSet& zones) override;
    void CollectAreas(IdSet&) override {}
    void CollectUsersAndZones(IdSet& users, IdSet& zones) override;
    void CollectZonesAndAreas(IdSet& zones, IdSet& areas) override;
    void UncheckUser(int) override {}
    void UncheckZone(int zoneId) override;
    void UncheckArea(int) override {}
    void ApplyPreselection() override;

    bool withOtherGrade = false;
};

// One grade of a school (-1: the classes without a grade); its classes are built on first use.
class CGradeCell : public CCellData {
public:
    static constexpr int kOtherGrade = -1;
    static CGradeCell* create(CRangeSelection* owner, CCellData* school, int grade);

    void BuildChildren() override;
    bool TryFillChildren() override;
    std::string GetTitle() const override;
    void CollectUsers(IdSet&) override {}
    void CollectAreas(IdSet&) override {}
    void UncheckUser(int) override {}
    void UncheckArea(int) override {}
    void ApplyPreselection() override;
};

// One class.
class CClassCell : public CCellData {
public:
    static CClassCell* create(CRangeSelection* owner, CCellData* grade, int zoneId, const std::string& name);

    std::string GetTitle() const override { return name; }
    void CollectUsers(IdSet&) override {}
    void CollectZones(IdSet& zones) override;
    void CollectAreas(IdSet&) override {}
    void CollectUsersAndZones(IdSet& users, IdSet& zones) override;
    void CollectZonesAndAreas(IdSet& zones, IdSet& areas) override;
    void UncheckUser(int) override {}
    void UncheckZone(int zoneId) override;
    void UncheckArea(int) override {}
    void ApplyPreselection() override;

    std::string name;
};

// A province, city or county of an area manager's page; counties (and cities without counties) load their
// schools when first opened. In teacher mode its schools list their teachers.
class CAreaCell : public CCellData {
public:
    static CAreaCell* create(CRangeSelection* owner, CAreaInfo* area, int depth, bool teacherMode);
    ~CAreaCell() override;

    bool ToggleExpanded() override;
    void BuildChildren() override;
    void RequestChildren() override;
    bool TryFillChildren() override;
    std::string GetTitle() const override;
    void CollectUsers(IdSet&) override {}
    void CollectZones(IdSet& zones) override;
    void CollectAreas(IdSet& areas) override;
    void CollectUsersAndZones(IdSet& users, IdSet& zones) override;
    void CollectZonesAndAreas(IdSet& zones, IdSet& areas) override;
    void UncheckUser(int userId) override;
    void UncheckZone(int zoneId) override;
    void UncheckArea(int areaId) override;
    void ApplyPreselection() override;
    // The empty-area box, when nothing lies below.
    void ShowEmptyNotice();
    bool LoadsSchools() const;
    int AreaId() const;

    CAreaInfo* area = nullptr;  // retained
    int depth = 0;
    bool isRoot = false;

protected:
    CAreaCell() = default;
};

// The top area of an area page.
class CAreaRootCell : public CAreaCell {
public:
    static CAreaRootCell* create(CRangeSelection* owner, CAreaInfo* area, bool teacherMode);
    void UncheckZone(int zoneId) override;
};

// One school of a county, or in teacher mode the block of a school's teachers.
class CAreaSchool : public CCellData {
public:
    static CAreaSchool* create(CRangeSelection* owner, CCellData* areaNode, int zoneId,
                               const std::string& name, bool teacherMode);

    bool ToggleExpanded() override;
    bool RecountAndNotifyParent() override;
    void UpdateCountLabel() override;
    void RequestChildren() override;
    bool TryFillChildren() override;
    std::string GetTitle() const override { return name; }
    void CollectUsers(IdSet&) override {}
    void CollectZones(IdSet& zones) override;
    void CollectAreas(IdSet&) override {}
    void CollectUsersAndZones(IdSet& users, IdSet& zones) override;
    void CollectZonesAndAreas(IdSet& zones, IdSet& areas) override;
    void UncheckUser(int userId) override;
    void UncheckZone(int zoneId) override;
    void UncheckArea(int) override {}
    void ApplyPreselection() override;
    void ShowEmptyNotice();
    std::string CountText() const;

    std::string name;
    int checkedCount = 0;
    int totalCount = 0;
};

// One area of a bureau's region at one level (1 province, 2 city, 3 county); a root stands for the whole
// level. A region's code is 1000000 x level + area id, a root's the bare 1000000 x level. An area at the
// bottom of its level lists the members of its bureau when first opened: fully checked the region's code
// stands for them, partly checked the members checked go as single users.
class CEduCell : public CCellData {
public:
    static constexpr int kLevelBase = 1000000;
    static CEduCell* create(CRangeSelection* owner, CAreaInfo* area, int level, int depthIndex);
    ~CEduCell() override;

    std::string GetTitle() const override;
    void RequestChildren() override;
    bool TryFillChildren() override;
    void CollectUsers(IdSet& users) override;
    void CollectZones(IdSet&) override {}
    void CollectAreas(IdSet& areas) override;
    void CollectEduAreas(IdSet& codes) override;
    void CollectUsersAndZones(IdSet& users, IdSet& zones) override;
    void CollectZonesAndAreas(IdSet& zones, IdSet& areas) override;
    void UncheckZone(int) override {}
    void UncheckArea(int) override {}
    void UncheckEduArea(int code) override;
    void ApplyPreselection() override;
    int Code() const;
    int AreaId() const;
    // The sub-areas below this one down to its level, each a node with its own subtree; an area without
    // them waits for its members.
    void BuildSubtree();

    CAreaInfo* area = nullptr;  // retained
    int level = 0;
    int depthIndex = 0;
    bool isRoot = false;

protected:
    CEduCell() = default;
};

class CEduRootCell : public CEduCell {
public:
    static CEduRootCell* create(CRangeSelection* owner, CAreaInfo* area, int level);
};

// The title item of a bureau's region: one root per level from the bureau's own level down to counties.
class CCellItemEdu : public CCellTitle {
public:
    static CCellItemEdu* create(CRangeSelection* owner, CAreaInfo* area);
    ~CCellItemEdu() override;

    void BuildChildren() override;

    CAreaInfo* area = nullptr;  // retained
};

// The title item of the user's groups: one zone node per listed zone.
class CCellItemZone : public CCellTitle {
public:
    static CCellItemZone* create(CRangeSelection* owner, const std::vector<int>& zoneIds, bool listsUsers);

    void BuildChildren() override;

    std::vector<int> zoneIds;
    bool listsUsers = false;
};

// The title item of the teachers of the user's school: their user rows, asked for as soon as its row is made,
// have the item as parent, so they hide while it is collapsed. Fully checked it stands for the whole school's
// teachers.
class CCellItemSchool : public CCellTitle {
public:
    static CCellItemSchool* create(CRangeSelection* owner, int schoolId);

    void BuildChildren() override;
    void RequestChildren() override;
    bool TryFillChildren() override;
    int ComputeStateFromChildren() const override;
    void CollectZones(IdSet& zones) override;
    void CollectUsersAndZones(IdSet& users, IdSet& zones) override;
    void UncheckZone(int zoneId) override;
    void ApplyPreselection() override;
};

// The title item of a centre school's page: the school and the schools below it, each with its classes
// or, in teacher mode, its teachers; they are made once the school record has loaded.
class CAreaStudentCellSchool : public CCellTitle {
public:
    static constexpr int kSchoolZone = 10;
    static CAreaStudentCellSchool* create(CRangeSelection* owner, CSchoolInfo* school, bool teacherMode);
    ~CAreaStudentCellSchool() override;

    void RequestChildren() override;
    bool TryFillChildren() override;
    std::string GetTitle() const override;

    CSchoolInfo* school = nullptr;  // retained
};
