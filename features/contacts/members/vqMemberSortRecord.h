#pragma once

#include <climits>
#include <string>

// One member of a zone as a sorted member list shows it: the shown name, one upper-case initial per
// character of it ('#' where a character has none), the user id and where a search text was found in the
// name and in the initials (byte positions, kNoMatch when absent or without a search).
struct vqMemberSortRecord {
    static constexpr int kNoMatch = INT_MAX;

    std::string name;
    std::string initials;
    int userId = 0;
    int nameMatch = kNoMatch;
    int initialsMatch = kNoMatch;

    // Sets both match positions for the text (case-insensitive); an empty text matches nothing.
    void Match(const std::string& text);
    bool Matched() const { return nameMatch != kNoMatch || initialsMatch != kNoMatch; }
    // The letter heading the member's group: the first initial from 'A' on, else '#'.
    char Letter() const;
    // The earlier of the two matches first; on a tie the initials, character by character as signed
    // characters, over the shorter length (equal prefixes keep their order under a stable sort).
    static bool Less(const vqMemberSortRecord& a, const vqMemberSortRecord& b);
};
