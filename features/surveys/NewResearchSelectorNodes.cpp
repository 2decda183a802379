// The audience selector's tree: check marks down and up, the caller's range matched, the chosen ids
// collected, and children loaded from the school record and the server's school and class lists.
#include "features/surveys/NewResearchSelectorOpt.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using Node = NewResearchSelectorOpt::CCellData;
using Opt = NewResearchSelectorOpt;

namespace {

constexpr int kOtherUnitForm = 12;
constexpr int kChildSchoolForm = 10;
constexpr int kCountyLevel = 3;
constexpr int kHighestGrade = 12;
constexpr size_t kMaxNameBytes = 256;

// Removes the id as it matches, so a preselected id checks one node at most, and what stays in the
// set are the ids no node has matched so far.
bool Take(std::set<int>& ids, int id) {
    return ids.erase(id) != 0;
}

// The id travels in the pointer value itself, so a request needs no allocation for it. The result
// must be turned back with IdOf and not dereferenced.
void* IdData(int id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

int IdOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// A server's name kept within bounds, cut where a UTF-8 character starts.
std::string BoundedName(const char* text) {
    std::string name = text ? text : "";
    if (name.size() > kMaxNameBytes) {
        size_t cut = kMaxNameBytes;
        // Bytes of the form 10xxxxxx continue a character. If a three-byte character occupies
        // bytes 255 to 257, byte 256 is such a byte, so the cut moves back to 255 and the whole
        // character goes. If byte 256 starts a character, the cut stays at 256.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

}  // namespace

// ---- Flags ----

bool Opt::CCellSelExp::ToggleExpanded() {
    expanded = !expanded;
    return expanded;
}

// Sets this node and, through PropagateCheck, the whole subtree below it. Ancestors are not
// touched, so a caller that changes one node has to bring them up to date with UpdateFromChildren.
void Opt::CCellSelExp::SetChecked(bool on) {
    checked = on;
    PropagateCheck();
}

void Opt::CCellSelExp::ToggleChecked() {
    SetChecked(!checked);
}

// ---- CCellData ----

Node::CCellData(NewResearchSelectorOpt* owner, CCellData* parent, int key, int kindMask)
    : parent(parent), owner(owner), key(key), kindMask(kindMask) {}

Node::~CCellData() = default;

void Node::PropagateCheck() {
    for (const auto& child : children)
        child->SetChecked(checked);
}

bool Node::ToggleExpanded() {
    ForgetRowCounts();
    return CCellSelExp::ToggleExpanded();
}

// Clears the cached counts from this node up to its topmost ancestor, as each of those sums
// includes this subtree. Counts further down stay valid because they do not depend on what is
// above. Call it for any change to expanded or children, otherwise RowAt works with old numbers.
void Node::ForgetRowCounts() {
    for (CCellData* node = this; node; node = node->parent)
        node->rowCount = -1;
}

// Counts the rows this subtree shows and caches the sum; -1 means not counted yet. A node with key
// 0 has no row of its own, only those of its children. An expanded node with two collapsed
// children counts 3, and the same node collapsed counts 1.
int Node::CountRows() const {
    if (rowCount >= 0)
        return rowCount;
    int count = key != 0 ? 1 : 0;
    if (expanded) {
        for (const auto& child : children)
            count += child->CountRows();
    }
    rowCount = count;
    return count;
}

// The index is relative to this subtree, with 0 being the node's own row if it has one. Whole
// children are skipped by their counts: for index 4 under a node whose first child shows 3 rows, 1
// goes to the node itself and 3 to the first child, which leaves 0, the second child's own row. An
// index past the end gives null.
Node* Node::RowAt(unsigned int index) {
    if (key != 0) {
        if (index == 0)
            return this;
        --index;
    }
    if (!expanded)
        return nullptr;
    for (const auto& child : children) {
        const auto rows = static_cast<unsigned int>(child->CountRows());
        if (index < rows)
            return child->RowAt(index);
        index -= rows;
    }
    return nullptr;
}

void Node::PassOn(Collected& into) {
    for (const auto& child : children)
        child->Collect(into);
}

// By default a node adds nothing of its own and asks its children. The overrides that stand for an
// id add it when checked and stop there, so an id and those below it are not collected together.
void Node::Collect(Collected& into) {
    PassOn(into);
}

void Node::CollectUsers(std::set<int>& users) {
    // The sets left null in Collected mark kinds the caller does not want; the nodes test for that
    // before they insert. The other collecting methods below work the same way.
    Collected into;
    into.users = &users;
    Collect(into);
}

void Node::CollectZones(std::set<int>& zones) {
    Collected into;
    into.zones = &zones;
    Collect(into);
}

void Node::CollectAreas(std::set<int>& areas) {
    Collected into;
    into.areas = &areas;
    Collect(into);
}

void Node::CollectCodes(std::set<int>& codes) {
    Collected into;
    into.codes = &codes;
    Collect(into);
}

void Node::CollectUsersAndZones(std::set<int>& users, std::set<int>& zones) {
    Collected into;
    into.users = &users;
    into.zones = &zones;
    Collect(into);
}

void Node::CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas) {
    Collected into;
    into.zones = &zones;
    into.areas = &areas;
    Collect(into);
}

void Node::ApplyPreselection() {
    for (const auto& child : children)
        child->ApplyPreselection();
}

void Node::UncheckUser(int userId) {
    for (const auto& child : children)
        child->UncheckUser(userId);
}

void Node::UncheckZone(int zoneId) {
    for (const auto& child : children)
        child->UncheckZone(zoneId);
}

void Node::UncheckArea(int areaId) {
    for (const auto& child : children)
        child->UncheckArea(areaId);
}

void Node::UncheckCode(int code) {
    for (const auto& child : children)
        child->UncheckCode(code);
}

// After a tap a child without children counts as fully checked; in the recounts of the caller's range and
// of loading it keeps its flag, so that nothing the caller did not choose becomes checked by itself.
bool Node::UpdateFromChildren(Recount mode) {
    bool all = true;
    if (children.empty()) {
        // Without children there is nothing to count. KeepEmpty leaves the flag as it is; after a
        // tap `all` is still true, so the node becomes checked.
        if (mode == Recount::KeepEmpty)
            return false;
    } else {
        all = std::all_of(children.begin(), children.end(), [mode](const std::unique_ptr<CCellData>& child) {
            return mode == Recount::AfterTap ? child->CountsAsChecked() : child->IsChecked();
        });
    }
    if (all == checked)
        return false;
    // Written directly and not through SetChecked, which would push the value down: unchecking one
    // class of a checked grade would then uncheck its siblings too. The recount climbs while flags
    // change and stops at the first ancestor whose flag already fits.
    checked = all;
    if (parent)
        parent->UpdateFromChildren(mode);
    return true;
}

void Node::SetNameText(CLCText*) {}

// Takes ownership of the child but leaves its parent pointer as the child's constructor set it.
void Node::AddChild(std::unique_ptr<CCellData> child) {
    ForgetRowCounts();
    children.push_back(std::move(child));
}

// Destroys the child nodes, so node pointers into this subtree, such as those RowAt has returned,
// must not be used afterwards.
void Node::ClearChildren() {
    ForgetRowCounts();
    children.clear();
}

void Node::RemoveLastChild() {
    ForgetRowCounts();
    if (!children.empty())
        children.pop_back();
}

// ---- Category roots ----

Opt::CCellTitle::CCellTitle(NewResearchSelectorOpt* owner, int key, const char* titleKey)
    : CCellData(owner, nullptr, key, 0), titleKey(titleKey) {}

void Opt::CCellTitle::SetNameText(CLCText* text) {
    if (text)
        text->SetText(GetRscString(titleKey, ""));
}

Opt::CCellItemArea::CCellItemArea(NewResearchSelectorOpt* owner, CAreaInfo* area)
    : CCellTitle(owner, 3, "@cmn_grp_sel_myarea") {
    if (area)
        AddChild(std::make_unique<CAreaRootCell>(owner, this, area));
}

// The first child is the user's own school; the lower-level schools follow it, or a loading row
// while the record is not ready. LoadChildren relies on this order when it looks at the second
// child.
Opt::CCellItemSchool::CCellItemSchool(NewResearchSelectorOpt* owner, CSchoolInfo* school)
    : CCellTitle(owner, 4, "@cmn_grp_sel_mysclool"), school(school) {
    if (!school)
        return;
    school->retain();
    if (!school->IsReady())
        school->LoadFromCache();
    AddChild(std::make_unique<CSchoolCell>(owner, this, school->m_nZoneId, school));
    if (school->IsReady())
        LoadChildren();
    else
        AddChild(std::make_unique<CLoadingCell>(owner, this));
}

Opt::CCellItemSchool::~CCellItemSchool() {
    // Destroys the child cells while the record is still held here, instead of after the
    // destructor body, when the members go.
    children.clear();
    if (school)
        school->release();
}

// A record missing its data is asked for again, also when an earlier download of the run failed.
void Opt::CCellItemSchool::StartLoading() {
    if (school && !school->IsReady() && !school->IsDownloading())
        school->Download(true);
}

// False means that a download is still awaited and the call has to be repeated. True means
// finished, which includes having no school or a download that ended without data.
bool Opt::CCellItemSchool::LoadChildren() {
    if (!school)
        return true;
    // New files are read before IsReady is asked, as they may be what makes the record ready.
    // Clearing the flag keeps the school cell below, which shares this record, from reading the
    // same files again.
    if (school->FilesWaiting()) {
        school->ClearFilesWaiting();
        school->LoadFromCache();
    }
    if (!school->IsReady() && school->IsDownloading())
        return false;
    // The loading row goes even if the record did not become ready, so a failed download leaves
    // the user's school alone in the list.
    if (children.size() == 2 && dynamic_cast<CLoadingCell*>(children[1].get()))
        RemoveLastChild();
    // More than one child at this point means the lower schools are already there, and a repeated
    // call must not add them twice.
    if (!school->IsReady() || children.size() > 1)
        return true;
    // These schools get no record of their own, so their grades come from the server's class list
    // instead.
    for (CSchoolZone* lower : school->LowerLevelSchools()) {
        if (lower && lower->m_nType == kChildSchoolForm && lower->m_nId > 0)
            AddChild(std::make_unique<CSchoolCell>(owner, this, lower->m_nId, nullptr));
    }
    return true;
}

namespace {

template <class Root>
void AddZoneRows(NewResearchSelectorOpt* owner, Root* root, const std::set<int>& zoneIds) {
    for (int id : zoneIds)
        root->AddChild(std::make_unique<NewResearchSelectorOpt::CZoneCell>(owner, id));
}

}  // namespace

Opt::CCellItemClass::CCellItemClass(NewResearchSelectorOpt* owner, const std::set<int>& zoneIds)
    : CCellTitle(owner, 5, "@cmn_grp_sel_myclass") {
    AddZoneRows(owner, this, zoneIds);
    // Class rows and group rows both collect into the zone ids; entering these ids in knownClasses
    // is what tells the owner which of them are classes.
    owner->knownClasses.insert(zoneIds.begin(), zoneIds.end());
}

Opt::CCellItemZone::CCellItemZone(NewResearchSelectorOpt* owner, const std::set<int>& zoneIds)
    : CCellTitle(owner, 2, "@cmn_grp_sel_mygroup") {
    AddZoneRows(owner, this, zoneIds);
}

// The bureau levels of the user's area: a county only its own, a city two, anything higher all three.
Opt::CCellItemEdu::CCellItemEdu(NewResearchSelectorOpt* owner, CAreaInfo* area)
    : CCellTitle(owner, 6, "@cmn_grp_sel_myedu") {
    if (!area)
        return;
    const int first = area->m_nLevel == 3 ? 3 : area->m_nLevel == 2 ? 2 : 1;
    for (int level = first; level <= 3; ++level)
        AddChild(std::make_unique<CEduRootCell>(owner, this, area, level));
}

Opt::CLoadingCell::CLoadingCell(NewResearchSelectorOpt* owner, CCellData* target)
    : CCellData(owner, target, kKey, 0), target(target) {}

// ---- Zones, schools, grades and classes ----

void Opt::CZoneLike::Collect(Collected& into) {
    // A checked zone stands for everything below it: a checked school with 30 checked classes
    // gives one id, the school's. Nothing below is collected even when the caller did not ask for
    // zones.
    if (!checked)
        PassOn(into);
    else if (into.zones)
        into.zones->insert(key);
}

// A match checks the whole subtree and ends the search there, so ids of zones further down stay in
// preZones.
void Opt::CZoneLike::ApplyPreselection() {
    if (Take(owner->preZones, key))
        SetChecked(true);
    else
        CCellData::ApplyPreselection();
}

// Below a checked zone no single id has been collected, so the search does not go further down:
// the zone's own id clears the whole subtree, and other ids change nothing.
void Opt::CZoneLike::UncheckZone(int zoneId) {
    if (!checked)
        CCellData::UncheckZone(zoneId);
    else if (zoneId == key)
        SetChecked(false);
}

Opt::CZoneCell::CZoneCell(NewResearchSelectorOpt* owner, int zoneId) : CZoneLike(owner, nullptr, zoneId, kZones) {}

void Opt::CZoneCell::SetNameText(CLCText* text) {
    if (text)
        text->SetNickName(key, true, "%s");
}

// Works from one of two sources: the school record when one is given, otherwise the class list the
// owner fetches by zone id. StartLoading, LoadChildren and the grade cells all choose by whether
// `school` is null. The loading row stays until LoadChildren replaces it.
Opt::CSchoolCell::CSchoolCell(NewResearchSelectorOpt* owner, CCellData* parent, int zoneId, CSchoolInfo* school)
    : CZoneLike(owner, parent, zoneId, kZones), school(school) {
    if (school)
        school->retain();
    owner->knownSchools.insert(zoneId);
    AddChild(std::make_unique<CLoadingCell>(owner, this));
}

Opt::CSchoolCell::~CSchoolCell() {
    children.clear();
    if (school)
        school->release();
}

void Opt::CSchoolCell::SetNameText(CLCText* text) {
    if (text)
        text->SetNickName(key, true, "%s");
}

void Opt::CSchoolCell::StartLoading() {
    // Can be called again without sending a second request, because the owner remembers which
    // schools it has asked for.
    if (!school)
        owner->RequestClassList(key);
    else if (!school->IsReady() && !school->IsDownloading())
        school->Download(true);
}

// The record's caches are read again only when a download has left new files (its root read them first);
// a record that is neither ready nor on its way shows no grades instead of a spinner that never ends.
bool Opt::CSchoolCell::LoadChildren() {
    // Gathered first and turned into rows at the end, so the early returns leave the loading row
    // in place.
    std::vector<int> grades;
    if (school) {
        if (school->FilesWaiting()) {
            school->ClearFilesWaiting();
            school->LoadFromCache();
        }
        if (!school->IsReady() && school->IsDownloading())
            return false;
        if (school->IsReady()) {
            grades = school->ClassGrades();
            // Units of the school's structure that are no class are listed as "other".
            const auto& units = school->StructureUnits();
            if (std::any_of(units.begin(), units.end(),
                            [](const CSchoolZone* unit) { return unit && unit->m_nType == kOtherUnitForm; }) &&
                std::find(grades.begin(), grades.end(), CGradeCell::kOther) == grades.end())
                grades.push_back(CGradeCell::kOther);
        }
    } else {
        const std::vector<CSelectorGradeItem>* classes = owner->FindClassList(key);
        if (!classes)
            return false;
        for (const CSelectorGradeItem& item : *classes) {
            // Keeps one entry per grade in the order of first appearance: classes of grades 3, 1
            // and 3 give the rows 3 and 1.
            if (item.grade >= 1 && std::find(grades.begin(), grades.end(), item.grade) == grades.end())
                grades.push_back(item.grade);
        }
    }
    ClearChildren();
    for (int grade : grades)
        AddChild(std::make_unique<CGradeCell>(owner, this, grade));
    return true;
}

// The key is a grade number and not an id, so a checked grade is collected as the ids of its
// classes. They are built at once, since the school already has the data from which it took the
// grade.
Opt::CGradeCell::CGradeCell(NewResearchSelectorOpt* owner, CSchoolCell* school, int grade)
    : CCellData(owner, school, grade, kZones) {
    loadFirst = true;
    BuildClasses();
}

void Opt::CGradeCell::BuildClasses() {
    auto* school = dynamic_cast<CSchoolCell*>(parent);
    if (!school)
        return;
    ClearChildren();
    const int grade = key;
    std::set<int> seen;
    // Passes over ids that are not positive and ids already added, so a class listed twice gets
    // one row.
    auto add = [&](int id, const std::string& name) {
        if (id > 0 && seen.insert(id).second)
            AddChild(std::make_unique<CClassCell>(owner, this, id, name));
    };
    if (CSchoolInfo* record = school->school) {
        if (grade == kOther) {
            // These units are added without a name; CClassCell then shows the nickname looked up
            // by id.
            for (CSchoolZone* unit : record->StructureUnits()) {
                if (unit && unit->m_nType == kOtherUnitForm)
                    add(unit->m_nId, std::string());
            }
        } else {
            for (CClassInfo* klass : record->Classes()) {
                if (klass && klass->m_nGrade == grade)
                    add(klass->m_nZoneId, klass->m_strName);
            }
        }
    } else if (const std::vector<CSelectorGradeItem>* classes = owner->FindClassList(school->Key())) {
        for (const CSelectorGradeItem& item : *classes) {
            if (item.grade == grade)
                add(item.zoneId, item.name);
        }
    }
    // Classes rebuilt under a checked grade keep its check.
    if (checked)
        PropagateCheck();
}

// No preselected id names a grade, so its check follows from its classes: if both of a grade's two
// classes match, the grade becomes checked and the school above is recounted. KeepEmpty stops a
// grade without classes from becoming checked.
void Opt::CGradeCell::ApplyPreselection() {
    CCellData::ApplyPreselection();
    UpdateFromChildren(Recount::KeepEmpty);
}

void Opt::CGradeCell::SetNameText(CLCText* text) {
    if (!text)
        return;
    if (key == kOther)
        text->SetText(GetRscString("@labeltxt_common_other", ""));
    else
        text->SetText(GetNameServices().GetGradeName(key).c_str());
}

bool Opt::CGradeCell::LoadChildren() {
    if (!dynamic_cast<CSchoolCell*>(parent))
        return false;
    BuildClasses();
    return true;
}

Opt::CClassCell::CClassCell(NewResearchSelectorOpt* owner, CCellData* grade, int zoneId, const std::string& name)
    : CZoneLike(owner, grade, zoneId, kZones), name(name) {
    owner->knownClasses.insert(zoneId);
}

void Opt::CClassCell::SetNameText(CLCText* text) {
    if (!text)
        return;
    if (!name.empty())
        text->SetText(name.c_str());
    else
        text->SetNickName(key, true, "%s");
}

// ---- Areas ----

Opt::CAreaCell::CAreaCell(NewResearchSelectorOpt* owner, CCellData* parent, CAreaInfo* area, int depth)
    : CCellData(owner, parent, 3, kZones | kAreas), area(area), depth(depth) {
    area->retain();
    if (IsCounty()) {
        AddChild(std::make_unique<CLoadingCell>(owner, this));
        return;
    }
    for (CAreaInfo* child : area->Children()) {
        if (child)
            AddChild(std::make_unique<CAreaCell>(owner, this, child, depth + 1));
    }
}

Opt::CAreaCell::~CAreaCell() {
    children.clear();
    area->release();
}

int Opt::CAreaCell::AreaId() const {
    return area->m_nId;
}

bool Opt::CAreaCell::IsCounty() const {
    return area->m_nLevel == kCountyLevel;
}

// A checked area gives its own id in place of its schools. With the area set null, as in
// CollectZones, a checked area therefore adds nothing at all.
void Opt::CAreaCell::Collect(Collected& into) {
    if (!checked)
        PassOn(into);
    else if (into.areas)
        into.areas->insert(AreaId());
}

void Opt::CAreaCell::ApplyPreselection() {
    if (Take(owner->preAreas, AreaId()))
        SetChecked(true);
    else
        CCellData::ApplyPreselection();
}

void Opt::CAreaCell::UncheckZone(int zoneId) {
    // Schools under a checked area are covered by the area's id, so taking out a single school has
    // no effect there.
    if (!checked)
        CCellData::UncheckZone(zoneId);
}

void Opt::CAreaCell::UncheckArea(int areaId) {
    if (checked) {
        if (areaId == AreaId())
            SetChecked(false);
        return;
    }
    for (const auto& child : children) {
        // Schools and loading rows hold no areas below them and are passed over.
        if (dynamic_cast<CAreaCell*>(child.get()))
            child->UncheckArea(areaId);
    }
}

void Opt::CAreaCell::SetNameText(CLCText* text) {
    if (text)
        text->SetText(area->m_strName.c_str());
}

void Opt::CAreaCell::StartLoading() {
    if (IsCounty())
        owner->RequestSchoolList(area);
}

// Until the reply has arrived the list is null and the loading row stays. A list that is loaded
// but empty removes it and leaves the county without rows.
bool Opt::CAreaCell::LoadChildren() {
    const std::vector<CSelectorZoneItem>* schools = owner->FindSchoolList(AreaId());
    if (!schools)
        return false;
    ClearChildren();
    for (const CSelectorZoneItem& item : *schools)
        AddChild(std::make_unique<CAreaSchool>(owner, this, item.zoneId, item.name, depth + 1));
    return true;
}

Opt::CAreaRootCell::CAreaRootCell(NewResearchSelectorOpt* owner, CCellData* parent, CAreaInfo* area)
    : CAreaCell(owner, parent, area, -1) {}

Opt::CAreaSchool::CAreaSchool(NewResearchSelectorOpt* owner, CCellData* area, int zoneId, const std::string& name,
                              int depth)
    : CZoneLike(owner, area, zoneId, kZones | kAreas), name(name), depth(depth) {
    owner->knownSchools.insert(zoneId);
}

void Opt::CAreaSchool::SetNameText(CLCText* text) {
    if (text)
        text->SetText(name.c_str());
}

// ---- Bureaus ----

Opt::CEduCell::CEduCell(NewResearchSelectorOpt* owner, CCellData* parent, CAreaInfo* area, int depth, int level)
    : CCellData(owner, parent, 6, kCodes), area(area), depth(depth), level(level) {
    area->retain();
    if (area->m_nLevel >= level)
        return;
    for (CAreaInfo* sub : area->Children()) {
        if (sub && !sub->m_bDirectlyAdministered && sub->m_nLevel > area->m_nLevel)
            AddChild(std::make_unique<CEduCell>(owner, this, sub, depth + 1, level));
    }
}

Opt::CEduCell::~CEduCell() {
    children.clear();
    area->release();
}

int Opt::CEduCell::Code() const {
    // The level is that of the tree, not the area's own, so one area has a different code under
    // each bureau root, and a preselected code matches in the tree of its level alone.
    return level * kLevelBase + area->m_nId;
}

// Bureau rows name bureaus only: they never stand for their area in the area list.
void Opt::CEduCell::Collect(Collected& into) {
    if (!checked)
        PassOn(into);
    else if (into.codes)
        into.codes->insert(Code());
}

void Opt::CEduCell::ApplyPreselection() {
    if (Take(owner->preCodes, Code()))
        SetChecked(true);
    else
        CCellData::ApplyPreselection();
}

void Opt::CEduCell::UncheckCode(int code) {
    if (!checked)
        CCellData::UncheckCode(code);
    else if (code == Code())
        SetChecked(false);
}

void Opt::CEduCell::SetNameText(CLCText* text) {
    if (text)
        text->SetText(area->m_strName.c_str());
}

Opt::CEduRootCell::CEduRootCell(NewResearchSelectorOpt* owner, CCellData* parent, CAreaInfo* area, int level)
    : CEduCell(owner, parent, area, -1, level) {
    // The root stands for every bureau of its level; below it the user's own area.
    ClearChildren();
    // The base constructor has already added the area's sub-areas here. They are dropped and come
    // back one step lower, under a row for the area itself at depth 0.
    AddChild(std::make_unique<CEduCell>(owner, this, area, 0, level));
}

void Opt::CEduRootCell::SetNameText(CLCText* text) {
    static const char* const kLevels[] = {"@research_select_province", "@research_select_city",
                                          "@research_select_county"};
    if (text && level >= 1 && level <= 3)
        text->SetText(GetRscString(kLevels[level - 1], ""));
}

// ---- Server lists ----

bool NewResearchSelectorOpt::RequestSchoolList(CAreaInfo* area) {
    if (!area)
        return false;
    // An existing entry means the list was asked for before, so an area is requested once at most.
    // The return value tells whether its reply has been handled.
    auto found = schoolLists.find(area->m_nId);
    if (found != schoolLists.end())
        return found->second.loaded;
    // Creates the entry with loaded still false before the request goes out, which marks the list
    // as pending.
    schoolLists[area->m_nId];
    char path[160];
    std::snprintf(path, sizeof path, "/rest/classes/schlist.ashx?p=1&size=%d&pro=%d&city=%d&county=%d",
                  kMaxSchoolsPerCounty, area->GetProvinceId(), area->GetCityId(), area->m_nId);
    if (CVQHttpClient* client = GetRunningApiClient())
        client->Request(path, this, httpresponse_selector(NewResearchSelectorOpt::OnSchoolListReply),
                        IdData(area->m_nId));
    return false;
}

bool NewResearchSelectorOpt::RequestClassList(int schoolId) {
    auto found = classLists.find(schoolId);
    if (found != classLists.end())
        return found->second.loaded;
    classLists[schoolId];
    char path[96];
    std::snprintf(path, sizeof path, "/rest/classes/classlist.ashx?zone_id=%d", schoolId);
    if (CVQHttpClient* client = GetRunningApiClient())
        client->Request(path, this, httpresponse_selector(NewResearchSelectorOpt::OnClassListReply), IdData(schoolId));
    return false;
}

// Null means not loaded yet, while an empty vector means loaded with nothing to show. Callers keep
// their loading row for the first and remove it for the second.
const std::vector<CSelectorZoneItem>* NewResearchSelectorOpt::FindSchoolList(int areaId) const {
    auto found = schoolLists.find(areaId);
    return found != schoolLists.end() && found->second.loaded ? &found->second.items : nullptr;
}

const std::vector<CSelectorGradeItem>* NewResearchSelectorOpt::FindClassList(int schoolId) const {
    auto found = classLists.find(schoolId);
    return found != classLists.end() && found->second.loaded ? &found->second.items : nullptr;
}

// A failed list still counts as loaded: its county then shows no schools.
void NewResearchSelectorOpt::OnSchoolListReply(int status, vqHttpResponse* response, void* userData) {
    SchoolList& list = schoolLists[IdOf(userData)];
    list.loaded = true;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* items = data ? data->getArray("zone") : nullptr;
    std::set<int> seen;
    bool dropped = false;
    // A missing array is replaced by an empty vector, so a failed or odd reply simply runs the
    // loop zero times.
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (!item)
            continue;
        CSelectorZoneItem entry{item->getInt("zone_id", 0), BoundedName(item->getString("zone_name", ""))};
        // The id is entered in `seen` after the other tests, so an entry without a name does not
        // use up its id: a later entry with the same id and a name is still taken.
        if (entry.zoneId <= 0 || entry.name.empty() || !seen.insert(entry.zoneId).second)
            continue;
        // Tested when a further valid school turns up, so a list of exactly kMaxSchoolsPerCounty
        // entries is not reported as cut.
        if (list.items.size() >= static_cast<size_t>(kMaxSchoolsPerCounty)) {
            dropped = true;
            break;
        }
        list.items.push_back(entry);
    }
    if (dropped)
        std::fprintf(stderr, "audience selector: schools of area %d past %d dropped\n", IdOf(userData),
                     kMaxSchoolsPerCounty);
}

void NewResearchSelectorOpt::OnClassListReply(int status, vqHttpResponse* response, void* userData) {
    ClassList& list = classLists[IdOf(userData)];
    list.loaded = true;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    std::vector<vqJsonNode*>* items = reply ? reply->getArray("data") : nullptr;
    std::set<int> seen;
    bool dropped = false;
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (!item)
            continue;
        CSelectorGradeItem entry{item->getInt("grade", 0), item->getInt("zone_id", 0),
                                 BoundedName(item->getString("zone_name", ""))};
        // Grades from CGradeCell::kOther up to 12 are accepted, except 0, which is also what
        // getInt is given as the default for an entry without a grade.
        if (entry.grade == 0 || entry.grade < CGradeCell::kOther || entry.grade > kHighestGrade ||
            entry.zoneId <= 0 || entry.name.empty() || !seen.insert(entry.zoneId).second)
            continue;
        if (list.items.size() >= static_cast<size_t>(kMaxClassesPerSchool)) {
            dropped = true;
            break;
        }
        list.items.push_back(entry);
    }
    if (dropped)
        std::fprintf(stderr, "audience selector: classes of school %d past %d dropped\n", IdOf(userData),
                     kMaxClassesPerSchool);
}
