/*
 * Checks the coupon choice scene: the value printed on a card, the tab it opens on, the coupon
 * shown as checked and what a pick does. The scene gets two coupon lists and a pointer to the
 * chosen id, so a test fills the fixture's members before open() and reads the pick back from the
 * same member. Cards are compared by pointer, which shows whether a tab was built again.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCScene.h"
#include "features/bookmall/settlement/vqBookMallCouponScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Amounts are in hundredths: the condition 5099 shows as "from 50", with the rest dropped. The
// dates are seconds since 1970 and show as 2027-01-01 and 2028-01-01.
vqBookMallCouponInfo Coupon(int id, int type, int value, std::string reason = "") {
    vqBookMallCouponInfo coupon;
    coupon.id = id;
    coupon.couponType = type;
    coupon.couponValue = value;
    coupon.conditionValue = 5099;
    coupon.startDate = 1798761600;
    coupon.endDate = 1830297600;
    coupon.name = "Coupon " + std::to_string(id);
    coupon.reason = std::move(reason);
    return coupon;
}

class CouponChoice : public BookMallFixture {
protected:
    vqBookMallCouponScene* open() {
        // The scene keeps the address of chosen to write the pick to, so that variable has to
        // outlive the scene; a fixture member does so for the length of a test.
        cocos2d::CCScene* scene = vqBookMallCouponScene::scene(usable, unusable, &chosen);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqBookMallCouponScene*>(scene->getUserData());
    }
    std::vector<CLCBase*> cells(vqBookMallCouponScene* screen) {
        std::vector<CLCBase*> found;
        for (int i = 0; i < screen->list()->GetCellCount(); ++i)
            found.push_back(CLCBase::AsControl(screen->list()->GetNodeAt(i)));
        return found;
    }
    std::string caption(const char* name) {
        auto* button = dynamic_cast<CLCButton*>(named(name));
        return button ? button->title : "(none)";
    }
    std::vector<vqBookMallCouponInfo> usable;
    std::vector<vqBookMallCouponInfo> unusable;
    // Starts at 0, an id that no coupon in these tests has.
    int chosen = 0;
};

TEST_F(CouponChoice, CardValuesOfDiscountsAndCash) {
    struct Case {
        int type;
        int value;
        const char* text;
    };
    // A discount value is in tenths of the number shown, so 75 reads 7.5 and 90 drops the zero.
    // Cash is cut to whole units, 1050 giving 10, and type 3 has no text.
    for (const Case& c : {Case{1, 75, "7.5 off"}, Case{1, 90, "9 off"}, Case{2, 1050, "10"}, Case{3, 500, ""}})
        EXPECT_EQ(vqBookMallCouponCardValue(Coupon(1, c.type, c.value)), c.text) << c.type << " " << c.value;
}

// The tab caption counts the coupons handed in, 2, while the list shows one card, because the
// coupon of type 7 is left out of the list but not of the count.
TEST_F(CouponChoice, NothingUsableOpensTheUnusableTabWithTheReasons) {
    unusable = {Coupon(4, 2, 1000, "Only for new books"), Coupon(5, 7, 100)};
    vqBookMallCouponScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shownTab(), vqBookMallCouponScene::kUnusable);
    EXPECT_EQ(caption("Button_6"), "usable 0");
    EXPECT_EQ(caption("Button_7"), "unusable 2");
    const std::vector<CLCBase*> shown = cells(screen);
    ASSERT_EQ(shown.size(), 1u) << "a coupon type this client does not know gets no card";
    EXPECT_EQ(Text(shown[0], "Label_reason"), "Only for new books");
    EXPECT_EQ(Text(shown[0], "Label_17"), "from 50");
    EXPECT_FALSE(shown[0]->FindByName("CheckBox_29")->isVisible()) << "nothing to pick";
}

TEST_F(CouponChoice, TheChosenCouponIsCheckedAndAPickClosesWithIt) {
    usable = {Coupon(1, 1, 75), Coupon(2, 2, 500)};
    unusable = {Coupon(3, 2, 900, "Too small an order")};
    chosen = 2;
    // The depth before opening; finding it again after the pick shows that the scene took itself
    // off the stack.
    const int under = harness.director().getSceneStackCount();
    vqBookMallCouponScene* screen = open();
    ASSERT_NE(screen, nullptr);
    std::vector<CLCBase*> shown = cells(screen);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Text(shown[0], "Label_16"), "7.5 off");
    // The discount card has its box under CheckBox_30 and the cash card under CheckBox_29, so the
    // name to look up depends on the coupon's type.
    EXPECT_FALSE(dynamic_cast<CLCCheckButton*>(shown[0]->FindByName("CheckBox_30"))->checked);
    EXPECT_TRUE(dynamic_cast<CLCCheckButton*>(shown[1]->FindByName("CheckBox_29"))->checked);
    EXPECT_EQ(Text(shown[1], "Label_12"), "2027-01-01-2028-01-01");

    click(CLCBase::AsControl(named("Button_6")));
    EXPECT_EQ(cells(screen), shown) << "the tab shown is not built again";
    click(CLCBase::AsControl(named("Button_7")));
    ASSERT_EQ(cells(screen).size(), 1u);
    click(CLCBase::AsControl(named("Button_6")));
    // The pointers read before the switch belong to cards that are gone, so the cells are fetched
    // again before one is clicked.
    shown = cells(screen);
    ASSERT_EQ(shown.size(), 2u) << "built again after a switch";

    // Picking the first card writes its id 1 over the earlier choice 2.
    click(dynamic_cast<CLCBase*>(shown[0]->FindByName("CheckBox_30")));
    harness.steps(2);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(harness.director().getSceneStackCount(), under);
}

}  // namespace
