/*
 * Checks how a member list is sorted, searched and dealt out in pages with letter headings. Reset
 * takes the members and the search text, then NextPage is called while HasMore is true, and each
 * row points into the order that Members() returns.
 */
#include "features/contacts/members/vqMemberPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Letters rotate through A, B and C: the names run A0, B1, C2, A3 and so on, with ids from 100.
// The input is therefore not grouped by letter.
std::vector<vqMemberSortRecord> Members(int count) {
    std::vector<vqMemberSortRecord> members;
    for (int i = 0; i < count; ++i) {
        vqMemberSortRecord member;
        member.userId = 100 + i;
        member.name = std::string(1, static_cast<char>('A' + i % 3)) + std::to_string(i);
        member.initials = std::string(1, member.name[0]);
        members.push_back(member);
    }
    return members;
}

TEST(MemberPages, ListsComeAPageAtATimeUnderHeadingsFromTwentyMembers) {
    struct Case {
        int members;
        // Headings do not use up places on a page. With 60 members each letter has 20, so the
        // first page holds 20 A and 5 B, the second 15 B and 10 C, and the third 10 C.
        std::vector<int> rowsPerPage;  // member rows only
        bool headings;
    } cases[] = {
        {0, {}, false}, {19, {19}, false}, {20, {20}, true}, {25, {25}, true}, {60, {25, 25, 10}, true},
    };
    for (const Case& c : cases) {
        vqMemberPages pages;
        pages.Reset(Members(c.members), "");
        std::vector<int> counts;
        int headings = 0;
        std::vector<char> headingLetters;
        while (pages.HasMore()) {
            int rows = 0;
            for (const vqMemberPages::Row& row : pages.NextPage()) {
                if (row.heading)
                    headingLetters.push_back(row.letter);
                else
                    ++rows;
                headings += row.heading ? 1 : 0;
            }
            counts.push_back(rows);
        }
        EXPECT_EQ(counts, c.rowsPerPage) << c.members;
        EXPECT_EQ(headings > 0, c.headings) << c.members;
        if (c.headings) {
            EXPECT_EQ(headingLetters, (std::vector<char>{'A', 'B', 'C'}))
                << "one heading a letter across pages";
        }
        // Asking again after the last page is allowed and gives no rows.
        EXPECT_TRUE(pages.NextPage().empty()) << c.members;
    }
}

TEST(MemberPages, ASearchRanksNameMatchesFirstAndDropsTheRest) {
    std::vector<vqMemberSortRecord> members(4);
    members[0] = {"Zhang Li", "ZL", 1};
    members[1] = {"Mark", "M", 2};
    members[2] = {"Lisa", "L", 3};
    members[3] = {"7eleven", "#E", 4};
    struct Case {
        const char* text;
        std::vector<int> shown;
    } cases[] = {
        {"l", {3, 1, 4}},  // Lisa at 0, ZL's initials at 1, "7eleven" at 3
        {"zl", {1}},
        {"q", {}},
        {"", {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        vqMemberPages pages;
        pages.Reset(members, c.text);
        std::vector<int> shown;
        // Four members are too few for headings, so each row is a member. Its index refers to
        // pages.Members(), not to the vector passed in.
        for (const vqMemberPages::Row& row : pages.NextPage())
            shown.push_back(pages.Members()[row.member].userId);
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

TEST(MemberPages, ANameWithoutALetterInitialStandsUnderHash) {
    // Twenty is the smallest count that brings headings. Member 100 is alone under '#', so its row
    // directly after the heading is also the last of its group.
    std::vector<vqMemberSortRecord> members = Members(20);
    members[0].initials = "#";
    members[0].name = "1st";
    vqMemberPages pages;
    pages.Reset(members, "");
    const std::vector<vqMemberPages::Row> rows = pages.NextPage();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows[0].heading);
    EXPECT_EQ(rows[0].letter, '#') << "'#' sorts before the letters";
    EXPECT_EQ(pages.Members()[rows[1].member].userId, 100);
    EXPECT_TRUE(rows[1].lastOfGroup);
}

}  // namespace
