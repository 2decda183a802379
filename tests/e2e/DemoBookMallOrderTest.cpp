/*
 * Places and cancels book orders as one pupil, checking each stage against the platform's order
 * and cart tables. The fixture writes an address and a cart row straight into the database, so the
 * first test can go from cart to settlement, payment, paid page and order list without filling
 * anything in. The second test ignores that cart and works on two unpaid orders the demo data
 * already holds. Orders made by the settlement have numbers starting with "BM-", which is how the
 * fixture's query tells them from the demo ones.
 */
#include "app/shell/vqAppList.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/orders/vqBookMallOrderListScene.h"
#include "features/bookmall/paid/vqBookMallPaySuccessScene.h"
#include "features/bookmall/settlement/vqBookMallSettlementScene.h"
#include "features/bookmall/share/vqBookMallQRScene.h"
#include "features/mall/payment/vqVorinScene.h"
#include "features/mall/vqMallRegistration.h"
#include "tests/e2e/DemoBookMallShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ben's book orders against the demo platform: his cart settled, submitted and paid with the points payment.
class DemoBookMallOrder : public vqtest::DemoBookMallShell {
protected:
    // The base is set up first; the rows then go in before a test signs in, so the client finds
    // them on its first request. Address 80 is the default one, and the settlement is expected to
    // pick it by itself.
    void SetUp() override {
        DemoBookMallShell::SetUp();
        platform.db().run("INSERT INTO bm_addresses (id, user_id, username, mobile, province, city, county, detail, "
                          "isdefault) VALUES (80, 2002, 'Ben Pupil', '13900002002', 440000, 440100, 440106, "
                          "'2 Park Lane', 1)");
        platform.db().run("INSERT INTO bm_cart (user_id, book_id, count) VALUES (2002, 502, 1)");
    }
    // The columns are pasted into the statement, so an SQL expression works as well as a column
    // name: "current_summary || ' ' || order_state" gives "2500 1" for a new order. The "BM-%"
    // filter leaves out this user's DEMO-ORDER rows; without it the answer could come from one of
    // those.
    std::string order(const char* columns) {
        return platform.db().selectOne(
            (std::string("SELECT ") + columns + " FROM pay_orders WHERE user_id = 2002 AND master_no LIKE 'BM-%'")
                .c_str(),
            {}, "(none)");
    }

    // Kept as a member so that it lasts as long as the test; the payment page the settlement leads
    // to belongs to the mall feature, not to the book mall.
    vqMallRegistration mall;
};

// Ben opens his cart from the mall's tab bar, settles his one book to his default address, submits the order
// and pays it all with his coins and his stored-value card; the paid order is the order centre's.
TEST_F(DemoBookMallOrder, APupilSettlesHisCartAndPaysTheOrderWithCoinsAndHisCard) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(vqBookMallHomeScene::kAppId), nullptr);
    ASSERT_TRUE(settled());
    tapNode(named("CheckBox_73_0"));
    auto* cart = running<vqBookMallTrolleyScene>();
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return cart->items().size() == 1; }));
    ASSERT_TRUE(settled());
    tapNode(named("Panel_58"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBookMallSettlementScene>() != nullptr; }));
    auto* settlement = running<vqBookMallSettlementScene>();
    // The page is there before its prices are, so a total above zero marks that the price answer
    // has come.
    ASSERT_TRUE(harness.stepUntil([&] { return settlement->price().TotalPrice > 0; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(text(static_cast<CLCBase*>(settlement->rootControl), "Label_116"), "¥25");
    EXPECT_EQ(settlement->address().addressid, "80");
    EXPECT_EQ(settlement->books().size(), 1u);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;

    tapNode(named("Panel_113"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqVorinScene>() != nullptr; })) << "the payment opens";
    auto* payment = running<vqVorinScene>();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;
    // The ¥25 shown by the settlement is stored as 2500, and state 1 marks the order as not yet
    // paid.
    EXPECT_EQ(order("current_summary || ' ' || order_state"), "2500 1");
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM bm_cart WHERE user_id = 2002", {}), "0")
        << "the ordered book left the cart";
    // Coins and card are switched on one after the other, each followed by a wait, so that the
    // second choice starts from the finished result of the first.
    payment->ToggleCoins();
    ASSERT_TRUE(settled());
    payment->ToggleCards();
    ASSERT_TRUE(settled());
    payment->GetPasswordEdit()->SetText("135790");
    payment->Pay();
    // No box was on record when the payment opened, so the first one to appear is taken as the
    // answer to paying.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(dialogs.boxes.back().text, "@vorin_successed");
    EXPECT_EQ(order("order_state"), "7");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(3);
    EXPECT_EQ(running<vqBookMallSettlementScene>(), nullptr) << "a paid order ends the settlement";
    auto* paid = running<vqBookMallPaySuccessScene>();
    ASSERT_NE(paid, nullptr) << "the paid page takes its place";
    tapNode(named("Image_14"));
    auto* code = running<vqBookMallQRScene>();
    ASSERT_NE(code, nullptr);
    // The link names the book bought, 502, and the sharing user, 2002.
    EXPECT_NE(code->link().find("?bookid=502&shareuser=2002"), std::string::npos) << code->link();
    tapNode(named("Return"));
    ASSERT_EQ(running<vqBookMallPaySuccessScene>(), paid);
    // The depth is taken before the tap: an equal depth afterwards shows that the order list
    // replaced the paid page instead of being pushed on top of it.
    const int stack = harness.director().getSceneStackCount();
    tapNode(named("Button_check"));
    auto* orders = running<vqBookMallOrderListScene>();
    ASSERT_NE(orders, nullptr) << "the orders take the paid page's place";
    EXPECT_EQ(harness.director().getSceneStackCount(), stack);
    const std::string paidOrder = order("master_no");
    // The wait goes on while the order is absent or still shown in another state. The table held 7
    // just after paying but the list must show 5, so the two numbers cannot be swapped. The item
    // count is tested before items[0] is read.
    ASSERT_TRUE(harness.stepUntil([&] {
        for (const vqBookMallOrderInfo& shown : orders->orders())
            if (shown.master_no == paidOrder)
                return shown.order_state == 5 && shown.items.size() == 1 && shown.items[0].pid == 502;
        return false;
    })) << "the paid book order is listed as on its way";
    // With the settlement and the paid page gone from the stack, leaving the orders uncovers the
    // very cart page opened at the start.
    tapNode(named("Button_3"));
    EXPECT_EQ(running<vqBookMallTrolleyScene>(), cart) << "back in the cart, now empty";
}

// Ben looks at his unpaid book orders and cancels one; the order centre holds it cancelled.
TEST_F(DemoBookMallOrder, APupilCancelsAnUnpaidOrderFromHisOrders) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().pushScene(vqBookMallOrderListScene::scene(1, nullptr));
    harness.step();
    auto* orders = running<vqBookMallOrderListScene>();
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return orders->orders().size() == 2; })) << "his two unpaid orders";
    ASSERT_TRUE(settled());
    // The order of the two entries is not relied on. If the number is missing, index ends equal to
    // the size and the next check stops the test before it is used.
    size_t index = 0;
    while (index < orders->orders().size() && orders->orders()[index].master_no != "DEMO-ORDER-1001")
        ++index;
    ASSERT_LT(index, orders->orders().size());
    // The row's action is called directly with the index found, in place of a tap on the row.
    orders->onOrderAction(vqBookMallOrderListScene::kPayOrCancel, 1, index);
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The platform's state is waited for first, 4 being cancelled; the client's list follows later
    // and has its own wait.
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT order_state FROM pay_orders WHERE master_no = 'DEMO-ORDER-1001'", {}) ==
               "4";
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return orders->orders().size() == 1; })) << "the list loads again";
    EXPECT_EQ(orders->orders()[0].master_no, "DEMO-ORDER-1002");
}

}  // namespace
