/*
 * Builds pupils from plain names, sorts them in place with SortPupilsByReading and compares the
 * order and the letters with what is expected. One test flattens the sorted list to a string; the
 * other passes it to LettersShown and FindPupilOfLetter, so the sort has to run before either of
 * them is called.
 */
#include "features/classtools/CGBKNameID.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<CGBKNameID> Pupils(const std::vector<std::string>& names) {
    std::vector<CGBKNameID> pupils;
    for (size_t i = 0; i < names.size(); ++i) {
        CGBKNameID pupil;
        pupil.userId = static_cast<int>(i + 1);
        pupil.displayName = names[i];
        pupils.push_back(pupil);
    }
    return pupils;
}

// "name:letter" for each pupil in order, the letter left out when none shows.
std::string Shown(const std::vector<CGBKNameID>& pupils) {
    std::string out;
    for (const CGBKNameID& pupil : pupils)
        out += pupil.displayName + (pupil.letter ? std::string(":") + pupil.letter : "") + " ";
    return out;
}

// Pupils go by the reading initial of their names, then by name without ASCII case; only more than twelve
// pupils show letters, each on the first pupil of its initial.
TEST(RedFlowerPupilOrder, ByInitialThenNameAndLettersOnlyAboveTwelve) {
    // In the last case thirteen pupils are enough for letters. The pupil with the empty name sorts
    // first and takes the A, so "a" after it shows none; b1, B2, b3 shows that case does not
    // count.
    struct Case {
        std::vector<std::string> names;
        bool letters;
        std::string shown;
    } cases[] = {
        {{"李明", "ben", "Ada", "王芳", "张伟", "amy"}, false, "Ada amy ben 李明 王芳 张伟 "},
        {{"Lu", "Ma", "Ng", "Oz", "Pi", "Qi", "Ru", "Su", "Tu", "Uv", "Vo", "Wu"}, false,
         "Lu Ma Ng Oz Pi Qi Ru Su Tu Uv Vo Wu "},
        {{"Lu", "Ma", "Ng", "Oz", "Pi", "Qi", "Ru", "Su", "Tu", "Uv", "Vo", "Wu", "李明"}, true,
         "Lu:L 李明 Ma:M Ng:N Oz:O Pi:P Qi:Q Ru:R Su:S Tu:T Uv:U Vo:V Wu:W "},
        {{"b1", "B2", "b3", "a", "", "王", "汪", "c", "d", "e", "f", "g", "h"}, true,
         ":A a b1:B B2 b3 c:C d:D e:E f:F g:G h:H 汪:W 王 "},
    };
    for (const Case& c : cases) {
        std::vector<CGBKNameID> pupils = Pupils(c.names);
        EXPECT_EQ(SortPupilsByReading(pupils), c.letters) << c.shown;
        EXPECT_EQ(Shown(pupils), c.shown);
    }
}

TEST(RedFlowerPupilOrder, TheIndexListsEachShownLetterOnceAndFindsItsPupil) {
    std::vector<CGBKNameID> pupils =
        Pupils({"Zed", "ann", "Bo", "bea", "王芳", "Cy", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo"});
    ASSERT_TRUE(SortPupilsByReading(pupils));
    // Thirteen pupils give twelve letters, since Bo and bea share the B.
    EXPECT_EQ(LettersShown(pupils), "ABCDEFGHIJWZ");
    struct Case {
        char letter;
        std::string pupil;  // empty: none
    } cases[] = {{'b', "bea"}, {'B', "bea"}, {'w', "王芳"}, {'K', ""}, {'1', ""}, {0, ""}};
    for (const Case& c : cases) {
        const int found = FindPupilOfLetter(pupils, c.letter);
        // The index is checked before it is used: -1 cast to size_t would point far outside the
        // vector. A miss compares as an empty name.
        EXPECT_EQ(found >= 0 ? pupils[static_cast<size_t>(found)].displayName : "", c.pupil) << c.letter;
    }
    std::vector<CGBKNameID> few = Pupils({"Ann", "Bo"});
    SortPupilsByReading(few);
    EXPECT_EQ(LettersShown(few), "");
    EXPECT_EQ(FindPupilOfLetter(few, 'A'), -1) << "no letters shown, none found";
}

}  // namespace
