#pragma once

#include <cstdint>
#include <vector>

class CListViewCellInfo;

// An ordered set of a list's rows with index look-ups in O(log n) and removal in O(log n): a removed row
// leaves a gap that a count tree skips, and the gaps are closed once they outnumber the rows. Each row
// keeps its own slot (the member named at construction), so finding a row's index needs no search.
// Rows are not retained. An order made with flags keeps one flag per row in a dense run beside the rows, so
// that many rows' flags are read or set without visiting the rows themselves; a row starts unflagged.
class CListViewRowOrder {
public:
    explicit CListViewRowOrder(int CListViewCellInfo::*slot, bool withFlags = false)
        : m_slot(slot), m_bFlags(withFlags) {}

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
    // Takes the rows in this order instead of the ones it had, unflagged or with one flag per row.
    void Assign(std::vector<CListViewCellInfo*> rows);
    void Assign(std::vector<CListViewCellInfo*> rows, std::vector<uint8_t> flags);
    // The rows in order, without gaps.
    const std::vector<CListViewCellInfo*>& Rows();
    // The flags of Rows(), one per row in the same order; call after Rows(). Empty without flags.
    const std::vector<uint8_t>& Flags() const { return m_flags; }
    // False for a row not in this order or an order without flags.
    bool Flag(const CListViewCellInfo* row) const;
    void SetFlag(const CListViewCellInfo* row, bool on);
    void SetAllFlags(bool on);
    // The flag of the row at an index, set through the dense run without visiting the row.
    void SetFlagAt(int index, bool on);
    // Counts the changes that moved rows to other indices (or took them away), so that indices read before
    // can be told out of date.
    uint64_t Changes() const { return m_changes; }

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
    bool m_bFlags;
    std::vector<CListViewCellInfo*> m_slots;  // null where a row was removed
    std::vector<uint8_t> m_flags;             // per slot, with flags
    std::vector<int> m_tree;                  // Fenwick tree of the rows per slot, 1-based
    int m_nSize = 0;
    uint64_t m_changes = 0;
};
