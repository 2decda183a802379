#pragma once

#include "features/contacts/members/vqMemberSortRecord.h"

#include <string>
#include <vector>

// The rows of a members page, made a page at a time: with a search text only the members it matches,
// without one every member, under letter headings once there are kGroupedFrom members or more.
class vqMemberPages {
public:
    static constexpr size_t kGroupedFrom = 20;
    static constexpr int kRowsPerPage = 25;

    struct Row {
        bool heading = false;
        char letter = 0;    // of a heading
        size_t member = 0;  // index into Members() of a member row
        bool lastOfGroup = false;
    };

    // Starts again from the first member, matched against the text and sorted.
    void Reset(std::vector<vqMemberSortRecord> members, const std::string& searchText);
    // The rows of the next page (headings do not count towards it); empty when all are out.
    std::vector<Row> NextPage();
    bool HasMore() const { return m_nNext < m_members.size(); }
    bool Grouped() const { return m_bGrouped; }
    const std::vector<vqMemberSortRecord>& Members() const { return m_members; }

private:
    bool Shown(size_t index) const;
    size_t NextShown(size_t from) const;

    std::vector<vqMemberSortRecord> m_members;
    bool m_bSearch = false;
    bool m_bGrouped = false;
    size_t m_nNext = 0;
    char m_cLastLetter = 0;
};
