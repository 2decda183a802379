/*
 * Sorts the members once in Reset and then hands out rows from a cursor, so pages must be taken in
 * order; with 60 members and no search NextPage gives 25, 25 and 10 member rows, plus headings.
 */
#include "features/contacts/members/vqMemberPages.h"

#include <algorithm>
#include <utility>

void vqMemberPages::Reset(std::vector<vqMemberSortRecord> members, const std::string& searchText) {
    m_members = std::move(members);
    m_bSearch = !searchText.empty();
    for (vqMemberSortRecord& member : m_members)
        member.Match(searchText);
    // Counted over all members given, so 19 get no headings and 20 do. A search turns grouping
    // off, as its results are sorted by match position first.
    m_bGrouped = !m_bSearch && m_members.size() >= kGroupedFrom;
    std::stable_sort(m_members.begin(), m_members.end(), vqMemberSortRecord::Less);
    m_nNext = 0;
    m_cLastLetter = 0;
}

bool vqMemberPages::Shown(size_t index) const {
    return !m_bSearch || m_members[index].Matched();
}

size_t vqMemberPages::NextShown(size_t from) const {
    while (from < m_members.size() && !Shown(from))
        ++from;
    return from;
}

std::vector<vqMemberPages::Row> vqMemberPages::NextPage() {
    std::vector<Row> rows;
    int count = 0;
    size_t index = NextShown(m_nNext);
    // A letter whose members span two pages keeps the one heading it got on the first.
    while (index < m_members.size() && count < kRowsPerPage) {
        const char letter = m_members[index].Letter();
        if (m_bGrouped && letter != m_cLastLetter) {
            rows.push_back({true, letter, 0, false});
            m_cLastLetter = letter;
        }
        const size_t next = NextShown(index + 1);
        // Looks ahead to the next shown member, even beyond this page, so a group cut by a page
        // end is not closed too early.
        const bool last = next >= m_members.size() || (m_bGrouped && m_members[next].Letter() != letter);
        rows.push_back({false, 0, index, last});
        ++count;
        index = next;
    }
    // Already moved on to a shown member or the end, which is what makes HasMore exact under a
    // search.
    m_nNext = index;
    return rows;
}
