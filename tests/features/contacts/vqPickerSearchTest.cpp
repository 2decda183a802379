/*
 * Calls the picker's ranking function directly with small candidate lists and compares the friend
 * ids it returns, best match first. One test covers the order and who is left out, the other text
 * that is cut short or of unequal length.
 */
#include "features/contacts/picker/vqPickerSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<vqPickerSearch::Candidate> Friends() {
    return {
        {1, "Ozzy Sam", "OS"},
        {2, "\xE8\xB5\xB5\xE5\xB0\x8F\xE6\x9D\xBE", "ZXS"},  // three characters, initials ZXS
        {3, "\xE5\xBC\xA0\xE4\xB8\x89", "ZS"},               // two characters, initials ZS
        {4, "Lin", "L"},
        {5, "", ""},
    };
}

// For "zs", friend 3 has both initials side by side, friend 2 has one between them, and friend 1
// finds z second and s sixth in its name, which gives 3, 2, 1.
TEST(PickerSearch, CharactersRankByHowSoonTheyFollowTheOnesMatchedBefore) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> ranked;
    } cases[] = {
        {"initials ZS before ZXS, both before a late match in a name", "zs", {3, 2, 1}},
        {"letter case does not count", "ZS", {3, 2, 1}},
        {"a Chinese character only after what matched before", "z\xE4\xB8\x89", {3}},
        {"a Chinese character alone", "\xE5\xB0\x8F", {2}},
        {"one miss and a friend is out", "zq", {}},
        {"a name's own letters", "lin", {4}},
        {"nothing typed", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqPickerSearch::Rank(Friends(), c.text), c.ranked) << c.what;
}

TEST(PickerSearch, CursorsStayInsideTheirTextAndOnCharacterStarts) {
    // Initials longer than the name and names shorter than their initials' positions, cut characters.
    std::vector<vqPickerSearch::Candidate> odd = {
        {1, "a", "ABCDEFGH"},
        {2, "\xE5\xBC", "Z"},
        {3, "zzzzzzzz", "Z"},
    };
    EXPECT_EQ(vqPickerSearch::Rank(odd, "ah"), std::vector<int>{1});
    EXPECT_EQ(vqPickerSearch::Rank(odd, "zz"), std::vector<int>{3});
    // Candidate 2 holds two of the character's three bytes, so its Z matches but the whole
    // character must not.
    EXPECT_EQ(vqPickerSearch::Rank(odd, "z\xE5\xBC\xA0"), std::vector<int>{});
}

}  // namespace
