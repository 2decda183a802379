/*
 * Follows one shipped order through list, detail and parcel pages and back, and checks the
 * confirmed receipt on both the client and the platform. The list page is pushed directly instead
 * of being reached through the mall, and stays on the stack below the others, which is why
 * returning is checked by comparing page pointers. Server answers arrive over later steps, so each
 * page's data is waited for before its labels are read.
 */
#include "engine/core/CCScene.h"
#include "features/bookmall/orders/vqBookMallLogisticsInfoScene.h"
#include "features/bookmall/orders/vqBookMallOrderDetailScene.h"
#include "features/bookmall/orders/vqBookMallOrderListScene.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "tests/e2e/DemoBookMallShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DemoBookMallOrderDetail = vqtest::DemoBookMallShell;

// Chen's books are on their way: he opens the order from his shipped orders, follows the parcel and confirms
// that the books came; the order centre holds the order received and the tab lists it no more.
TEST_F(DemoBookMallOrderDetail, APupilTracksHisShippedOrderAndConfirmsItsReceipt) {
    ASSERT_TRUE(signIn("pupil03", "pupil123"));
    // An empty scene forms the bottom of the stack, so the list can be pushed as it would be over
    // a real page and later be returned to.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // The 6 selects the shipped tab; it is the same number the opened order reports as its
    // order_state below.
    harness.director().pushScene(vqBookMallOrderListScene::scene(6, nullptr));
    harness.step();
    auto* orders = running<vqBookMallOrderListScene>();
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return orders->orders().size() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(orders->orders()[0].master_no, "DEMO-ORDER-1004");

    tapNode(named("Panel_m2"));
    auto* detail = running<vqBookMallOrderDetailScene>();
    ASSERT_NE(detail, nullptr) << "the order opens";
    ASSERT_TRUE(harness.stepUntil([&] { return !detail->order().items.empty(); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(detail->order().order_state, 6);
    EXPECT_EQ(text(named("Panel_address"), "Label_name"), "Chen Pupil 13800138003");
    EXPECT_NE(text(named("Panel_address"), "Label_address").find("1 School Road"), std::string::npos);
    // The list page had a Panel_m2 as well, but named() searches the running scene, so this one
    // belongs to the detail page.
    EXPECT_EQ(text(named("Panel_m2"), "Label_59"), "The small fox");
    // Amounts are whole numbers in the smallest unit: 3980 for the books and 800 in the other line
    // make the 4780 checked next.
    EXPECT_EQ(text(named("Panel_price"), "Label_price2"), vqBookMallPriceText(3980));
    EXPECT_EQ(text(named("Panel_price"), "Label_price1"), vqBookMallPriceText(800));
    EXPECT_EQ(text(named("Panel_m5"), "Label_33"), vqBookMallPriceText(4780));
    EXPECT_NE(text(named("Panel_order_information1"), "Label_order_time2").find("2026-12-28"), std::string::npos) << "the payment line came";

    tapNode(named("CheckBox_cancel"));
    auto* tracking = running<vqBookMallLogisticsInfoScene>();
    ASSERT_NE(tracking, nullptr) << "'Track parcel' opens the parcel's events";
    ASSERT_TRUE(harness.stepUntil([&] { return tracking->list()->GetCellCount() == 4; }));
    ASSERT_TRUE(settled());
    // The newest event comes first, so row 0 holds the latest of the four.
    CLCBase* newest = CLCBase::AsControl(tracking->list()->GetNodeAt(0));
    EXPECT_EQ(text(newest, "Label_49_0"), "The parcel is out for delivery.");
    tapNode(named("Button_3"));
    ASSERT_EQ(running<vqBookMallOrderDetailScene>(), detail);

    tapNode(named("CheckBox_pay"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_bookmall_is_delivery");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The question has already put a box on record, so waiting for a non-empty list would prove
    // nothing; the wait looks for the success text instead.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "@msg_bookmall_update_order_success"; }));
    // The platform's row moves from state 6 to 9, which is why the order no longer fits the list
    // opened for 6.
    EXPECT_EQ(platform.db().selectOne("SELECT order_state FROM pay_orders WHERE master_no = 'DEMO-ORDER-1004'", {}),
              "9");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // Closing the message leaves the detail page; the steps let the scene change happen before the
    // running page is read.
    harness.steps(2);
    ASSERT_EQ(running<vqBookMallOrderListScene>(), orders) << "back in the list";
    ASSERT_TRUE(settled());
    harness.steps(3);
    EXPECT_TRUE(orders->orders().empty()) << "the received order left the shipped tab";
}

}  // namespace
