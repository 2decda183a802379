/*
 * Presses the plus and minus buttons of the quantity input and checks the count, the total, the
 * state of both buttons and the number handed back. The input reports through a selector on an
 * Owner object, which keeps what it receives. Each case builds a fresh book, owner and scene, and
 * ends by confirming, which must return to the scene below.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/detail/vqBookMallInputCountScene.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// The counts the input handed back.
class Owner : public cocos2d::CCObject {
public:
    void OnCount(int, int count) { counts.push_back(count); }
    std::vector<int> counts;
};

class QuantityInput : public BookMallFixture {};

TEST_F(QuantityInput, StepsWithinTheLimitAndConfirmsTheCount) {
    // The fields minus and plus tell whether that button is checked afterwards, which it is while
    // a step in its direction is still possible.
    struct Case {
        int limit;
        const char* presses;  // '+' and '-'
        int count;
        bool minus;
        bool plus;
        const char* total;
    };
    // Counting starts at 1. With limit 3, "++" goes to 3, where plus goes off and 3 * 1990 shows
    // as P59.7. With limit 1 neither button works, and limit 0 sets no bound for these presses.
    const Case cases[] = {
        {1, "++", 1, false, false, "P19.9"},  {3, "++", 3, true, false, "P59.7"}, {3, "++-", 2, true, true, "P39.8"},
        {0, "++++", 5, true, true, "P99.5"},  {3, "-", 1, false, true, "P19.9"},
    };
    EXPECT_EQ(vqBookMallInputCountScene::scene(nullptr, nullptr, nullptr), nullptr);
    for (const Case& c : cases) {
        vqBookMallProductInfo book;
        book.Id = 5;
        book.ProductName = "The small fox";
        book.RealPrice = 1990;
        book.LimitBuyNumber = c.limit;
        cocos2d::CCRetained<Owner> owner(new Owner());
        // Gives up the reference that came with new, leaving the holder's as the one that keeps
        // the owner alive until the case ends.
        owner->release();
        cocos2d::CCScene* below = harness.director().getRunningScene();
        cocos2d::CCScene* scene =
            vqBookMallInputCountScene::scene(&book, owner.get(), bookmall_count_selector(Owner::OnCount));
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
        for (const char* press = c.presses; *press; ++press)
            click(dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(named(*press == '+' ? "CheckBox_54" : "CheckBox_53"))));
        EXPECT_EQ(Text(CLCBase::AsControl(named("Panel_card")), "Label_65"), std::to_string(c.count)) << c.limit << c.presses;
        EXPECT_EQ(dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(named("CheckBox_53")))->checked, c.minus) << c.presses;
        EXPECT_EQ(dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(named("CheckBox_54")))->checked, c.plus) << c.presses;
        EXPECT_EQ(Text(CLCBase::AsControl(named("Panel_card")), "Label_34_0_0_1"), c.total) << c.presses;
        tap("Panel_156");
        harness.steps(2);
        // Comparing the whole vector also proves that the count was handed back once, and not on
        // the presses before.
        EXPECT_EQ(owner->counts, std::vector<int>{c.count}) << c.limit << c.presses;
        EXPECT_EQ(harness.director().getRunningScene(), below) << "confirming closes the input";
    }
}

}  // namespace
