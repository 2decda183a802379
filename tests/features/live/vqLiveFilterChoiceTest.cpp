/*
 * Drives vqLiveFilterChoice on its own, without a screen. A choice takes an option table, a flag
 * for several ticks and the selection to start from; taps then move the ticks, and selection()
 * turns them into keys and a joined header text. The result of tap() tells whether the choice
 * applies at once, which the single filter does and the multiple one does not.
 */
#include "features/live/vqLiveFilterChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveFilterChoice;

namespace {

const std::vector<vqLiveFilterChoice::Option> kGrades = {{-1, "All"}, {3, "P3"}, {7, "J1"}, {8, "J2"}};

std::vector<bool> Ticks(const vqLiveFilterChoice& choice) {
    std::vector<bool> ticks;
    for (size_t i = 0; i < choice.size(); ++i)
        ticks.push_back(choice.ticked(i));
    return ticks;
}

TEST(LiveFilterChoice, GradesTickSeveralAndTheFirstOptionStandsForNoLimit) {
    struct Case {
        const char* what;
        std::vector<int32_t> selection;
        std::vector<size_t> taps;
        std::vector<bool> ticks;
        std::vector<int32_t> keys;
        std::string header;
    };
    const Case cases[] = {
        {"two grades joined", {-1}, {1, 2}, {false, true, true, false}, {3, 7}, "P3;J1"},
        {"the first option unticks the others", {3, 7}, {0}, {true, false, false, false}, {-1}, ""},
        {"unticking the last grade ticks the first", {-1}, {1, 1}, {true, false, false, false}, {-1}, ""},
        {"a grade unticks the first", {-1}, {3}, {false, false, false, true}, {8}, "J2"},
        {"the selection shown when opened", {7, 8}, {}, {false, false, true, true}, {7, 8}, "J1;J2"},
    };
    for (const Case& c : cases) {
        vqLiveFilterChoice choice(kGrades, true, c.selection);
        // With several ticks allowed a tap reports false, since more taps may follow.
        for (size_t tap : c.taps)
            EXPECT_FALSE(choice.tap(tap)) << c.what;
        EXPECT_EQ(c.ticks, Ticks(choice)) << c.what;
        // Starts as "?" so that an empty header proves selection() wrote it.
        std::string header = "?";
        EXPECT_EQ(c.keys, choice.selection(&header)) << c.what;
        EXPECT_EQ(c.header, header) << c.what;
    }
}

TEST(LiveFilterChoice, SingleFiltersTakeOneOptionAndApplyAtOnce) {
    vqLiveFilterChoice choice(kGrades, false, {3});
    EXPECT_TRUE(choice.tap(2));
    EXPECT_EQ((std::vector<bool>{false, false, true, false}), Ticks(choice));
    std::string header;
    EXPECT_EQ(std::vector<int32_t>{7}, choice.selection(&header));
    EXPECT_EQ("J1", header);
    // Four options end at place 3, so 9 is refused without a result to apply.
    EXPECT_FALSE(choice.tap(9)) << "a place beyond the options";
}

TEST(LiveFilterChoice, AnUnknownSelectionSetsNoLimit) {
    // Key 42 is in no option, so the choice falls back to the first one, -1.
    vqLiveFilterChoice choice(kGrades, true, {42});
    std::string header = "?";
    EXPECT_EQ(std::vector<int32_t>{-1}, choice.selection(&header));
    EXPECT_EQ("", header);
}

}  // namespace
