#pragma once

#include <vector>

class CListViewCellInfo;

// An ordered set of a list's rows with index look-ups in O(log n) and removal in O(log n): a removed row
// leaves a gap that a count tree skips, and the gaps are closed once they outnumber the rows. Each row
// keeps its own slot (the member named at construction), so finding a row's index needs no search.
// Rows are not retained.
class CListViewRowOrder {
public:
    explicit CListViewRowOrder(int CListViewCellInfo::*slot) : m_slot(slot) {}

    int Size() const { return m_nSize; }
    bool Empty() const { return m_nSize == 0; }
    bool Contains(const CListViewCellInfo* row) const;
    // Null when the index is out of range.
    CListViewCellInfo* At(int index) const;
    // -1 when the row is not in this order.
    int IndexOf(const CListViewCellInfo* row) const;

    void Append(CListViewCellInfo* row);
    // Moves the rows from index on by one; an index past the end appends.
    void Insert(int index, CListViewCellInfo* row);
    void Remove(CListViewCellInfo* row);
    void Clear();
    // Takes the rows in this order instead of the ones it had.
    void Assign(std::vector<CListViewCellInfo*> rows);
    // The rows in order, without gaps.
    const std::vector<CListViewCellInfo*>& Rows();

private:
    void Compact();
    void Renumber(int from);
    void BuildTree();
    void AddToTree(int slot, int delta);
    // Rows in slots [0, slot).
    int CountBefore(int slot) const;
    int& SlotOf(CListViewCellInfo* row) const;
    int SlotOf(const CListViewCellInfo* row) const;

    int CListViewCellInfo::*m_slot;
    std::vector<CListViewCellInfo*> m_slots;  // null where a row was removed
    std::vector<int> m_tree;                  // Fenwick tree of the rows per slot, 1-based
    int m_nSize = 0;
};
