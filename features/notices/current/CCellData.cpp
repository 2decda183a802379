/*
 * Keeps the tree of selectable receivers and its check states in step, and maps the visible part
 * of the tree to row numbers. A check goes down through SetCheckState and ApplyCheckState, while
 * RecountAndNotifyParent derives a node's state from its children and climbs on. The user rows are
 * the leaves where single users are ticked; they fold those ticks into a state of their own, which
 * the parent then reads. The base versions of the collecting and unchecking methods merely pass
 * the call on to the children.
 */
#include "features/notices/current/CCellData.h"

#include <algorithm>
#include <set>

CCellData::~CCellData() {
    RemoveChildren();
    if (splitRow)
        splitRow->release();
}

void CCellData::Init(CRangeSelection* owner, int nodeId, int flags) {
    selector = owner;
    id = nodeId;
    kindFlags = flags;
}

bool CCellData::ToggleExpanded() {
    expanded = !expanded;
    return expanded;
}

// Partial counts as checked too. The parents are not recounted here, since this also runs for each
// child on the way down.
void CCellData::SetCheckState(int newState) {
    state = newState;
    checked = newState != kNone;
    ApplyCheckState();
}

void CCellData::SetChecked(bool on) {
    checked = on;
    ApplyCheckState();
}

void CCellData::ToggleCheck() {
    // A partial node becomes fully checked on the first toggle and is cleared only by the next
    // one.
    if (state == kNone || state == kPartial) {
        state = kAll;
        checked = true;
    } else if (state == kAll) {
        state = kNone;
        checked = false;
    }
    ApplyCheckState();
}

void CCellData::ApplyCheckState() {
    // Each child's SetCheckState calls its own ApplyCheckState, which carries the state to the
    // leaves; the label follows once the subtree is set.
    for (CCellData* child : children)
        child->SetCheckState(state);
    UpdateCountLabel();
}

void CCellData::SetChildrenChecked(bool on) {
    for (CCellData* child : children) {
        child->checked = on;
        child->state = on ? kAll : kNone;
        child->ApplyCheckState();
    }
    if (children.empty())
        return;
    // One recount after the loop covers all children, instead of a climb for each of them.
    RecountAndNotifyParent();
    if (selector) {
        selector->ToggleSelection(children.back()->GetKindFlags());
        selector->OnSelectionChanged();
    }
}

void CCellData::SetExpandedDeep() {
    for (CCellData* child : children) {
        child->expanded = expanded;
        child->SetExpandedDeep();
    }
}

bool CCellData::IsCollapsed() const {
    for (const CCellData* up = parent; up; up = up->parent) {
        if (!up->expanded)
            return true;
    }
    return !expanded;
}

int CCellData::GetRowCount() const {
    // A node with id 0 has no row of its own but still shows its children. With two leaf children,
    // an expanded node counts 3 rows, or 2 if its id is 0; collapsed it counts 1 or 0.
    int rows = id != 0 ? 1 : 0;
    if (expanded) {
        for (const CCellData* child : children)
            rows += child->GetRowCount();
    }
    return rows;
}

// Walks in the same order as GetRowCount counts, so the two must change together. If the first
// child has 3 rows and the node has id 0, row 4 becomes row 1 of the second child. Null means that
// n lies past the last row.
CCellData* CCellData::GetRowAt(int n) {
    if (id != 0) {
        if (n == 0)
            return this;
        --n;
    }
    if (!expanded)
        return nullptr;
    for (CCellData* child : children) {
        const int rows = child->GetRowCount();
        if (n < rows)
            return child->GetRowAt(n);
        n -= rows;
    }
    return nullptr;
}

void CCellData::CollectUsers(IdSet& users) {
    for (CCellData* child : children)
        child->CollectUsers(users);
}

void CCellData::CollectZones(IdSet& zones) {
    for (CCellData* child : children)
        child->CollectZones(zones);
}

void CCellData::CollectAreas(IdSet& areas) {
    for (CCellData* child : children)
        child->CollectAreas(areas);
}

void CCellData::CollectEduAreas(IdSet& codes) {
    for (CCellData* child : children)
        child->CollectEduAreas(codes);
}

void CCellData::CollectUsersAndZones(IdSet& users, IdSet& zones) {
    for (CCellData* child : children)
        child->CollectUsersAndZones(users, zones);
}

void CCellData::CollectZonesAndAreas(IdSet& zones, IdSet& areas) {
    for (CCellData* child : children)
        child->CollectZonesAndAreas(zones, areas);
}

void CCellData::ApplyPreselection() {
    for (CCellData* child : children)
        child->ApplyPreselection();
}

void CCellData::UncheckUser(int userId) {
    for (CCellData* child : children)
        child->UncheckUser(userId);
}

void CCellData::UncheckZone(int zoneId) {
    for (CCellData* child : children)
        child->UncheckZone(zoneId);
}

void CCellData::UncheckArea(int areaId) {
    for (CCellData* child : children)
        child->UncheckArea(areaId);
}

void CCellData::UncheckEduArea(int code) {
    for (CCellData* child : children)
        child->UncheckEduArea(code);
}

// One partial child settles the result at once; otherwise a mix of kAll and kNone makes the node
// partial.
int CCellData::ComputeStateFromChildren() const {
    bool anyAll = false;
    bool anyNone = false;
    for (const CCellData* child : children) {
        if (child->state == kPartial)
            return kPartial;
        (child->state == kAll ? anyAll : anyNone) = true;
    }
    if (anyAll && anyNone)
        return kPartial;
    // A node without children comes out as kAll, and SetChildrenChecked returns before its recount
    // in that case.
    return anyNone ? kNone : kAll;
}

bool CCellData::RecountAndNotifyParent() {
    const int now = ComputeStateFromChildren();
    // An unchanged state ends the climb, as the ancestors would read the same value as before.
    if (now == state)
        return false;
    state = now;
    checked = now != kNone;
    if (parent)
        parent->RecountAndNotifyParent();
    return true;
}

void CCellData::AddChild(CCellData* child, bool linked) {
    if (!child)
        return;
    child->retain();
    // An unlinked child keeps the parent it had, so its recounts do not come to this node.
    if (linked)
        child->parent = this;
    children.push_back(child);
}

void CCellData::RemoveChildren() {
    for (CCellData* child : children) {
        // Somebody else may still hold the child, and its parent pointer must not outlive this
        // node. A child linked elsewhere keeps its link.
        if (child->parent == this)
            child->parent = nullptr;
        child->release();
    }
    children.clear();
    if (splitRow) {
        splitRow->release();
        splitRow = nullptr;
    }
}

bool CCellData::HasLoadingChild() const {
    // The placeholder is recognised only as the first child.
    return !children.empty() && dynamic_cast<CLoadingCell*>(children.front()) != nullptr;
}

void CCellData::CheckFully() {
    state = kAll;
    checked = true;
    ApplyCheckState();
    RecountAndNotifyParent();
}

void CCellData::Uncheck() {
    state = kNone;
    checked = false;
    ApplyCheckState();
    // The recount starts at the parent, because on this node itself it would turn a childless one
    // back to kAll.
    if (parent)
        parent->RecountAndNotifyParent();
}

// All users start unchecked. The row is autoreleased and knows its parent already, but it joins
// the tree only through AddChild.
CUsersCell* CUsersCell::create(CRangeSelection* owner, CCellData* node, const std::vector<int>& ids) {
    auto* row = new CUsersCell();
    // A row of its own for every user row.
    row->Init(owner, 1, kUsers);
    if (node) {
        row->parent = node;
        // 14 is kUsers, kZones and kAreas together, and 6 is the same without kAreas. A node with
        // kEduAreas whose parent lacks kAreas gives its rows 6 | 0x40.
        row->kindFlags = node->parent && (node->parent->GetKindFlags() & kAreas) ? 14 : 6;
        // The members of a bureau area decide whether its code is still whole.
        row->kindFlags |= node->GetKindFlags() & kEduAreas;
    }
    for (int userId : ids)
        row->users.push_back({userId, false});
    row->autorelease();
    return row;
}

// The users follow checked, not state. A partial state handed down has set checked, so the whole
// row is ticked and ends as kAll.
void CUsersCell::ApplyCheckState() {
    for (User& user : users) {
        if (user.id == 0)
            break;
        user.checked = checked;
    }
    state = checked ? kAll : kNone;
}

void CUsersCell::CollectUsers(IdSet& found) {
    for (const User& user : users) {
        if (user.id == 0)
            break;
        if (user.checked)
            found.insert(user.id);
    }
}

void CUsersCell::CollectUsersAndZones(IdSet& found, IdSet&) {
    CollectUsers(found);
}

void CUsersCell::ApplyPreselection() {
    if (!selector || selector->presetUsers.empty())
        return;
    bool marked = false;
    for (User& user : users) {
        if (user.id == 0)
            break;
        // A preset id is used up by the first row that holds it, so a second row with the same
        // user stays unticked.
        if (selector->presetUsers.erase(user.id) != 0) {
            user.checked = true;
            marked = true;
        }
    }
    if (marked) {
        SyncStateFromUsers();
        if (parent)
            parent->RecountAndNotifyParent();
    }
}

void CUsersCell::SyncStateFromUsers() {
    const int count = CheckedCount();
    const int total = UserCount();
    // Zero is tested first, so a row without users is kNone and not kAll. Two ticked users out of
    // five give kPartial, with checked true.
    state = count == 0 ? kNone : count == total ? kAll : kPartial;
    checked = state != kNone;
}

void CUsersCell::UncheckUser(int userId) {
    bool changed = false;
    for (User& user : users) {
        if (user.id == 0)
            break;
        if (user.checked && user.id == userId) {
            user.checked = false;
            changed = true;
        }
    }
    // A user who is absent or already unticked causes no recount.
    if (!changed)
        return;
    SyncStateFromUsers();
    if (parent)
        parent->RecountAndNotifyParent();
}

int CUsersCell::IndexOfUser(int userId) const {
    for (size_t i = 0; i < users.size(); ++i) {
        if (users[i].id == userId)
            return static_cast<int>(i);
    }
    return -1;
}

bool CUsersCell::IsUserChecked(int userId) const {
    // An unknown user gives index -1, which the range check answers with false.
    return IsUserCheckedAt(IndexOfUser(userId));
}

bool CUsersCell::IsUserCheckedAt(int index) const {
    return index >= 0 && index < static_cast<int>(users.size()) && users[index].checked;
}

void CUsersCell::SetUserCheckedAt(int index, bool on) {
    // Only the tick changes; the row's state stays behind until SyncStateFromUsers runs.
    if (index >= 0 && index < static_cast<int>(users.size()))
        users[index].checked = on;
}

void CUsersCell::ToggleUserAt(int index) {
    if (index < 0 || index >= static_cast<int>(users.size()))
        return;
    users[index].checked = !users[index].checked;
    // The row's state must be current before the parent recounts from it.
    SyncStateFromUsers();
    if (parent)
        parent->RecountAndNotifyParent();
}

int CUsersCell::UserCount() const {
    // The first id 0 ends the row, so the ids 7, 9, 0, 0 make two users.
    const int end = IndexOfUser(0);
    return end < 0 ? static_cast<int>(users.size()) : end;
}

int CUsersCell::CheckedCount() const {
    int count = 0;
    for (const User& user : users) {
        if (user.id == 0)
            break;
        count += user.checked ? 1 : 0;
    }
    return count;
}

CUsersSplitCell* CUsersSplitCell::create(CRangeSelection* owner, CCellData* node) {
    auto* cell = new CUsersSplitCell();
    // The separator belongs to no kind of selection. BuildUserRows keeps it in splitRow and not
    // among the children, so row counts and recounts pass it by.
    cell->Init(owner, 14, 0);
    cell->parent = node;
    cell->autorelease();
    return cell;
}

CLoadingCell* CLoadingCell::create(CRangeSelection* owner, CCellData* node) {
    auto* cell = new CLoadingCell();
    cell->Init(owner, 15, 0);
    cell->parent = node;
    cell->loadingNode = node;
    cell->autorelease();
    return cell;
}

int BuildUserRows(CCellData* node, const std::vector<int>& userIds, bool shiftedBlock) {
    // This also releases the old split row, whose pointer is overwritten below. Ticks in the old
    // rows are lost, and the node's own state is not recounted here.
    node->RemoveChildren();
    CRangeSelection* selector = node->selector;
    const int currentUser = selector ? selector->currentUser : 0;
    // With four users per row a shifted block takes three. The lower bound of 1 matters because a
    // row is flushed when its size equals perRow, which 0 would never meet.
    const int perRow = std::max(1, (selector ? selector->usersPerRow : 1) - (shiftedBlock ? 1 : 0));
    std::set<int> seen;
    std::vector<int> pending;
    int listed = 0;
    auto flush = [&] {
        CUsersCell* row = CUsersCell::create(selector, node, pending);
        row->indent = shiftedBlock ? 1 : 0;
        // listed already includes the pending users. Five users at three per row give the start
        // indexes 3 - 3 = 0 and 5 - 2 = 3.
        row->startIndex = listed - static_cast<int>(pending.size());
        node->AddChild(row);
        pending.clear();
    };
    for (int userId : userIds) {
        if (userId == 0 || userId == currentUser || !seen.insert(userId).second)
            continue;
        ++listed;
        pending.push_back(userId);
        if (static_cast<int>(pending.size()) == perRow)
            flush();
    }
    // The last row may be shorter than perRow.
    if (!pending.empty())
        flush();
    if (!node->Children().empty()) {
        node->splitRow = CUsersSplitCell::create(selector, node);
        node->splitRow->retain();
    }
    return listed;
}

int CountCheckedUsers(const CCellData* node) {
    int count = 0;
    for (const CCellData* child : node->Children()) {
        // Only direct children are counted; user rows deeper in the tree are not.
        if (auto* row = dynamic_cast<const CUsersCell*>(child))
            count += row->CheckedCount();
    }
    return count;
}
