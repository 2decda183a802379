/*
 * Builds the checkbox tree in which the receivers of a notice are picked: zones, schools with
 * grades and classes, areas, bureau regions and their users. A node that loads on demand starts
 * with a loading row; RequestChildren asks the shared CRangeSelection for the data and
 * TryFillChildren swaps in real rows once the selection's cache (or the school record) has them,
 * returning false until then. Marks travel up through RecountAndNotifyParent. The Collect methods
 * turn marks into ids, a fully checked node mostly standing for all below it, and the Uncheck
 * methods take such an id off again. ApplyPreselection consumes the preset ids held by the
 * selection.
 */
#include "features/notices/current/RangeSelectorNodes.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <set>

namespace {

// Gives up the creator's reference, so a node from a create method lives on only if somebody
// retains it before the autorelease pool is drained.
template <typename Node>
Node* Made(Node* node) {
    node->autorelease();
    return node;
}

// A full node shows its total whatever checkedCount says, because the count may still be 0 just
// after the rows were filled in. A checkedCount of -1, meaning not counted yet, is shown as 0: -1
// of 30 unchecked gives "0/30".
std::string CountOf(int checkedCount, int totalCount, int state) {
    if (totalCount <= 0)
        return std::string();
    const int shown = state == CCellData::kAll ? totalCount : std::max(0, checkedCount);
    return std::to_string(shown) + "/" + std::to_string(totalCount);
}

// The state from the checked share of the users below.
int StateOfCount(int count, int total) {
    // The test for 0 comes first, so 0 of 0 is kNone. 3 of 3 gives kAll and 2 of 3 kPartial.
    return count == 0 ? CCellData::kNone : count == total ? CCellData::kAll : CCellData::kPartial;
}

// Takes the id out of the preset set; true when it was there.
bool TakePreset(IdSet& preset, int id) {
    // Erasing makes each preset id work once: a node built later with the same id, or a second
    // pass over the tree, is not checked by it again, so a mark the user has taken off does not
    // come back.
    return preset.erase(id) != 0;
}

std::vector<int> IdsOf(const std::vector<CSelectorItem>& items) {
    std::vector<int> ids;
    for (const CSelectorItem& item : items)
        ids.push_back(item.id);
    return ids;
}

}  // namespace

CZoneCell* CZoneCell::create(CRangeSelection* owner, int zoneId, bool listsUsers) {
    auto* node = new CZoneCell();
    node->Init(owner, zoneId, listsUsers ? kUsers | kZones : kZones);
    if (listsUsers)
        node->AddChild(CLoadingCell::create(owner, node));
    else if (owner)
        owner->classIds.insert(zoneId);
    return Made(node);
}

// Returns whether the count moved. Until members are listed totalCount is not positive, and the
// state is left alone, so a zone checked while still closed keeps its mark. The parent is told in
// either case.
bool CZoneCell::RecountAndNotifyParent() {
    const int count = CountCheckedUsers(this);
    const bool changed = totalCount > 0 && count != checkedCount;
    if (changed) {
        checkedCount = count;
        state = StateOfCount(count, totalCount);
        checked = state != kNone;
    }
    if (parent)
        parent->RecountAndNotifyParent();
    return changed;
}

void CZoneCell::UpdateCountLabel() {
    if (state == kNone)
        checkedCount = 0;
}

std::string CZoneCell::CountText() const {
    return CountOf(checkedCount, totalCount, state);
}

void CZoneCell::RequestChildren() {
    if (selector)
        selector->LoadZoneMembers(id);
}

bool CZoneCell::TryFillChildren() {
    const std::vector<CSelectorItem>* members =
        selector ? selector->FindCached(CRangeSelection::kZoneMembers, id) : nullptr;
    // The second source is asked only when the first look-up misses. The list is then looked up
    // again, since the call itself gives only a yes or no.
    if (!members && selector && selector->TakeCachedZoneMembers(id))
        members = selector->FindCached(CRangeSelection::kZoneMembers, id);
    if (!members)
        return false;
    totalCount = BuildUserRows(this, IdsOf(*members), false);
    checkedCount = 0;
    // A zone can be checked before its members arrive; the mark then has to be carried onto the
    // new rows before the recount below, which would otherwise find nobody checked.
    if (state == kAll)
        ApplyCheckState();
    RecountAndNotifyParent();
    return true;
}

// A full zone lists its single users here, whereas CollectUsersAndZones sends only the zone id for
// it. Use the one or the other for a request, or the same people are named twice.
void CZoneCell::CollectUsers(IdSet& users) {
    if (state != kNone)
        CCellData::CollectUsers(users);
}

// A partly checked zone adds nothing, as its id would reach members who were not picked.
void CZoneCell::CollectZones(IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
}

void CZoneCell::CollectUsersAndZones(IdSet& users, IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
    else
        CCellData::CollectUsersAndZones(users, zones);
}

void CZoneCell::CollectZonesAndAreas(IdSet& zones, IdSet&) {
    if (state == kAll)
        zones.insert(id);
}

void CZoneCell::UncheckUser(int userId) {
    if (state != kNone)
        CCellData::UncheckUser(userId);
}

void CZoneCell::UncheckZone(int zoneId) {
    if (state == kAll && zoneId == id)
        Uncheck();
}

void CZoneCell::ApplyPreselection() {
    // Slot 0 holds the teacher presets and slot 2 those of plain zones; schools and classes
    // outside teacher mode take theirs from slot 1. If the zone itself is not preset, its rows are
    // tried.
    if (selector && TakePreset(selector->presetZones[teacherMode ? 0 : 2], id))
        CheckFully();
    else
        CCellData::ApplyPreselection();
}

CSchoolCell* CSchoolCell::create(CRangeSelection* owner, int zoneId, bool withOtherGrade) {
    auto* node = new CSchoolCell();
    node->Init(owner, zoneId, kZones);
    node->withOtherGrade = withOtherGrade;
    node->AddChild(CLoadingCell::create(owner, node));
    if (owner)
        owner->schoolIds.insert(zoneId);
    return Made(node);
}

void CSchoolCell::RequestChildren() {
    if (selector)
        selector->LoadZoneClasses(id);
}

// Derives the grades from the class list, where an entry's first is its grade, in order of first
// appearance. Classes with grades 3, 1, 3, 0 give grades 3 and 1, then the "other" grade last if
// withOtherGrade is set; without it the class of grade 0 is not listed.
bool CSchoolCell::TryFillChildren() {
    const std::vector<CSelectorItem>* classes =
        selector ? selector->FindCached(CRangeSelection::kZoneClasses, id) : nullptr;
    if (!classes)
        return false;
    // The old rows go only after the look-up has succeeded, so the loading row stays while there
    // is no list.
    RemoveChildren();
    std::vector<int> grades;
    bool ungraded = false;
    for (const CSelectorItem& entry : *classes) {
        if (entry.first <= 0)
            ungraded = true;
        else if (std::find(grades.begin(), grades.end(), entry.first) == grades.end())
            grades.push_back(entry.first);
    }
    if (ungraded && withOtherGrade)
        grades.push_back(CGradeCell::kOtherGrade);
    for (int grade : grades) {
        CGradeCell* made = CGradeCell::create(selector, this, grade);
        AddChild(made);
        // The grade reads the same cached class list through its parent's id, so it fills itself
        // at once.
        made->BuildChildren();
    }
    return true;
}

void CSchoolCell::CollectZones(IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
    else
        CCellData::CollectZones(zones);
}

void CSchoolCell::CollectUsersAndZones(IdSet& users, IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
    else
        CCellData::CollectUsersAndZones(users, zones);
}

void CSchoolCell::CollectZonesAndAreas(IdSet& zones, IdSet& areas) {
    if (state == kAll)
        zones.insert(id);
    else
        CCellData::CollectZonesAndAreas(zones, areas);
}

// A full school was collected under its own id alone, so the id of a class below it is ignored
// here; classes are reached only when the school is partly checked.
void CSchoolCell::UncheckZone(int zoneId) {
    if (state == kAll && zoneId == id)
        Uncheck();
    else if (state == kPartial)
        CCellData::UncheckZone(zoneId);
}

void CSchoolCell::ApplyPreselection() {
    if (selector && TakePreset(selector->presetZones[teacherMode ? 0 : 1], id))
        CheckFully();
    else
        CCellData::ApplyPreselection();
}

// The node's id is the grade number, not a zone id. The parent is set here already because
// TryFillChildren needs the school's id for its look-up.
CGradeCell* CGradeCell::create(CRangeSelection* owner, CCellData* school, int grade) {
    auto* node = new CGradeCell();
    node->Init(owner, grade, kZones);
    // Stays set until TryFillChildren has found the school's class list.
    node->pendingLoad = true;
    node->parent = school;
    return Made(node);
}

void CGradeCell::BuildChildren() {
    AddChild(CLoadingCell::create(selector, this));
    TryFillChildren();
}

bool CGradeCell::TryFillChildren() {
    const std::vector<CSelectorItem>* classes =
        parent && selector ? selector->FindCached(CRangeSelection::kZoneClasses, parent->id) : nullptr;
    if (!classes)
        return false;
    RemoveChildren();
    std::set<int> seen;
    for (const CSelectorItem& entry : *classes) {
        // The "other" grade takes entries whose grade is 0 or negative, the same test by which the
        // school decided to make it.
        const bool inGrade = id == kOtherGrade ? entry.first <= 0 : entry.first == id;
        // Drops entries without an id and repeated classes; the first entry of an id supplies the
        // name.
        if (inGrade && entry.id != 0 && seen.insert(entry.id).second)
            AddChild(CClassCell::create(selector, this, entry.id, entry.name));
    }
    pendingLoad = false;
    return true;
}

std::string CGradeCell::GetTitle() const {
    if (id == kOtherGrade)
        return GetRscString("@labeltxt_common_other", "");
    return std::to_string(id);
}

void CGradeCell::ApplyPreselection() {
    CCellData::ApplyPreselection();
    // A class taken from the presets sets only its own state and tells nobody, so the grade
    // recounts once after all its classes have been tried.
    RecountAndNotifyParent();
}

CClassCell* CClassCell::create(CRangeSelection* owner, CCellData* grade, int zoneId,
                               const std::string& name) {
    auto* node = new CClassCell();
    node->Init(owner, zoneId, kZones);
    node->parent = grade;
    node->name = name;
    if (owner)
        owner->classIds.insert(zoneId);
    return Made(node);
}

void CClassCell::CollectZones(IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
}

void CClassCell::CollectUsersAndZones(IdSet&, IdSet& zones) {
    CollectZones(zones);
}

void CClassCell::CollectZonesAndAreas(IdSet& zones, IdSet&) {
    CollectZones(zones);
}

void CClassCell::UncheckZone(int zoneId) {
    if (state == kAll && zoneId == id)
        Uncheck();
}

// Sets the mark directly instead of through CheckFully, leaving the recount to the grade's
// ApplyPreselection. Calling this on its own would leave the grade and school above with an old
// state.
void CClassCell::ApplyPreselection() {
    if (selector && TakePreset(selector->presetZones[1], id)) {
        state = kAll;
        checked = true;
    }
}

// The id given to Init is the same for every area node and identifies nothing; use AreaId()
// wherever the real area is meant. The retain is paired with the release in the destructor.
CAreaCell* CAreaCell::create(CRangeSelection* owner, CAreaInfo* area, int depth, bool teacherMode) {
    auto* node = new CAreaCell();
    node->Init(owner, 3, kZones | kAreas);
    node->area = area;
    if (area)
        area->retain();
    node->depth = depth;
    node->teacherMode = teacherMode;
    return Made(node);
}

CAreaCell::~CAreaCell() {
    if (area)
        area->release();
}

int CAreaCell::AreaId() const {
    return area ? area->m_nId : 0;
}

// True for areas that list schools instead of sub-areas: level 3 and deeper, and a level 2 area
// without sub-areas. A level 1 area without sub-areas gets no rows at all.
bool CAreaCell::LoadsSchools() const {
    return area && (area->m_nLevel >= 3 || (area->m_nLevel == 2 && area->Children().empty()));
}

bool CAreaCell::ToggleExpanded() {
    expanded = !expanded;
    if (expanded)
        ShowEmptyNotice();
    return expanded;
}

// Builds the whole area tree down to the areas that load schools at once; only the schools
// themselves wait for a request.
void CAreaCell::BuildChildren() {
    if (!area)
        return;
    if (LoadsSchools()) {
        AddChild(CLoadingCell::create(selector, this));
        return;
    }
    for (CAreaInfo* sub : area->Children()) {
        // Only deeper levels: a sub-area list that points back up ends here.
        if (!sub || sub->m_nLevel <= area->m_nLevel)
            continue;
        CAreaCell* made = CAreaCell::create(selector, sub, depth + 1, teacherMode);
        AddChild(made);
        made->BuildChildren();
        // Runs after the sub-area's own subtree exists, so that a preset on it can mark everything
        // below and presets further down find their nodes.
        made->ApplyPreselection();
    }
}

void CAreaCell::RequestChildren() {
    if (selector && area)
        selector->LoadAreaSchools(*area);
}

bool CAreaCell::TryFillChildren() {
    const std::vector<CSelectorItem>* schools =
        selector ? selector->FindCached(CRangeSelection::kAreaSchools, AreaId()) : nullptr;
    if (!schools)
        return false;
    RemoveChildren();
    std::set<int> seen;
    for (const CSelectorItem& school : *schools) {
        if (school.id != 0 && seen.insert(school.id).second)
            AddChild(CAreaSchool::create(selector, this, school.id, school.name, teacherMode));
    }
    ShowEmptyNotice();
    return true;
}

// A loading row counts as a child, so the box does not appear while the schools are still awaited,
// only once a list has come back empty or nothing was there to load.
void CAreaCell::ShowEmptyNotice() {
    if (children.empty() && selector)
        selector->ShowEmptyNotice("@range_select_no_school", GetTitle());
}

std::string CAreaCell::GetTitle() const {
    return area ? area->m_strName : std::string();
}

// A full area is reported by CollectAreas instead; adding its schools here as well would name them
// twice.
void CAreaCell::CollectZones(IdSet& zones) {
    if (state != kAll)
        CCellData::CollectZones(zones);
}

void CAreaCell::CollectAreas(IdSet& areas) {
    if (state == kAll)
        areas.insert(AreaId());
    else
        CCellData::CollectAreas(areas);
}

// Neither set can carry an area, so in teacher mode a full one is put into the selection's
// checkedAreas[0] as a side effect. A caller has to read that set along with the two it passed in.
void CAreaCell::CollectUsersAndZones(IdSet& users, IdSet& zones) {
    if (state == kAll && teacherMode && selector)
        selector->checkedAreas[0].insert(AreaId());
    else if (state == kPartial)
        CCellData::CollectUsersAndZones(users, zones);
}

void CAreaCell::CollectZonesAndAreas(IdSet& zones, IdSet& areas) {
    if (state == kAll)
        areas.insert(AreaId());
    else
        CCellData::CollectZonesAndAreas(zones, areas);
}

void CAreaCell::UncheckUser(int userId) {
    if (state != kNone)
        CCellData::UncheckUser(userId);
}

void CAreaCell::UncheckZone(int zoneId) {
    if (state != kAll)
        CCellData::UncheckZone(zoneId);
}

// With a full area above it, a deeper area was never collected by its own id, so only this area's
// id takes the mark off.
void CAreaCell::UncheckArea(int areaId) {
    if (state == kPartial)
        CCellData::UncheckArea(areaId);
    else if (state == kAll && areaId == AreaId())
        Uncheck();
}

void CAreaCell::ApplyPreselection() {
    if (selector && TakePreset(selector->presetAreas[teacherMode ? 0 : 1], AreaId()))
        CheckFully();
    else
        CCellData::ApplyPreselection();
}

CAreaRootCell* CAreaRootCell::create(CRangeSelection* owner, CAreaInfo* area, bool teacherMode) {
    auto* node = new CAreaRootCell();
    node->Init(owner, 3, kZones | kAreas);
    node->area = area;
    if (area)
        area->retain();
    // BuildChildren gives sub-areas depth + 1, so starting at -1 puts the first level below the
    // root at depth 0.
    node->depth = -1;
    node->teacherMode = teacherMode;
    node->isRoot = true;
    return Made(node);
}

// Unlike CAreaCell, passes the id down even when the root is fully checked.
void CAreaRootCell::UncheckZone(int zoneId) {
    CCellData::UncheckZone(zoneId);
}

// Outside teacher mode the school is a leaf without a loading row and never asks for anything. The
// area node may be null, as for the schools of CAreaStudentCellSchool.
CAreaSchool* CAreaSchool::create(CRangeSelection* owner, CCellData* areaNode, int zoneId,
                                 const std::string& name, bool teacherMode) {
    auto* node = new CAreaSchool();
    node->Init(owner, zoneId, teacherMode ? kUsers | kZones | kAreas : kZones | kAreas);
    node->parent = areaNode;
    node->name = name;
    node->teacherMode = teacherMode;
    if (teacherMode)
        node->AddChild(CLoadingCell::create(owner, node));
    if (owner)
        owner->schoolIds.insert(zoneId);
    return Made(node);
}

bool CAreaSchool::ToggleExpanded() {
    expanded = !expanded;
    if (expanded && teacherMode)
        ShowEmptyNotice();
    return expanded;
}

// Returns whether there were users to count, not whether the count changed as in CZoneCell. With
// no teachers listed the state is kept, so a mark set before loading, or on a leaf school,
// survives.
bool CAreaSchool::RecountAndNotifyParent() {
    const bool counted = totalCount > 0;
    if (counted) {
        checkedCount = CountCheckedUsers(this);
        state = StateOfCount(checkedCount, totalCount);
        checked = state != kNone;
    }
    if (parent)
        parent->RecountAndNotifyParent();
    return counted;
}

void CAreaSchool::UpdateCountLabel() {
    if (state == kNone)
        checkedCount = 0;
}

std::string CAreaSchool::CountText() const {
    return CountOf(checkedCount, totalCount, state);
}

void CAreaSchool::RequestChildren() {
    if (selector)
        selector->LoadSchoolTeachers(id);
}

bool CAreaSchool::TryFillChildren() {
    const std::vector<CSelectorItem>* teachers =
        selector ? selector->FindCached(CRangeSelection::kSchoolTeachers, id) : nullptr;
    if (!teachers)
        return false;
    totalCount = BuildUserRows(this, IdsOf(*teachers), parent != nullptr);
    checkedCount = 0;
    // Carries a mark made before loading onto the new teacher rows. There is no recount here;
    // CountText still shows the full total because CountOf goes by the state.
    if (state == kAll)
        ApplyCheckState();
    ShowEmptyNotice();
    return true;
}

void CAreaSchool::ShowEmptyNotice() {
    // The loading row keeps children non-empty, so the box shows only once a loaded list turned
    // out to have no teachers.
    if (children.empty() && selector)
        selector->ShowEmptyNotice("@range_select_no_teacher", name);
}

void CAreaSchool::CollectZones(IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
}

// Full, the school's id stands for it; otherwise the teachers checked one by one are gathered from
// the rows.
void CAreaSchool::CollectUsersAndZones(IdSet& users, IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
    else
        CCellData::CollectUsersAndZones(users, zones);
}

void CAreaSchool::CollectZonesAndAreas(IdSet& zones, IdSet&) {
    CollectZones(zones);
}

void CAreaSchool::UncheckUser(int userId) {
    if (teacherMode && state != kNone)
        CCellData::UncheckUser(userId);
}

void CAreaSchool::UncheckZone(int zoneId) {
    if (state == kAll && zoneId == id)
        Uncheck();
}

void CAreaSchool::ApplyPreselection() {
    if (selector && TakePreset(selector->presetZones[teacherMode ? 0 : 1], id))
        CheckFully();
}

CEduCell* CEduCell::create(CRangeSelection* owner, CAreaInfo* area, int level, int depthIndex) {
    auto* node = new CEduCell();
    node->Init(owner, 6, kEduAreas);
    node->area = area;
    if (area)
        area->retain();
    node->level = level;
    node->depthIndex = depthIndex;
    return Made(node);
}

CEduCell::~CEduCell() {
    if (area)
        area->release();
}

int CEduCell::AreaId() const {
    return area ? area->m_nId : 0;
}

// The level is that of the tree the node belongs to, not the area's own. City 57 is 2000057 in the
// city tree and 3000057 in the county tree, while the county root is 3000000. Area ids have to
// stay below kLevelBase, or a code would run into the next level: 1000005 at level 1 equals area 5
// at level 2.
int CEduCell::Code() const {
    return level * kLevelBase + (isRoot ? 0 : AreaId());
}

std::string CEduCell::GetTitle() const {
    if (!isRoot)
        return area ? area->m_strName : std::string();
    static const char* const kLevels[] = {"@research_select_province", "@research_select_city",
                                          "@research_select_county"};
    return level >= 1 && level <= 3 ? GetRscString(kLevels[level - 1], "") : std::string();
}

void CEduCell::BuildSubtree() {
    if (!area)
        return;
    // Areas already at the tree's level are not opened further. The conditional yields a vector of
    // its own, which lives until the loop ends.
    for (CAreaInfo* sub : area->m_nLevel < level ? area->Children() : std::vector<CAreaInfo*>()) {
        // Levels must rise strictly at each step, which ends the recursion even if a list points
        // back up; directly administered areas are left out.
        if (!sub || sub->m_nLevel <= area->m_nLevel || sub->m_bDirectlyAdministered)
            continue;
        CEduCell* made = CEduCell::create(selector, sub, level, depthIndex + 1);
        AddChild(made);
        made->BuildSubtree();
    }
    // Reached with no rows when the area is at the tree's level, or when all its sub-areas were
    // skipped. Such a node lists bureau members in place of areas.
    if (children.empty())
        AddChild(CLoadingCell::create(selector, this));
}

void CEduCell::RequestChildren() {
    if (selector)
        selector->LoadEduMembers(AreaId());
}

bool CEduCell::TryFillChildren() {
    const std::vector<CSelectorItem>* members =
        selector ? selector->FindCached(CRangeSelection::kEduMembers, AreaId()) : nullptr;
    if (!members)
        return false;
    BuildUserRows(this, IdsOf(*members), false);
    if (state == kAll)
        ApplyCheckState();
    return true;
}

// A full region adds no users because its code from CollectEduAreas already covers them; only a
// partly checked one names people singly.
void CEduCell::CollectUsers(IdSet& users) {
    if (state == kPartial)
        CCellData::CollectUsers(users);
}

void CEduCell::CollectUsersAndZones(IdSet& users, IdSet& zones) {
    if (state == kPartial)
        CCellData::CollectUsersAndZones(users, zones);
}

void CEduCell::CollectAreas(IdSet& areas) {
    // A full root goes in as its bare level number, 1 to 3, not as an area id.
    if (state == kAll)
        areas.insert(isRoot ? level : AreaId());
    else
        CCellData::CollectAreas(areas);
}

void CEduCell::CollectEduAreas(IdSet& codes) {
    if (state == kAll)
        codes.insert(Code());
    else
        CCellData::CollectEduAreas(codes);
}

void CEduCell::CollectZonesAndAreas(IdSet& zones, IdSet& areas) {
    if (state == kAll)
        areas.insert(AreaId());
    else
        CCellData::CollectZonesAndAreas(zones, areas);
}

// A full node was collected under its own code only, so codes further down are ignored while it is
// full.
void CEduCell::UncheckEduArea(int code) {
    if (state != kAll)
        CCellData::UncheckEduArea(code);
    else if (code == Code())
        Uncheck();
}

void CEduCell::ApplyPreselection() {
    if (selector && TakePreset(selector->presetCodes, Code()))
        CheckFully();
    else
        CCellData::ApplyPreselection();
}

// The root and the node below it both stand on the same area and each retain it. They differ in
// code: the root's is the bare level base, the other's has the area id added.
CEduRootCell* CEduRootCell::create(CRangeSelection* owner, CAreaInfo* area, int level) {
    auto* node = new CEduRootCell();
    node->Init(owner, 6, kEduAreas);
    node->area = area;
    if (area)
        area->retain();
    node->level = level;
    node->depthIndex = -2;
    node->isRoot = true;
    // The bureau's own area, then its sub-areas down to the root's level.
    CEduCell* own = CEduCell::create(owner, area, level, 0);
    node->AddChild(own);
    own->BuildSubtree();
    return Made(node);
}

CCellItemEdu* CCellItemEdu::create(CRangeSelection* owner, CAreaInfo* area) {
    auto* node = new CCellItemEdu();
    node->Init(owner, 6, 0);
    node->area = area;
    if (area)
        area->retain();
    return Made(node);
}

CCellItemEdu::~CCellItemEdu() {
    if (area)
        area->release();
}

void CCellItemEdu::BuildChildren() {
    RemoveChildren();
    if (!area)
        return;
    // Levels other than 2 and 3 count as province. A city bureau (level 2) gets roots for 2 and 3,
    // a county only 3, a province all three.
    const int own = area->m_nLevel == 3 ? 3 : area->m_nLevel == 2 ? 2 : 1;
    for (int level = own; level <= 3; ++level)
        AddChild(CEduRootCell::create(selector, area, level), false);
}

CCellItemZone* CCellItemZone::create(CRangeSelection* owner, const std::vector<int>& zoneIds,
                                     bool listsUsers) {
    auto* node = new CCellItemZone();
    node->Init(owner, 2, 0);
    std::vector<int> sorted(zoneIds);
    std::sort(sorted.begin(), sorted.end());
    // unique removes only neighbouring repeats, hence the sort before it: 7, 3, 7 becomes 3, 7.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    node->zoneIds = sorted;
    node->listsUsers = listsUsers;
    return Made(node);
}

// Zones whose members are kept already list them at once; the others load them when first opened.
void CCellItemZone::BuildChildren() {
    RemoveChildren();
    for (int zoneId : zoneIds) {
        CZoneCell* zone = CZoneCell::create(selector, zoneId, listsUsers);
        AddChild(zone, false);
        if (listsUsers)
            zone->TryFillChildren();
    }
}

CCellItemSchool* CCellItemSchool::create(CRangeSelection* owner, int schoolId) {
    auto* node = new CCellItemSchool();
    node->Init(owner, schoolId, kUsers | kZones);
    node->teacherMode = true;
    return Made(node);
}

void CCellItemSchool::BuildChildren() {
    RemoveChildren();
    // Asks for the teachers right away and adds the loading row only if they cannot be listed yet.
    // The order matters: TryFillChildren runs only after LoadSchoolTeachers has returned true.
    if (!selector || !selector->LoadSchoolTeachers(id) || !TryFillChildren())
        AddChild(CLoadingCell::create(selector, this));
}

void CCellItemSchool::RequestChildren() {
    if (selector)
        selector->LoadSchoolTeachers(id);
}

bool CCellItemSchool::TryFillChildren() {
    const std::vector<CSelectorItem>* teachers =
        selector ? selector->FindCached(CRangeSelection::kSchoolTeachers, id) : nullptr;
    if (!teachers)
        return false;
    BuildUserRows(this, IdsOf(*teachers), false);
    if (state == kAll)
        ApplyCheckState();
    return true;
}

// Over the teachers: all checked (also none listed) 1, some 2, none 0.
int CCellItemSchool::ComputeStateFromChildren() const {
    int total = 0;
    for (const CCellData* child : children) {
        // Rows that are not user rows, such as the loading row, do not count towards the total.
        if (auto* row = dynamic_cast<const CUsersCell*>(child))
            total += row->UserCount();
    }
    const int count = CountCheckedUsers(this);
    // Here equality is tested first, so 0 of 0 is kAll, the reverse of StateOfCount; the two
    // cannot be swapped.
    return count == total ? kAll : count == 0 ? kNone : kPartial;
}

void CCellItemSchool::CollectZones(IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
    else
        CCellData::CollectZones(zones);
}

void CCellItemSchool::CollectUsersAndZones(IdSet& users, IdSet& zones) {
    if (state == kAll)
        zones.insert(id);
    else
        CCellData::CollectUsersAndZones(users, zones);
}

// The school's chip takes the item's mark off.
void CCellItemSchool::UncheckZone(int zoneId) {
    if (state == kAll && zoneId == id)
        Uncheck();
    else
        CCellData::UncheckZone(zoneId);
}

void CCellItemSchool::ApplyPreselection() {
    if (selector && TakePreset(selector->presetZones[0], id))
        CheckFully();
    else
        CCellData::ApplyPreselection();
}

CAreaStudentCellSchool* CAreaStudentCellSchool::create(CRangeSelection* owner, CSchoolInfo* school,
                                                       bool teacherMode) {
    auto* node = new CAreaStudentCellSchool();
    node->Init(owner, 4, 0);
    node->teacherMode = teacherMode;
    node->school = school;
    if (school)
        school->retain();
    node->AddChild(CLoadingCell::create(owner, node));
    return Made(node);
}

CAreaStudentCellSchool::~CAreaStudentCellSchool() {
    if (school)
        school->release();
}

void CAreaStudentCellSchool::RequestChildren() {
    if (school)
        school->Download(false);
}

// A record that could not load still lists the school itself.
bool CAreaStudentCellSchool::TryFillChildren() {
    // Without a school there is nothing to wait for, so this counts as done; false is kept for a
    // download still running, after which the call has to be repeated.
    if (!school)
        return true;
    if (school->IsDownloading())
        return false;
    if (!school->IsReady())
        school->LoadFromCache();
    // The school itself always comes first, then lower-level and child schools. Own zone 501 with
    // lists 502, 501 and 502, 503 gives 501, 502, 503. If the record is still not ready after the
    // cache was tried, both lists are taken as empty.
    std::vector<int> ids = {school->m_nZoneId};
    for (const std::vector<CSchoolZone*>* zones : {&school->LowerLevelSchools(), &school->ChildSchools()}) {
        for (CSchoolZone* zone : school->IsReady() ? *zones : std::vector<CSchoolZone*>()) {
            if (zone->m_nType == kSchoolZone && zone->m_nId > 0 &&
                std::find(ids.begin(), ids.end(), zone->m_nId) == ids.end())
                ids.push_back(zone->m_nId);
        }
    }
    RemoveChildren();
    for (int zoneId : ids) {
        // Only the own school is given its name here and, outside teacher mode, the "other" grade
        // for classes without one.
        const bool own = zoneId == school->m_nZoneId;
        CCellData* child = teacherMode
                               ? static_cast<CCellData*>(CAreaSchool::create(
                                     selector, nullptr, zoneId, own ? school->m_strZoneName : "", true))
                               : CSchoolCell::create(selector, zoneId, own);
        AddChild(child, false);
    }
    return true;
}

std::string CAreaStudentCellSchool::GetTitle() const {
    return school ? school->m_strZoneName : std::string();
}
