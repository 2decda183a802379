/*
 * Checks the date wheels: the date they open on, how they snap and clamp, and how a confirmed or
 * abandoned choice leaves the screen. The clock is pinned, so "today" and the last year on offer
 * are fixed. A test pushes the selector's scene over a first one, moves a wheel by its scroll
 * offset, steps the harness and reads the selected date. Confirming either pops the scene and
 * calls the answer object, or shows a message box and stays.
 */
#include "ui/scene/vqDataSelector.h"

#include "base/vqClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using cocos2d::extension::CCScrollView;
using Wheel = vqDataSelector::Wheel;

// 19 December 2026, noon UTC: the same day in every time zone the tests run in.
int64_t FixedNow() {
    return 1797681600;
}

// Collects the answers in order; an empty list means that no date was sent.
class DateAnswers : public cocos2d::CCObject {
public:
    void OnDate(int year, int month, int day) { dates.push_back({year, month, day}); }
    std::vector<std::array<int, 3>> dates;
};

// A selector pushed over a first scene, on the shipped layout.
class DateSelector : public ::testing::Test {
protected:
    // The harness is built first, then the resource root and the clock are set, as a selector
    // needs both when it opens.
    DateSelector() : harness(cocos2d::CCSize(1080, 1920), 160) {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        vq_set_now_source(FixedNow);
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // The clock source and the file utilities are shared by the whole process, so both are reset
    // here; otherwise the next test would inherit the fixed date and this resource root.
    ~DateSelector() override {
        vq_set_now_source(nullptr);
        vqtest::EngineHarness::purgeFileUtils();
    }
    // Zeros for year, month and day open the selector on today. The selector is the first child of
    // the scene that it returns.
    vqDataSelector* open(int refuseFuture, int year, int month, int day) {
        cocos2d::CCScene* scene = vqDataSelector::scene(&answers, dateselected_selector(DateAnswers::OnDate),
                                                        refuseFuture, year, month, day);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        EXPECT_TRUE(scene->isTransparent()) << "the screen above the wheels went dark";
        harness.director().pushScene(scene);
        harness.step();
        auto* selector = dynamic_cast<vqDataSelector*>(scene->getChildren()->objectAtIndex(0));
        EXPECT_NE(selector->GetWheel(Wheel::kDayWheel), nullptr);
        return selector;
    }
    // Lets the wheel go at this many rows from its start (the selector's own offsets count the same way).
    void scrollTo(vqDataSelector* selector, Wheel wheel, float rows) {
        // Offsets run negative as the wheel moves on, and row 0 is the highest value. On the month
        // wheel 8 rows give 12 - 8 = 4, April. The value may be a fraction or lie beyond either
        // end.
        selector->GetWheel(wheel)->setContentOffset(ccp(0, -rows * selector->GetRowHeight()), false);
        harness.step();
    }
    std::array<int, 3> selected(vqDataSelector* selector) {
        return {selector->GetSelectedYear(), selector->GetSelectedMonth(), selector->GetSelectedDay()};
    }
    // Calls the handler directly, so these tests do not depend on where the button sits.
    static void confirm(vqDataSelector* selector) {
        selector->OnConfirm(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    }

    vqtest::EngineHarness harness;
    DateAnswers answers;
    vqtest::RecordingDialogs dialogs;
    // Declared after dialogs, so the registration ends before the object it points to is
    // destroyed.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
};

TEST_F(DateSelector, OpensOnTodayAndAConfirmedDateIsAnsweredAsTheScenePops) {
    // Taken before the push, so an equal depth at the end means that the selector's scene is gone.
    const int depth = harness.director().getSceneStackCount();
    vqDataSelector* selector = open(1, 0, 0, 0);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selected(selector), (std::array<int, 3>{2026, 12, 19}));
    EXPECT_EQ(selector->GetMiddleValue(Wheel::kYearWheel), 2026);
    EXPECT_EQ(selector->GetMiddleValue(Wheel::kMonthWheel), 12);
    EXPECT_EQ(selector->GetMiddleValue(Wheel::kDayWheel), 19);
    confirm(selector);
    harness.step();
    EXPECT_EQ(answers.dates, (std::vector<std::array<int, 3>>{{2026, 12, 19}}))
        << "today is not in the future";
    EXPECT_EQ(harness.director().getSceneStackCount(), depth) << "back on the first scene";
}

TEST_F(DateSelector, TheBackKeyLeavesWithoutADate) {
    const int depth = harness.director().getSceneStackCount();
    ASSERT_NE(open(0, 2020, 5, 6), nullptr);
    EXPECT_TRUE(harness.backKey());
    harness.step();
    EXPECT_TRUE(answers.dates.empty());
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
}

// A wheel let go between rows snaps to the nearer one; a shorter month or a common year takes the day
// down to the month's last.
TEST_F(DateSelector, TheDayFollowsTheMonthAndTheYearItStandsIn) {
    // The month wheel at 8.4 rows snaps to 8, April, and the 31st drops to the 30th; at 8.6 it
    // snaps to 9, March, and the 31st stays. Offsets past an end stop at the last row there: -2 on
    // the year wheel gives 2026, and 200 gives 2026 - 77 = 1949.
    struct Case {
        std::array<int, 3> from;
        Wheel wheel;
        float rows;  // the wheel's offset in rows from its start
        std::array<int, 3> to;
    } const cases[] = {
        {{2024, 3, 31}, Wheel::kMonthWheel, 12 - 4, {2024, 4, 30}},
        {{2024, 3, 31}, Wheel::kMonthWheel, 12 - 4 + 0.4f, {2024, 4, 30}},
        {{2024, 3, 31}, Wheel::kMonthWheel, 12 - 4 + 0.6f, {2024, 3, 31}},
        {{2024, 2, 29}, Wheel::kYearWheel, 2026 - 2023, {2023, 2, 28}},
        {{2024, 2, 29}, Wheel::kYearWheel, 2026 - 2020, {2020, 2, 29}},
        {{2024, 5, 10}, Wheel::kDayWheel, 31 - 25, {2024, 5, 25}},
        {{2024, 5, 10}, Wheel::kYearWheel, -1, {2026, 5, 10}},
        {{2024, 5, 10}, Wheel::kYearWheel, -2, {2026, 5, 10}},
        {{2024, 5, 10}, Wheel::kYearWheel, 200, {2026 - 77, 5, 10}},
        {{2024, 5, 10}, Wheel::kMonthWheel, -3, {2024, 12, 10}},
        {{2024, 5, 10}, Wheel::kMonthWheel, 40, {2024, 1, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from[0]) + "-" + std::to_string(c.from[1]) + " wheel " +
                     std::to_string(c.wheel) + " at " + std::to_string(c.rows));
        vqDataSelector* selector = open(0, c.from[0], c.from[1], c.from[2]);
        ASSERT_NE(selector, nullptr);
        scrollTo(selector, c.wheel, c.rows);
        EXPECT_EQ(selected(selector), c.to);
        EXPECT_EQ(selector->GetMiddleValue(Wheel::kDayWheel), c.to[2]) << "the day wheel shows the selection";
        // Popped each time, so the next case opens over the first scene again.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(DateSelector, ADateAfterTodayIsRefusedWhenFutureDatesAre) {
    vqDataSelector* selector = open(1, 2026, 12, 20);
    ASSERT_NE(selector, nullptr);
    // Taken with the selector already pushed, unlike in the tests above: an unchanged depth here
    // means that it is still open.
    const int depth = harness.director().getSceneStackCount();
    confirm(selector);
    harness.step();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_reg_bad_birthday"});
    EXPECT_TRUE(answers.dates.empty());
    EXPECT_EQ(harness.director().getSceneStackCount(), depth) << "the selector stays";

    // The same selector goes on after the refusal. December has 31 rows, so 31 - 19 = 12 rows down
    // is the 19th, which is today and accepted.
    scrollTo(selector, Wheel::kDayWheel, 31 - 19);
    confirm(selector);
    harness.step();
    EXPECT_EQ(answers.dates, (std::vector<std::array<int, 3>>{{2026, 12, 19}}));

    vqDataSelector* free = open(0, 2026, 12, 20);
    ASSERT_NE(free, nullptr);
    confirm(free);
    harness.step();
    EXPECT_EQ(answers.dates.back(), (std::array<int, 3>{2026, 12, 20}))
        << "allowed when the caller allows it";
}

}  // namespace
