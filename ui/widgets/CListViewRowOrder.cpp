/*
 * Keeps rows in order and finds a row by index or an index by row. Each row stores its own slot
 * number, in the member m_slot points to. Removing a row leaves an empty slot, and a Fenwick tree
 * of filled slots then turns slots into indexes in logarithmic time. Without empty slots, slot and
 * index are the same and the tree is not read. Compact closes the gaps.
 */
#include "ui/widgets/CListViewRowOrder.h"

#include "ui/widgets/CListViewCellInfo.h"

#include <algorithm>
#include <utility>

namespace {

// The lowest set bit: 12 (binary 1100) gives 4.
int LowBit(int i) {
    return i & -i;
}

}  // namespace

int& CListViewRowOrder::SlotOf(CListViewCellInfo* row) const {
    return row->*m_slot;
}

int CListViewRowOrder::SlotOf(const CListViewCellInfo* row) const {
    return row->*m_slot;
}

// A stored number may be out of date, so the slot must also point back to the row.
bool CListViewRowOrder::Contains(const CListViewCellInfo* row) const {
    if (!row)
        return false;
    const int slot = SlotOf(row);
    return slot >= 0 && slot < static_cast<int>(m_slots.size()) && m_slots[slot] == row;
}

CListViewCellInfo* CListViewRowOrder::At(int index) const {
    if (index < 0 || index >= m_nSize)
        return nullptr;
    if (m_nSize == static_cast<int>(m_slots.size()))
        return m_slots[index];
    // The slot holding the (index + 1)-th row: descend the tree by powers of two.
    int slot = 0;
    // left is the rank still to be found. With slots A, empty, B, C and index 1, step 4 is
    // refused, step 2 passes one row, step 1 is refused, and slot 2 holds B.
    int left = index + 1;
    int step = 1;
    while (step * 2 <= static_cast<int>(m_slots.size()))
        step *= 2;
    for (; step > 0; step /= 2) {
        const int next = slot + step;
        if (next <= static_cast<int>(m_slots.size()) && m_tree[next] < left) {
            slot = next;
            left -= m_tree[next];
        }
    }
    return m_slots[slot];
}

int CListViewRowOrder::IndexOf(const CListViewCellInfo* row) const {
    if (!Contains(row))
        return -1;
    const int slot = SlotOf(row);
    return m_nSize == static_cast<int>(m_slots.size()) ? slot : CountBefore(slot);
}

// The row must not be in this order yet, or its old slot would keep pointing to it.
void CListViewRowOrder::Append(CListViewCellInfo* row) {
    ++m_changes;
    m_slots.push_back(row);
    SlotOf(row) = static_cast<int>(m_slots.size()) - 1;
    if (m_bFlags)
        m_flags.push_back(0);
    ++m_nSize;
    // A dense order answers by slot and keeps no tree: filling a list costs no tree upkeep.
    if (m_nSize == static_cast<int>(m_slots.size())) {
        m_tree.clear();
        return;
    }
    // The new node of the tree covers the slots (p - lowbit(p), p].
    const int p = static_cast<int>(m_slots.size());
    m_tree.resize(static_cast<size_t>(p) + 1);
    m_tree[p] = 1 + CountBefore(p - 1) - CountBefore(p - LowBit(p));
}

void CListViewRowOrder::Insert(int index, CListViewCellInfo* row) {
    if (index < 0 || index >= m_nSize) {
        Append(row);
        return;
    }
    ++m_changes;
    // Without gaps the index is also the slot to insert at.
    Compact();
    m_slots.insert(m_slots.begin() + index, row);
    if (m_bFlags)
        m_flags.insert(m_flags.begin() + index, 0);
    ++m_nSize;
    Renumber(index);
    BuildTree();
}

void CListViewRowOrder::Remove(CListViewCellInfo* row) {
    if (!Contains(row))
        return;
    ++m_changes;
    int& slot = SlotOf(row);
    // An order without gaps may have no tree, and AddToTree needs one.
    if (m_nSize == static_cast<int>(m_slots.size()))
        BuildTree();
    m_slots[slot] = nullptr;
    AddToTree(slot, -1);
    // slot refers to the row's own member, so it is reset only after its last use.
    slot = -1;
    --m_nSize;
    // Ten slots are compacted once four rows remain, so gaps never pile up and the cost spreads
    // over many removals.
    if (m_nSize < static_cast<int>(m_slots.size()) / 2)
        Compact();
}

void CListViewRowOrder::Clear() {
    ++m_changes;
    for (CListViewCellInfo* row : m_slots) {
        if (row)
            SlotOf(row) = -1;
    }
    m_slots.clear();
    m_flags.clear();
    m_tree.clear();
    m_nSize = 0;
}

void CListViewRowOrder::Assign(std::vector<CListViewCellInfo*> rows) {
    std::vector<uint8_t> flags(m_bFlags ? rows.size() : 0, 0);
    Assign(std::move(rows), std::move(flags));
}

// The rows left out keep their old slot numbers, which Contains no longer confirms: a pass over the rows that
// went is not needed.
void CListViewRowOrder::Assign(std::vector<CListViewCellInfo*> rows, std::vector<uint8_t> flags) {
    ++m_changes;
    m_slots = std::move(rows);
    if (m_bFlags) {
        m_flags = std::move(flags);
        // Rows without a flag of their own start at 0.
        m_flags.resize(m_slots.size(), 0);
    }
    m_nSize = static_cast<int>(m_slots.size());
    Renumber(0);
    BuildTree();
}

bool CListViewRowOrder::Flag(const CListViewCellInfo* row) const {
    return m_bFlags && Contains(row) && m_flags[static_cast<size_t>(SlotOf(row))] != 0;
}

void CListViewRowOrder::SetFlag(const CListViewCellInfo* row, bool on) {
    if (m_bFlags && Contains(row))
        m_flags[static_cast<size_t>(SlotOf(row))] = on ? 1 : 0;
}

void CListViewRowOrder::SetFlagAt(int index, bool on) {
    if (!m_bFlags || index < 0 || index >= m_nSize)
        return;
    // Makes the index usable as a slot number.
    Compact();
    m_flags[static_cast<size_t>(index)] = on ? 1 : 0;
}

void CListViewRowOrder::SetAllFlags(bool on) {
    std::fill(m_flags.begin(), m_flags.end(), on ? 1 : 0);
}

// Returns the order's own storage: changing the order while looping over it breaks the loop.
const std::vector<CListViewCellInfo*>& CListViewRowOrder::Rows() {
    Compact();
    return m_slots;
}

// Rows keep their sequence and flags move with them; only slot numbers change.
void CListViewRowOrder::Compact() {
    if (m_nSize == static_cast<int>(m_slots.size()))
        return;
    size_t kept = 0;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i])
            continue;
        m_slots[kept] = m_slots[i];
        if (m_bFlags)
            m_flags[kept] = m_flags[i];
        ++kept;
    }
    m_slots.resize(kept);
    if (m_bFlags)
        m_flags.resize(kept);
    Renumber(0);
    BuildTree();
}

// Needs every slot from this one on to be filled.
void CListViewRowOrder::Renumber(int from) {
    for (int i = from; i < static_cast<int>(m_slots.size()); ++i)
        SlotOf(m_slots[i]) = i;
}

// Linear: each node is complete when reached and adds itself to its parent, as 6 does to 8.
void CListViewRowOrder::BuildTree() {
    const int count = static_cast<int>(m_slots.size());
    m_tree.assign(static_cast<size_t>(count) + 1, 0);
    for (int p = 1; p <= count; ++p) {
        m_tree[p] += m_slots[p - 1] ? 1 : 0;
        if (const int parent = p + LowBit(p); parent <= count)
            m_tree[parent] += m_tree[p];
    }
}

// Updates each node covering the slot: slot 4 touches 5, 6, 8 and so on.
void CListViewRowOrder::AddToTree(int slot, int delta) {
    for (int p = slot + 1; p < static_cast<int>(m_tree.size()); p += LowBit(p))
        m_tree[p] += delta;
}

// Filled slots before this one: for slot 6, nodes 6 and 4 are added.
int CListViewRowOrder::CountBefore(int slot) const {
    int count = 0;
    for (int p = slot; p > 0; p -= LowBit(p))
        count += m_tree[p];
    return count;
}
