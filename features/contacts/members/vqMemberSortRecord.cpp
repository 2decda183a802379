/*
 * Finds a search text in a member's name and initials and orders members by the earlier hit, then
 * by initials.
 */
#include "features/contacts/members/vqMemberSortRecord.h"

#include "runtime/vqStringFunctions.h"

#include <algorithm>

namespace {

int PositionIn(const std::string& text, const std::string& word) {
    // An empty word must not count as found at 0, or every member would match without a search.
    if (word.empty())
        return vqMemberSortRecord::kNoMatch;
    const char* found = FindNoCase(text.c_str(), word.c_str());
    return found ? static_cast<int>(found - text.c_str()) : vqMemberSortRecord::kNoMatch;
}

}  // namespace

void vqMemberSortRecord::Match(const std::string& text) {
    nameMatch = PositionIn(name, text);
    initialsMatch = PositionIn(initials, text);
}

char vqMemberSortRecord::Letter() const {
    const char first = initials.empty() ? '#' : initials[0];
    return first >= 'A' && first <= 'Z' ? first : '#';
}

bool vqMemberSortRecord::Less(const vqMemberSortRecord& a, const vqMemberSortRecord& b) {
    // With hits at 4 in the name and 1 in the initials a member ranks as 1. Without a search both
    // sides are kNoMatch and the initials decide.
    const int first = std::min(a.nameMatch, a.initialsMatch);
    const int second = std::min(b.nameMatch, b.initialsMatch);
    if (first != second)
        return first < second;
    const size_t length = std::min(a.initials.size(), b.initials.size());
    for (size_t i = 0; i < length; ++i) {
        const auto x = static_cast<signed char>(a.initials[i]);
        const auto y = static_cast<signed char>(b.initials[i]);
        if (x != y)
            return x < y;
    }
    // "AB" and "ABC" compare as equal in both directions, so their order is left to the stable
    // sort.
    return false;
}
