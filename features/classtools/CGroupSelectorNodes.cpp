// The range selector's node model: building and loading children, selection down and up, matching the
// caller's selection and collecting the chosen ids.
#include "features/classtools/CGroupSelectorOpt.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqSessionDataServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using Node = CGroupSelectorOpt::CCellData;

namespace {

constexpr int kSchoolUnitType = 12;
constexpr int kChildSchoolType = 10;
constexpr int kCountyLevel = 3;

// Takes the id out of the set; true when it was there.
bool Take(std::set<int>& ids, int id) {
    return ids.erase(id) != 0;
}

// Rows of three ids; the last row may hold fewer.
template <class MakeRow>
void AddUserRows(Node* node, const std::vector<int>& ids, MakeRow make) {
    // Seven ids make rows of 3, 3 and 1: at i = 6 the end is min(7, 9) = 7, which keeps the last
    // slice inside the list. An empty list adds no row.
    for (size_t i = 0; i < ids.size(); i += CGroupSelectorOpt::kUsersPerRow) {
        const auto end = ids.begin() + static_cast<std::ptrdiff_t>(
                                           std::min(ids.size(), i + CGroupSelectorOpt::kUsersPerRow));
        node->AddChild(make(std::vector<int>(ids.begin() + static_cast<std::ptrdiff_t>(i), end)));
    }
}

}  // namespace

// ---- CCellData ----

CGroupSelectorOpt::CCellData::CCellData(CGroupSelectorOpt* owner, CCellData* parent, int rowId, int kind)
    : parent(parent), owner(owner), rowId(rowId), kind(kind) {}

CGroupSelectorOpt::CCellData::~CCellData() = default;

bool CGroupSelectorOpt::CCellData::ToggleExpanded() {
    expanded = !expanded;
    InvalidateRowCount();
    return expanded;
}

// Works downwards only: the state is pushed to everything below, but the parent isn't told. A
// caller that wants the level above to follow has to call the parent's UpdateFromChildren.
void CGroupSelectorOpt::CCellData::SetSelected(bool on) {
    selected = on;
    PropagateSelection();
}

void CGroupSelectorOpt::CCellData::ToggleSelected() {
    selected = !selected;
    PropagateSelection();
}

// Overwrites whatever the children had chosen themselves. CUsersCell overrides this, because its
// state lies in its entries and not in child nodes.
void CGroupSelectorOpt::CCellData::PropagateSelection() {
    for (const auto& child : children)
        child->SetSelected(selected);
}

// Counted once per shape: a full scroll asks for every row by index, and each look-up sums its siblings.
int CGroupSelectorOpt::CCellData::GetRowCount() const {
    if (rowCount >= 0)
        return rowCount;
    // A node with row id 0 shows no row of its own, so its children begin at row 0.
    int count = rowId != 0 ? 1 : 0;
    childEnds.clear();
    if (expanded) {
        unsigned int end = 0;
        // childEnds holds running totals: children with 1, 3 and 2 rows give 1, 4 and 6. Each
        // child covers the rows from the end before it up to, but not including, its own end.
        for (const auto& child : children) {
            end += static_cast<unsigned int>(child->GetRowCount());
            childEnds.push_back(end);
        }
        count += static_cast<int>(end);
    }
    rowCount = count;
    return count;
}

// Climbs by holder, which AddChild sets, and not by parent, which is null for nodes such as zones
// and schools although they sit in a section. A stale count higher up would send GetNodeAtRow to
// the wrong child.
void CGroupSelectorOpt::CCellData::InvalidateRowCount() {
    for (CCellData* node = this; node; node = node->holder)
        node->rowCount = -1;
}

// The row is relative to this node: 0 is the node itself if it has a row id, and the rows after it
// belong to the children. A row past the end, or one below a closed node, gives null.
Node* CGroupSelectorOpt::CCellData::GetNodeAtRow(unsigned int row) {
    if (rowId != 0) {
        if (row == 0)
            return this;
        --row;
    }
    if (!expanded)
        return nullptr;
    // Called for its side effect of refreshing childEnds after a change of shape. lastChild may be
    // out of date by then, which the range checks below catch.
    GetRowCount();
    const auto startOf = [this](size_t index) { return index == 0 ? 0u : childEnds[index - 1]; };
    // A scroll asks for the rows in order: the child of the last look-up, or the next one, holds the row.
    size_t index = lastChild;
    if (index < childEnds.size() && row >= childEnds[index])
        ++index;
    // The guess stands only if the row really lies within that child. Otherwise upper_bound finds
    // the first end above the row: with ends 1, 4 and 6, row 4 leads to the third child, which is
    // asked for its row 4 - 4 = 0. Children without rows are passed over, since their end adds
    // nothing to the one before.
    if (index >= childEnds.size() || row < startOf(index) || row >= childEnds[index]) {
        const auto end = std::upper_bound(childEnds.begin(), childEnds.end(), row);
        if (end == childEnds.end())
            return nullptr;
        index = static_cast<size_t>(end - childEnds.begin());
    }
    lastChild = index;
    return children[index]->GetNodeAtRow(row - startOf(index));
}

// The base versions of the collecting methods add nothing themselves and only hand the sets on. A
// node that doesn't override them therefore counts only through its children, even when it is
// selected.
void CGroupSelectorOpt::CCellData::CollectUsers(std::set<int>& users) {
    for (const auto& child : children)
        child->CollectUsers(users);
}

void CGroupSelectorOpt::CCellData::CollectZones(std::set<int>& zones) {
    for (const auto& child : children)
        child->CollectZones(zones);
}

void CGroupSelectorOpt::CCellData::CollectAreas(std::set<int>& areas) {
    for (const auto& child : children)
        child->CollectAreas(areas);
}

void CGroupSelectorOpt::CCellData::CollectUsersAndZones(std::set<int>& users, std::set<int>& zones) {
    for (const auto& child : children)
        child->CollectUsersAndZones(users, zones);
}

void CGroupSelectorOpt::CCellData::CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas) {
    for (const auto& child : children)
        child->CollectZonesAndAreas(zones, areas);
}

// Nodes that match take their id out of the owner's sets. The first node reached with an id gets
// it, and an id whose row isn't loaded yet stays in the set for a later pass.
void CGroupSelectorOpt::CCellData::ApplyInitialSelection() {
    for (const auto& child : children)
        child->ApplyInitialSelection();
}

void CGroupSelectorOpt::CCellData::DeselectUser(int userId) {
    for (const auto& child : children)
        child->DeselectUser(userId);
}

void CGroupSelectorOpt::CCellData::DeselectZone(int zoneId) {
    for (const auto& child : children)
        child->DeselectZone(zoneId);
}

void CGroupSelectorOpt::CCellData::DeselectArea(int areaId) {
    for (const auto& child : children)
        child->DeselectArea(areaId);
}

// A node without children keeps its own state: it has nothing below it that could speak for it, and taking
// it as selected would select an empty grade or county, and through it its school or area, by itself.
bool CGroupSelectorOpt::CCellData::UpdateFromChildren() {
    if (children.empty())
        return false;
    const bool all = std::all_of(children.begin(), children.end(),
                                 [](const std::unique_ptr<CCellData>& child) { return child->IsSelected(); });
    if (all == selected)
        return false;
    // Set directly and not through SetSelected, which would push the state down: when one of three
    // selected classes is unselected, the grade turns off but the other two must stay selected.
    selected = all;
    // Only a change climbs further. The chain ends at the first node whose state stays the same or
    // whose parent is null; from a class it can reach the grade and then the school.
    if (parent)
        parent->UpdateFromChildren();
    return true;
}

void CGroupSelectorOpt::CCellData::SetTitleText(CLCText*) {}

// Takes ownership and sets the link that InvalidateRowCount climbs. A child put into the list
// without this call would leave the cached counts above it stale.
void CGroupSelectorOpt::CCellData::AddChild(std::unique_ptr<CCellData> child) {
    child->holder = this;
    children.push_back(std::move(child));
    InvalidateRowCount();
}

// Destroys the child nodes, so no pointer to them or to anything below them may be used
// afterwards.
void CGroupSelectorOpt::CCellData::ClearChildren() {
    children.clear();
    InvalidateRowCount();
}

// ---- Titles ----

CGroupSelectorOpt::CCellTitle::CCellTitle(CGroupSelectorOpt* owner, int code, const char* titleKey)
    : CCellData(owner, nullptr, code, 0), titleKey(titleKey) {}

void CGroupSelectorOpt::CCellTitle::SetTitleText(CLCText* text) {
    if (text)
        text->SetText(GetRscString(titleKey, ""));
}

CGroupSelectorOpt::CCellItemFriends::CCellItemFriends(CGroupSelectorOpt* owner)
    : CCellTitle(owner, 1, "@cmn_grp_sel_myfriends") {
    std::vector<int> ids;
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (info && info->m_nRelMode != CFriendUserInfo::kRelMode1001)
            ids.push_back(info->m_nUserId);
    }
    // The null parent makes these rows of kind kUsers alone and means that no node above them is
    // updated from their entries.
    AddUserRows(this, ids, [owner](const std::vector<int>& row) {
        return std::make_unique<CUsersCell>(owner, nullptr, row);
    });
}

namespace {

// The first of the user's zones with each id, in ascending order of the ids; ids without a zone are left.
template <class MakeRow>
void AddZoneRows(Node* section, const std::set<int>& zoneIds, MakeRow make) {
    const std::vector<CGroupInfo*> zones = GetSessionDataServices().GetZoneList();
    for (int id : zoneIds) {
        auto found = std::find_if(zones.begin(), zones.end(),
                                  [id](const CGroupInfo* zone) { return zone && zone->m_nZoneId == id; });
        if (found != zones.end())
            section->AddChild(make(*found));
    }
}

}  // namespace

CGroupSelectorOpt::CCellItemZone::CCellItemZone(CGroupSelectorOpt* owner, const std::set<int>& zoneIds)
    : CCellTitle(owner, 2, "@cmn_grp_sel_mygroup") {
    AddZoneRows(this, zoneIds, [owner](CGroupInfo* zone) { return std::make_unique<CZoneCell>(owner, zone); });
}

CGroupSelectorOpt::CCellItemClass::CCellItemClass(CGroupSelectorOpt* owner, const std::set<int>& zoneIds)
    : CCellTitle(owner, 5, "@cmn_grp_sel_myclass") {
    AddZoneRows(this, zoneIds, [owner](CGroupInfo* zone) { return std::make_unique<CZoneCell>(owner, zone); });
}

CGroupSelectorOpt::CCellItemArea::CCellItemArea(CGroupSelectorOpt* owner, CAreaInfo* area)
    : CCellTitle(owner, 3, "@cmn_grp_sel_myarea") {
    if (area)
        AddChild(std::make_unique<CAreaRootCell>(owner, area));
}

// The school's own cell comes first and the loading row second, an order AddChildSchools relies
// on. If EnsureLoaded succeeds at once, it has already added the lower schools and no loading row
// is needed.
CGroupSelectorOpt::CCellItemSchool::CCellItemSchool(CGroupSelectorOpt* owner, CSchoolInfo* school)
    : CCellTitle(owner, 4, "@cmn_grp_sel_mysclool"), school(school) {
    if (!school)
        return;
    school->retain();
    AddChild(std::make_unique<CSchoolCell>(owner, school->m_nZoneId, school));
    if (!EnsureLoaded())
        AddChild(std::make_unique<CLoadingCell>(owner, this));
}

CGroupSelectorOpt::CCellItemSchool::~CCellItemSchool() {
    // The list belongs to the base class and would otherwise be destroyed only after this body.
    // Clearing it here makes the child cells go while the school is still held.
    children.clear();
    if (school)
        school->release();
}

void CGroupSelectorOpt::CCellItemSchool::RequestLoad() {
    if (school)
        school->Download(false);
}

// False means that the school's data isn't ready and the rows stay as they are. Waiting files are
// read in before IsReady is asked, so that fresh data can count in the same call.
bool CGroupSelectorOpt::CCellItemSchool::EnsureLoaded() {
    if (!school)
        return false;
    if (school->FilesWaiting()) {
        school->ClearFilesWaiting();
        school->LoadFromCache();
    }
    if (!school->IsReady())
        return false;
    AddChildSchools();
    return true;
}

// Replaces the loading row, when it stands second, by a row for each school of the school's level below.
void CGroupSelectorOpt::CCellItemSchool::AddChildSchools() {
    if (children.size() == 2 && dynamic_cast<CLoadingCell*>(children[1].get())) {
        // ClearChildren can't be used here because the school's own cell at index 0 has to stay,
        // so the cached counts are dropped by hand.
        children.pop_back();
        InvalidateRowCount();
    }
    // More than one child at this point means that an earlier call has added the lower schools;
    // going on would list them twice.
    if (children.size() > 1)
        return;
    for (CSchoolZone* lower : school->LowerLevelSchools()) {
        if (lower && lower->m_nType == kChildSchoolType && lower->m_nId != 0)
            AddChild(std::make_unique<CSchoolCell>(owner, lower->m_nId, nullptr));
    }
}

// ---- Loading rows ----

CGroupSelectorOpt::CLoadingCell::CLoadingCell(CGroupSelectorOpt* owner, CCellData* target)
    : CCellData(owner, nullptr, kRowId, 0), target(target) {}

// ---- Users ----

CGroupSelectorOpt::CUsersCell::CUsersCell(CGroupSelectorOpt* owner, CCellData* zone, const std::vector<int>& ids)
    : CCellData(owner, zone, 1, zone ? kUsers | kZones : kUsers) {
    // Ids beyond one row's size would be dropped, so callers have to split their list first, as
    // AddUserRows does. The other methods treat an entry with user id 0 as empty.
    for (size_t i = 0; i < ids.size() && i < kUsersPerRow; ++i)
        entries[i].userId = ids[i];
}

void CGroupSelectorOpt::CUsersCell::PropagateSelection() {
    for (Entry& entry : entries) {
        if (entry.userId != 0)
            entry.selected = selected;
    }
}

void CGroupSelectorOpt::CUsersCell::CollectUsers(std::set<int>& users) {
    for (const Entry& entry : entries) {
        if (entry.userId != 0 && entry.selected)
            users.insert(entry.userId);
    }
}

// Entries are marked one by one, since a row can mix chosen and unchosen users. The row's own
// selected flag stays as it is.
void CGroupSelectorOpt::CUsersCell::ApplyInitialSelection() {
    std::set<int>& initial = owner->initialUsers;
    if (initial.empty())
        return;
    for (Entry& entry : entries) {
        if (entry.userId != 0 && Take(initial, entry.userId))
            entry.selected = true;
    }
}

void CGroupSelectorOpt::CUsersCell::DeselectUser(int userId) {
    for (Entry& entry : entries) {
        if (entry.userId == userId)
            entry.selected = false;
    }
}

int CGroupSelectorOpt::CUsersCell::SelectedCount() const {
    return static_cast<int>(std::count_if(std::begin(entries), std::end(entries),
                                          [](const Entry& entry) { return entry.userId != 0 && entry.selected; }));
}

// Returns false for an empty place or an index outside the row. The zone isn't told of the change:
// its count and state follow only when its UpdateFromChildren is called.
bool CGroupSelectorOpt::CUsersCell::ToggleEntry(int index) {
    if (index < 0 || index >= kUsersPerRow || entries[index].userId == 0)
        return false;
    entries[index].selected = !entries[index].selected;
    return true;
}

// ---- Zones ----

CGroupSelectorOpt::CZoneCell::CZoneCell(CGroupSelectorOpt* owner, CGroupInfo* group)
    : CCellData(owner, nullptr, group->m_nZoneId, owner->withUsers ? kUsers | kZones : kZones), group(group) {
    group->retain();
    if (!owner->withUsers)
        return;
    // Cached members give their rows at once; otherwise a loading row holds the place until
    // EnsureLoaded succeeds and replaces it.
    if (group->LoadMembersFromCache())
        BuildMemberRows();
    else
        AddChild(std::make_unique<CLoadingCell>(owner, this));
}

CGroupSelectorOpt::CZoneCell::~CZoneCell() {
    children.clear();
    group->release();
}

// Null members, the signed-in user, ids of 0 and repeats are left out. memberCount is thus the
// number of different other users, and this is what "all selected" is measured against.
void CGroupSelectorOpt::CZoneCell::BuildMemberRows() {
    ClearChildren();
    std::vector<int> ids;
    for (CGroupUserInfo* member : group->Members()) {
        if (member && member->m_nUserId != 0 && member->m_nUserId != owner->SignedInUserId() &&
            std::find(ids.begin(), ids.end(), member->m_nUserId) == ids.end())
            ids.push_back(member->m_nUserId);
    }
    AddUserRows(this, ids, [this](const std::vector<int>& row) {
        return std::make_unique<CUsersCell>(owner, this, row);
    });
    memberCount = static_cast<int>(ids.size());
    selectedCount = 0;
}

// A selected zone stands for all its members, so their ids aren't listed one by one. A caller that
// collects only users gets none from it; CollectZones reports the zone instead.
void CGroupSelectorOpt::CZoneCell::CollectUsers(std::set<int>& users) {
    if (!selected)
        CCellData::CollectUsers(users);
}

void CGroupSelectorOpt::CZoneCell::CollectZones(std::set<int>& zones) {
    if (selected)
        zones.insert(rowId);
}

void CGroupSelectorOpt::CZoneCell::CollectUsersAndZones(std::set<int>& users, std::set<int>& zones) {
    if (selected)
        zones.insert(rowId);
    else
        CCellData::CollectUsersAndZones(users, zones);
}

void CGroupSelectorOpt::CZoneCell::CollectZonesAndAreas(std::set<int>& zones, std::set<int>&) {
    CollectZones(zones);
}

// The zone's own id goes first: if it was chosen, SetSelected marks every member row and the
// members aren't looked up in initialUsers.
void CGroupSelectorOpt::CZoneCell::ApplyInitialSelection() {
    if (Take(owner->initialZones, rowId))
        SetSelected(true);
    else
        CCellData::ApplyInitialSelection();
}

void CGroupSelectorOpt::CZoneCell::DeselectUser(int userId) {
    if (!selected)
        CCellData::DeselectUser(userId);
}

void CGroupSelectorOpt::CZoneCell::DeselectZone(int zoneId) {
    if (selected && zoneId == rowId)
        SetSelected(false);
}

// The members decide: all of them selected select the zone, one fewer unselects it; the members keep their
// own states and nobody above hears of it.
bool CGroupSelectorOpt::CZoneCell::UpdateFromChildren() {
    int count = 0;
    for (const auto& child : children) {
        if (auto* users = dynamic_cast<CUsersCell*>(child.get()))
            count += users->SelectedCount();
    }
    if (count == selectedCount)
        return false;
    selectedCount = count;
    // With 7 members, a count rising from 6 to 7 selects the zone and one falling from 7 to 6
    // unselects it. A step from 2 to 3 leaves the state alone, but the method still returns true
    // because the text from CountText has changed.
    if (memberCount > 0) {
        if (selected && count < memberCount)
            selected = false;
        else if (!selected && count == memberCount)
            selected = true;
    }
    return true;
}

void CGroupSelectorOpt::CZoneCell::RequestLoad() {
    group->ReadMembers(nullptr, nullptr, 0, 0, false, false);
}

bool CGroupSelectorOpt::CZoneCell::EnsureLoaded() {
    if (!group->LoadMembersFromCache())
        return false;
    BuildMemberRows();
    return true;
}

// Selecting a zone as a whole doesn't update selectedCount, so a selected zone shows memberCount
// on both sides. With 7 members that is "7/7", while three single choices give "3/7". Without
// member rows the text is empty.
std::string CGroupSelectorOpt::CZoneCell::CountText() const {
    if (memberCount <= 0)
        return std::string();
    return std::to_string(selected ? memberCount : std::max(0, selectedCount)) + "/" + std::to_string(memberCount);
}

// ---- Schools, grades and classes ----

CGroupSelectorOpt::CSchoolCell::CSchoolCell(CGroupSelectorOpt* owner, int zoneId, CSchoolInfo* school)
    : CCellData(owner, nullptr, zoneId, kZones), school(school) {
    if (school)
        school->retain();
    owner->schoolZoneIds.insert(zoneId);
    // The cell starts with a loading row even if its data is already there; the grades come only
    // with EnsureLoaded.
    AddChild(std::make_unique<CLoadingCell>(owner, this));
}

CGroupSelectorOpt::CSchoolCell::~CSchoolCell() {
    children.clear();
    if (school)
        school->release();
}

// The school's id covers everything below it, so single classes are reported only while the school
// itself isn't selected.
void CGroupSelectorOpt::CSchoolCell::CollectZones(std::set<int>& zones) {
    if (selected)
        zones.insert(rowId);
    else
        CCellData::CollectZones(zones);
}

void CGroupSelectorOpt::CSchoolCell::CollectUsersAndZones(std::set<int>& users, std::set<int>& zones) {
    if (selected)
        zones.insert(rowId);
    else
        CCellData::CollectUsersAndZones(users, zones);
}

void CGroupSelectorOpt::CSchoolCell::CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas) {
    if (selected)
        zones.insert(rowId);
    else
        CCellData::CollectZonesAndAreas(zones, areas);
}

void CGroupSelectorOpt::CSchoolCell::ApplyInitialSelection() {
    if (Take(owner->initialZones, rowId))
        SetSelected(true);
    else
        CCellData::ApplyInitialSelection();
}

// A selected school reacts only to its own id, and then everything below it is unselected too. The
// id of one of its classes leaves it unchanged, because the school is reported as a whole.
void CGroupSelectorOpt::CSchoolCell::DeselectZone(int zoneId) {
    if (!selected)
        CCellData::DeselectZone(zoneId);
    else if (zoneId == rowId)
        SetSelected(false);
}

// With school data its download is asked for (once per run); without, the class list of the zone.
void CGroupSelectorOpt::CSchoolCell::RequestLoad() {
    if (school)
        school->Download(false);
    else
        owner->RequestClassList(rowId);
}

// The grades come from the school data if the cell has it, otherwise from the class list the owner
// keeps for this zone. False leaves the present rows, and so the loading row, in place.
bool CGroupSelectorOpt::CSchoolCell::EnsureLoaded() {
    std::vector<int> grades;
    bool other = false;
    if (school) {
        if (school->FilesWaiting()) {
            school->ClearFilesWaiting();
            school->LoadFromCache();
        }
        if (!school->IsReady())
            return false;
        grades = school->ClassGrades();
        other = std::any_of(school->StructureUnits().begin(), school->StructureUnits().end(),
                            [](const CSchoolZone* unit) { return unit && unit->m_nType == kSchoolUnitType; });
    } else {
        const std::vector<CSelectorGradeItem>* classes = owner->FindClassList(rowId);
        // A null list means not loaded yet. An empty list counts as loaded and leaves the school
        // without grade rows.
        if (!classes)
            return false;
        for (const CSelectorGradeItem& item : *classes) {
            // Grades keep the order in which they first appear: items of grades 3, 1, 3 and 0 give
            // the rows 3 and 1, followed by the row for the others.
            if (item.grade >= 1 && std::find(grades.begin(), grades.end(), item.grade) == grades.end())
                grades.push_back(item.grade);
            other = other || item.grade < 1;
        }
    }
    // This also destroys the loading cell whose target is this node, so code that came here
    // through that cell must not touch it afterwards.
    ClearChildren();
    for (int grade : grades)
        AddChild(std::make_unique<CGradeCell>(owner, this, grade));
    if (other)
        AddChild(std::make_unique<CGradeCell>(owner, this, CGradeCell::kOther));
    return true;
}

CGroupSelectorOpt::CGradeCell::CGradeCell(CGroupSelectorOpt* owner, CSchoolCell* school, int grade)
    : CCellData(owner, school, grade, kZones) {
    // The row id is a grade and not a zone id, so the choice of a grade can be collected only
    // through its class rows, which therefore have to exist.
    loadBeforeSelect = true;
    BuildClassRows();
}

// The parent must be a CSchoolCell, since it decides which of the two sources is read. Structure
// units are given an empty name, which makes CClassCell take its title from the zone id.
void CGroupSelectorOpt::CGradeCell::BuildClassRows() {
    auto* school = dynamic_cast<CSchoolCell*>(parent);
    if (!school)
        return;
    ClearChildren();
    const int grade = rowId;
    if (CSchoolInfo* data = school->school) {
        if (grade == kOther) {
            for (CSchoolZone* unit : data->StructureUnits()) {
                if (unit && unit->m_nType == kSchoolUnitType)
                    AddChild(std::make_unique<CClassCell>(owner, this, unit->m_nId, std::string()));
            }
        } else {
            for (CClassInfo* klass : data->Classes()) {
                if (klass && klass->m_nGrade == grade)
                    AddChild(std::make_unique<CClassCell>(owner, this, klass->m_nZoneId, klass->m_strName));
            }
        }
        return;
    }
    if (const std::vector<CSelectorGradeItem>* classes = owner->FindClassList(school->RowId())) {
        for (const CSelectorGradeItem& item : *classes) {
            // Grades of 0 and below go to the row for the others, the same split as in
            // CSchoolCell::EnsureLoaded. If the two tests differed, classes could be left without
            // a row.
            if (grade == kOther ? item.grade <= 0 : item.grade == grade)
                AddChild(std::make_unique<CClassCell>(owner, this, item.zoneId, item.name));
        }
    }
}

// The classes mark themselves without telling the grade, so it has to check afterwards. If all of
// them were chosen, the grade becomes selected and in turn lets its school check its grades.
void CGroupSelectorOpt::CGradeCell::ApplyInitialSelection() {
    CCellData::ApplyInitialSelection();
    UpdateFromChildren();
}

void CGroupSelectorOpt::CGradeCell::SetTitleText(CLCText* text) {
    if (!text)
        return;
    if (rowId == kOther)
        text->SetText(GetRscString("@labeltxt_common_other", ""));
    else
        text->SetText(GetNameServices().GetGradeName(rowId).c_str());
}

bool CGroupSelectorOpt::CGradeCell::EnsureLoaded() {
    if (!dynamic_cast<CSchoolCell*>(parent))
        return false;
    BuildClassRows();
    return true;
}

void CGroupSelectorOpt::CZoneLeaf::CollectZones(std::set<int>& zones) {
    if (selected)
        zones.insert(rowId);
}

// Setting the flag directly is enough here, as a leaf has no children to pass the state to.
void CGroupSelectorOpt::CZoneLeaf::ApplyInitialSelection() {
    if (Take(owner->initialZones, rowId))
        selected = true;
}

void CGroupSelectorOpt::CZoneLeaf::DeselectZone(int zoneId) {
    if (selected && zoneId == rowId)
        selected = false;
}

CGroupSelectorOpt::CClassCell::CClassCell(CGroupSelectorOpt* owner, CCellData* grade, int zoneId,
                                          const std::string& name)
    : CZoneLeaf(owner, grade, zoneId, kZones), name(name) {}

void CGroupSelectorOpt::CClassCell::SetTitleText(CLCText* text) {
    if (!text)
        return;
    if (!name.empty())
        text->SetText(name.c_str());
    else
        text->SetNickName(rowId, true, "%s");
}

// ---- Areas ----

CGroupSelectorOpt::CAreaCell::CAreaCell(CGroupSelectorOpt* owner, CCellData* parent, CAreaInfo* area, int depth)
    : CCellData(owner, parent, 3, kZones | kAreas), area(area), depth(depth) {
    area->retain();
    // The constructor calls itself for each child area, so the area tree is built in one go. It
    // stops at areas that list schools, which get a loading row because their schools have to be
    // requested.
    if (ListsSchools()) {
        AddChild(std::make_unique<CLoadingCell>(owner, this));
        return;
    }
    for (CAreaInfo* child : area->Children()) {
        if (child)
            AddChild(std::make_unique<CAreaCell>(owner, this, child, depth + 1));
    }
}

CGroupSelectorOpt::CAreaCell::~CAreaCell() {
    children.clear();
    area->release();
}

// Area cells share the row id 3, which only marks them as having a row. Matching, collecting and
// deselecting must use this id instead.
int CGroupSelectorOpt::CAreaCell::AreaId() const {
    return area->m_nId;
}

// An area of level 3 or more lists schools in any case, and one of level 1 or 2 only if it has no
// child areas. An area of level 0 without children gets no rows below it.
bool CGroupSelectorOpt::CAreaCell::ListsSchools() const {
    return area->m_nLevel >= kCountyLevel || (area->m_nLevel > 0 && area->Children().empty());
}

void CGroupSelectorOpt::CAreaCell::CollectUsers(std::set<int>& users) {
    if (!selected)
        CCellData::CollectUsers(users);
}

// A selected area adds no zones here, not even those of its loaded schools; it is reported by its
// area id in CollectAreas and CollectZonesAndAreas.
void CGroupSelectorOpt::CAreaCell::CollectZones(std::set<int>& zones) {
    if (!selected)
        CCellData::CollectZones(zones);
}

void CGroupSelectorOpt::CAreaCell::CollectAreas(std::set<int>& areas) {
    if (selected)
        areas.insert(AreaId());
    else
        CCellData::CollectAreas(areas);
}

void CGroupSelectorOpt::CAreaCell::CollectUsersAndZones(std::set<int>& users, std::set<int>& zones) {
    if (!selected)
        CCellData::CollectUsersAndZones(users, zones);
}

void CGroupSelectorOpt::CAreaCell::CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas) {
    if (selected)
        areas.insert(AreaId());
    else
        CCellData::CollectZonesAndAreas(zones, areas);
}

void CGroupSelectorOpt::CAreaCell::ApplyInitialSelection() {
    if (Take(owner->initialAreas, AreaId()))
        SetSelected(true);
    else
        CCellData::ApplyInitialSelection();
}

void CGroupSelectorOpt::CAreaCell::DeselectZone(int zoneId) {
    if (!selected)
        CCellData::DeselectZone(zoneId);
}

// A selected area answers only to its own id; a smaller area inside it can't be taken out singly
// by this call.
void CGroupSelectorOpt::CAreaCell::DeselectArea(int areaId) {
    if (!selected)
        CCellData::DeselectArea(areaId);
    else if (areaId == AreaId())
        SetSelected(false);
}

void CGroupSelectorOpt::CAreaCell::SetTitleText(CLCText* text) {
    if (text)
        text->SetText(area->m_strName.c_str());
}

void CGroupSelectorOpt::CAreaCell::RequestLoad() {
    if (ListsSchools())
        owner->RequestSchoolList(area);
}

bool CGroupSelectorOpt::CAreaCell::EnsureLoaded() {
    const std::vector<CSelectorZoneItem>* schools = owner->FindSchoolList(AreaId());
    if (!schools)
        return false;
    // An empty school list also counts as loaded: the loading row goes and nothing takes its
    // place.
    ClearChildren();
    for (const CSelectorZoneItem& item : *schools)
        AddChild(std::make_unique<CAreaSchool>(owner, this, item.zoneId, item.name, depth + 1));
    return true;
}

// Each level adds 1 to the depth, so starting at -1 puts the areas directly below the root at
// depth 0. The null parent ends upward updates here.
CGroupSelectorOpt::CAreaRootCell::CAreaRootCell(CGroupSelectorOpt* owner, CAreaInfo* area)
    : CAreaCell(owner, nullptr, area, -1) {}

CGroupSelectorOpt::CAreaSchool::CAreaSchool(CGroupSelectorOpt* owner, CCellData* area, int zoneId,
                                            const std::string& name, int depth)
    : CZoneLeaf(owner, area, zoneId, kZones | kAreas), name(name), depth(depth) {
    // CSchoolCell records its id in the same way, so the owner's set covers schools from the area
    // tree as well as from the school section.
    owner->schoolZoneIds.insert(zoneId);
}
