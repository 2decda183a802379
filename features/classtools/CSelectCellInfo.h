#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

class CAreaInfo;
class CExpandableSwitch;
class CListView;

// Appends the id when the list does not hold it yet.
void AppendUniqueId(std::vector<int>* ids, int id);

// One node of the zone selection tree: an area, school, grade or group heading, zone or user, shown as a
// check row of a list view once it is shown. Checking spreads down the whole subtree and up to the parent
// only; a node without known children asks through its event 3000 (the node, null) to have them loaded.
class CSelectCellInfo : public cocos2d::CCObject, public CVQEvent {
public:
    enum Kind { kArea = 1, kSchool = 2, kGrade = 3, kZone = 4, kUser = 5 };
    static constexpr int kEventExpand = 3000;

    static CSelectCellInfo* create();
    ~CSelectCellInfo() override;

    // A null or empty name leaves the name to the display names when the row is made.
    bool Set(int kind, int id, const char* name, int groupKey, int orderKey);
    void AddChild(CSelectCellInfo* child);
    const std::vector<CSelectCellInfo*>& Children() const { return children; }

    bool IsChecked() const;
    // The node and, unless only, its subtree; then the parent once: unchecked with it, checked when all its
    // children are.
    void SetChecked(bool on, bool only);
    void DropExpander();
    void AddToList(CListView* list);
    // The rows of the shown descendants go first; the row stays with the node.
    void RemoveFromList(CListView* list);
    bool OnRowEvent(int id, void* p1, void* p2, void* userData);

    // The result rules: ids appended, the count, or -1 when the checked set cannot be given that way.
    int CollectZones(std::vector<int>* ids) const;
    int CollectUsers(std::vector<int>* ids) const;
    // The checked areas (an area whose whole subtree is checked, not the areas below it); a checked school
    // of an area that is not checked sets schoolsChecked. The count of areas appended. The walk goes on
    // past such a school, so that no checked area is lost behind it.
    int CollectAreas(std::vector<int>* ids, bool* schoolsChecked) const;
    // The checked schools, each also kept with its name in the user's database; a checked area is taken
    // as an area, so only the loaded schools of a checked county are counted with it. The count appended.
    int CollectSchools(std::vector<int>* ids) const;

    // The area of an area node, held while the node lives.
    void SetArea(CAreaInfo* shown);
    CAreaInfo* GetArea() const { return area; }

    int kind = 0;
    int id = 0;
    std::string name;
    int groupKey = 0;
    int orderKey = 0;
    CSelectCellInfo* parent = nullptr;
    int level = 1;
    bool checked = false;
    CExpandableSwitch* row = nullptr;  // retained
    CListView* list = nullptr;
    bool expandable = false;
    cocos2d::ccColor3B colour{255, 255, 255};

private:
    void MakeRow(CListView* into);
    void SortList();

    std::vector<CSelectCellInfo*> children;  // retained
    CAreaInfo* area = nullptr;               // retained
};
