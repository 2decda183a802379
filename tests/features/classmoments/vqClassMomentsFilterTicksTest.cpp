#include "features/classmoments/filters/vqClassMomentsFilterTicks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace {

using Mode = vqClassMomentsFilterTicks::Mode;

// Taps after opening, then confirm: what is stored and what the next opening shows.
TEST(ClassMomentsFilterTicks, TapsConfirmAndReopen) {
    struct Case {
        Mode mode;
        std::vector<int> taps;
        bool confirmed;
        std::vector<int> stored;
    } cases[] = {
        {Mode::PhotoKinds, {1, 2}, true, {1, 2}},  // two kinds untick "all"
        {Mode::PhotoKinds, {1, 2, 0}, true, {0}},  // "all" after two kinds unticks both
        {Mode::PhotoKinds, {0}, false, {0}},       // nothing ticked: refused, "all" kept
        {Mode::PhotoKinds, {3, 3}, false, {0}},    // a kind ticked and unticked leaves nothing
        {Mode::Publisher, {1}, true, {1}},         // mine
        {Mode::Publisher, {1, 1}, true, {1}},      // a ticked option stays ticked
        {Mode::Publisher, {1, 0}, true, {0}},
    };
    for (const Case& c : cases) {
        vqClassMomentsFilterTicks ticks(c.mode);
        ticks.Open();
        for (int tap : c.taps)
            ticks.Tap(tap);
        EXPECT_EQ(ticks.Confirm(), c.confirmed) << c.taps.size();
        EXPECT_EQ(ticks.Confirmed(), c.stored) << c.taps.size();
        ticks.Open();
        for (int i = 0; i < ticks.GetCount(); ++i) {
            const bool stored = std::find(c.stored.begin(), c.stored.end(), i) != c.stored.end();
            EXPECT_EQ(ticks.IsShownTicked(i), stored) << i;
        }
    }
}

// A cancelled pop-up leaves nothing behind: the next opening shows the ticks last confirmed.
TEST(ClassMomentsFilterTicks, ACancelledPopupShowsTheConfirmedTicksNextTime) {
    vqClassMomentsFilterTicks ticks(Mode::PhotoKinds);
    ticks.Open();
    ticks.Tap(4);
    ASSERT_TRUE(ticks.Confirm());
    ticks.Open();
    ticks.Tap(0);
    ticks.Tap(7);
    ticks.Open();
    EXPECT_TRUE(ticks.IsShownTicked(4));
    EXPECT_FALSE(ticks.IsShownTicked(7));
    EXPECT_FALSE(ticks.IsShownTicked(0));
    EXPECT_EQ(ticks.GetCaptionIndex(), 4);
}

}  // namespace
