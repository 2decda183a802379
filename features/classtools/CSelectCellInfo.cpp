/*
 * Holds one node of a tree with check marks, shown as rows of a flat list. A node makes its row
 * when it is first added to a list and keeps it while collapsed, so the row's state survives. Row
 * events come back to OnRowEvent, which spreads a check through the tree or adds and removes the
 * children's rows, asking its own listeners for children when it has none. The Collect methods
 * then walk the tree and turn the check marks into ids.
 */
#include "features/classtools/CSelectCellInfo.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqJson.h"
#include "features/classtools/CExpandableSwitch.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kFontSize = 40;

}  // namespace

void AppendUniqueId(std::vector<int>* ids, int id) {
    if (std::find(ids->begin(), ids->end(), id) == ids->end())
        ids->push_back(id);
}

CSelectCellInfo* CSelectCellInfo::create() {
    auto* node = new CSelectCellInfo();
    node->autorelease();
    return node;
}

CSelectCellInfo::~CSelectCellInfo() {
    // The list may hold the row longer than this node lives, so the handler pointing here is
    // cleared before the row is released.
    if (row) {
        row->event.ClearHandler();
        row->release();
    }
    for (CSelectCellInfo* child : children)
        child->release();
    CC_SAFE_RELEASE(area);
}

void CSelectCellInfo::SetArea(CAreaInfo* shown) {
    // Retained before the old one is released, so setting the same area again cannot free it.
    CC_SAFE_RETAIN(shown);
    CC_SAFE_RELEASE(area);
    area = shown;
}

bool CSelectCellInfo::Set(int newKind, int newId, const char* newName, int group, int order) {
    kind = newKind;
    id = newId;
    name = newName ? newName : "";
    groupKey = group;
    orderKey = order;
    return true;
}

// The parent owns the child through this retain, while the link back to the parent is a plain
// pointer.
void CSelectCellInfo::AddChild(CSelectCellInfo* child) {
    child->retain();
    child->parent = this;
    children.push_back(child);
}

// Once a row exists its switch is the truth, because a tap changes the switch before checked is
// updated.
bool CSelectCellInfo::IsChecked() const {
    return row ? row->GetItem(0) && row->GetItem(0)->selected : checked;
}

// With only set, the node changes alone. Otherwise the state goes down to all descendants and one
// step up: unchecking one of three checked siblings unchecks the parent and leaves the other two,
// and the parent is checked again when all three are. The parent is set with only, or it would
// push its state back onto the siblings.
void CSelectCellInfo::SetChecked(bool on, bool only) {
    checked = on;
    if (row)
        row->SetItemSelected(0, on);
    if (only)
        return;
    for (CSelectCellInfo* child : children)
        child->SetChecked(on, false);
    if (!parent)
        return;
    const bool all = std::all_of(parent->children.begin(), parent->children.end(),
                                 [](const CSelectCellInfo* sibling) { return sibling->IsChecked(); });
    if (!on || all)
        parent->SetChecked(on, true);
}

void CSelectCellInfo::DropExpander() {
    if (!children.empty() || !row)
        return;
    row->showExpander = false;
    row->Build();
}

// An empty name is looked up here, not in Set, and kept for later use. The indent grows with the
// level: level 2 and a gap of 10 give 20. The expander also shows for a node without children
// while expandable says they can still be asked for.
void CSelectCellInfo::MakeRow(CListView* into) {
    if (name.empty()) {
        bool stale = false;
        name = GetNameServices().GetDisplayName(id, kind != kUser, true, &stale);
    }
    row = CExpandableSwitch::create();
    row->retain();
    row->InitSwitchs(false, into->getViewSize().width);
    row->fontSize = kFontSize * GetScreenStateServices().GetDesignScale();
    row->lrBorderGap = level * row->borderGap;
    row->AddItem(name.c_str(), checked, id);
    row->showExpander = !children.empty() || expandable;
    row->SetLayoutOrder(groupKey, orderKey, 0);
    row->layerColor = colour;
    row->setOpacity(255);
    row->event.SetHandler(this, event_selector(CSelectCellInfo::OnRowEvent), nullptr);
    row->Build();
    row->setUserData(this);
}

void CSelectCellInfo::AddToList(CListView* into) {
    SetGlobalParam("curlistview", into);
    list = into;
    if (!row)
        MakeRow(into);
    // A row that already has a parent is not added again, so a repeated call is harmless.
    if (!row->getParent())
        into->AddNode(row);
}

// Takes the rows of the subtree out, deepest first. A child whose row is not in a list is skipped
// together with everything below it. The nodes keep their rows for the next expansion.
void CSelectCellInfo::RemoveFromList(CListView* from) {
    for (CSelectCellInfo* child : children) {
        if (child->row && child->row->getParent())
            child->RemoveFromList(from);
    }
    if (row && row->getParent())
        from->RemoveNode(row);
}

void CSelectCellInfo::SortList() {
    if (!list)
        return;
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
}

bool CSelectCellInfo::OnRowEvent(int event, void*, void*, void*) {
    if (event == CLCSwitchs::kEventChanged) {
        // The switch has already changed, so IsChecked gives the new state, which is copied to
        // checked, the children and the parent.
        SetChecked(IsChecked(), false);
        return true;
    }
    if (event != CExpandableSwitch::kEventExpand || !row)
        return false;
    // Held while the screen may drop the tree.
    retain();
    if (row->expanded && children.empty()) {
        // The listeners are asked to supply children. If none handles the event, the row closes
        // again and loses its expander, so the user cannot ask twice.
        if (!Fire(kEventExpand, this, nullptr)) {
            row->expanded = false;
            expandable = false;
            DropExpander();
        }
    } else {
        for (CSelectCellInfo* child : children) {
            if (row->expanded)
                child->AddToList(list);
            else
                child->RemoveFromList(list);
        }
    }
    row->Build();
    SortList();
    // This may free the node, so no member is used after it.
    release();
    return true;
}

// A checked zone stands for all below it, so the walk stops there. A checked user under an
// unchecked zone gives -1, as zone ids alone cannot express that choice; ids may already hold some
// entries by then. The count includes an id met twice, which the list holds once.
int CSelectCellInfo::CollectZones(std::vector<int>* ids) const {
    if (kind == kZone && IsChecked()) {
        AppendUniqueId(ids, id);
        return 1;
    }
    int count = 0;
    for (const CSelectCellInfo* child : children) {
        if (child->kind == kUser && child->IsChecked())
            return -1;
        if (child->kind != kZone)
            continue;
        const int found = child->CollectZones(ids);
        if (found < 0)
            return -1;
        count += found;
    }
    return count;
}

int CSelectCellInfo::CollectUsers(std::vector<int>* ids) const {
    if (kind == kUser) {
        if (!IsChecked())
            return 0;
        AppendUniqueId(ids, id);
        return 1;
    }
    // A checked group is spelled out as its users only when all its children are users. With other
    // children, or none loaded, its members are not known here, and the result is -1.
    if (IsChecked()) {
        const bool onlyUsers = !children.empty() && std::all_of(children.begin(), children.end(),
                                                                 [](const CSelectCellInfo* child) {
                                                                     return child->kind == kUser;
                                                                 });
        if (!onlyUsers)
            return -1;
    }
    int count = 0;
    for (const CSelectCellInfo* child : children) {
        const int found = child->CollectUsers(ids);
        if (found < 0)
            return -1;
        count += found;
    }
    return count;
}

// Checked schools below unchecked areas are only reported through schoolsChecked. The flag is set
// but not cleared here, so the caller must start it at false.
int CSelectCellInfo::CollectAreas(std::vector<int>* ids, bool* schoolsChecked) const {
    if (kind != kArea)
        return 0;
    if (IsChecked()) {
        AppendUniqueId(ids, id);
        return 1;
    }
    int count = 0;
    for (const CSelectCellInfo* child : children) {
        if (child->kind == kSchool) {
            if (child->IsChecked())
                *schoolsChecked = true;
            continue;
        }
        count += child->CollectAreas(ids, schoolsChecked);
    }
    return count;
}

int CSelectCellInfo::CollectSchools(std::vector<int>* ids) const {
    if (kind == kSchool) {
        if (!IsChecked())
            return 0;
        // Collecting also records the school's name in the user database; a school whose name is
        // still empty is left out of that, but its id is collected.
        if (!name.empty()) {
            vqJson group;
            group.setInt("zone_id", id);
            group.setStdString("zone_name", name);
            GetUserDatabaseServices().AddGroup(&group);
        }
        AppendUniqueId(ids, id);
        return 1;
    }
    const bool areasBelow = std::any_of(children.begin(), children.end(),
                                        [](const CSelectCellInfo* child) { return child->kind == kArea; });
    // A checked node with areas below it, or without children, adds no schools. One with schools
    // directly below and no areas is still walked: with schools 3 and 4 checked it adds both ids
    // and returns 2.
    if (IsChecked() && (children.empty() || areasBelow))
        return 0;
    int count = 0;
    for (const CSelectCellInfo* child : children)
        count += child->CollectSchools(ids);
    return count;
}
