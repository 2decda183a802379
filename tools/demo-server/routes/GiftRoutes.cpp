// The live rooms' statistics service: the gifts a pupil may send, cheapest first, their orders paid with
// gold coins and given, and the questions a host puts to the viewers.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// Sorting by price alone would leave gifts of equal price in no fixed order, so id breaks the tie.
// The column list pairs with the select by position: the first selected column, id, goes out as
// gift_id. A change to one needs the same change to the other.
DemoReply giftList(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setInt("result", 0);
    AppendRows(&body, "data",
               context.db.select("SELECT id, name, price, img, gif, display FROM gifts ORDER BY price, id", {}),
               {{"gift_id", DemoColumn::Int},
                {"gift_name"},
                {"gift_price", DemoColumn::Int},
                {"gift_img"},
                {"gift_gif"},
                {"display"}});
    return JsonReply(body);
}

// A question by its id: its kind and number of options.
DemoReply questionInfo(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    const DbRows rows = context.db.select("SELECT main_id, choice_num FROM live_questions WHERE id = ?",
                                          {request.intParam("qst_id")});
    // An unknown id is answered with result 1 and a msg, and no data member is set.
    if (rows.empty()) {
        body.setInt("result", 1);
        body.setString("msg", "There is no such question.");
        return JsonReply(body);
    }
    body.setInt("result", 0);
    // The select filters on the id, and its rows go out through the same AppendRows as the gift
    // list, so a client reads data here as it reads it there.
    AppendRows(&body, "data", rows, {{"main_id", DemoColumn::Int}, {"choice_num", DemoColumn::Int}});
    return JsonReply(body);
}

// The currency_id of the assets row that payOrder reads and debits.
constexpr int64_t kGoldCoins = 3;
constexpr int64_t kMaxQuantity = 99;
// Sets a short balance apart from the other refusals here, which use result 1.
constexpr int kNotEnoughCoins = 8;
// An order moves one way: payOrder takes it from kOrdered to kPaid and giveGift from kPaid to
// kGiven. The numbers are stored in gift_orders.state, so renumbering them would change the
// meaning of saved rows. submitOrder's insert leaves the state out, so the table's default has to
// be kOrdered for payOrder to find a new order.
enum OrderState : int64_t { kOrdered = 0, kPaid = 1, kGiven = 2 };

// One piece or a few of a gift, ordered by the caller; the order number is the reply's "data".
DemoReply submitOrder(const DemoRequest& request, DemoContext& context) {
    const int64_t quantity = request.intParam("quantity");
    const DbRows gift =
        context.db.select("SELECT price FROM gifts WHERE id = ?", {request.intParam("gift_id")});
    // An unknown gift and a quantity out of range share one reply: 0 and 100 are refused, 1 and 99
    // pass.
    if (gift.empty() || quantity < 1 || quantity > kMaxQuantity)
        return ErrorReply(1, "There is no such gift.");
    // Counts the orders of all users, not just the caller's: with 41 orders stored, user 7 gets
    // "G7-42".
    const int64_t next =
        DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM gift_orders", {}, "0")) + 1;
    const std::string order = "G" + std::to_string(context.userId) + "-" + std::to_string(next);
    // The amount is fixed here as quantity times the current price, so 3 pieces at 20 store 60.
    // payOrder charges this stored amount, and a later change of price does not touch the order.
    if (!context.db.run(
            "INSERT INTO gift_orders (order_no, user_id, gift_id, quantity, amount) VALUES (?, ?, ?, ?, ?)",
            {order, context.userId, request.intParam("gift_id"), quantity,
             quantity * DemoDatabase::toInt(gift[0][0])}))
        return ErrorReply(1, "The order could not be made.");
    vqJson body;
    body.setInt("result", 0);
    body.setStdString("data", order);
    return JsonReply(body);
}

// Pays one of the caller's orders from the caller's gold coins.
DemoReply payOrder(const DemoRequest& request, DemoContext& context) {
    // Owner and state are part of the search, so another user's order and one already paid both
    // find no row. This keeps a repeated call from charging a paid order again.
    const DbRows order =
        context.db.select("SELECT amount FROM gift_orders WHERE order_no = ? AND user_id = ? AND state = ?",
                          {request.param("order_no"), context.userId, int64_t{kOrdered}});
    if (order.empty())
        return ErrorReply(1, "There is no such order to pay.");
    const int64_t amount = DemoDatabase::toInt(order[0][0]);
    const int64_t balance = DemoDatabase::toInt(
        context.db.selectOne("SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?",
                             {context.userId, kGoldCoins}, "0"));
    // A balance equal to the amount is enough; a user without a gold coin row counts as having 0.
    if (balance < amount)
        return ErrorReply(kNotEnoughCoins, "Not enough gold coins.");
    if (!context.db.run(
            "UPDATE assets SET amount = amount - ?, out_amount = out_amount + ? WHERE user_id = ? AND "
            "currency_id = ?",
            {amount, amount, context.userId, kGoldCoins}) ||
        !context.db.run("UPDATE gift_orders SET state = ? WHERE order_no = ?",
                        {int64_t{kPaid}, request.param("order_no")}))
        return ErrorReply(1, "The order could not be paid.");
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

// Gives a gift the caller has paid for and not given yet to a user of the platform.
DemoReply giveGift(const DemoRequest& request, DemoContext& context) {
    const int64_t receiver = request.intParam("receiver");
    // The caller names a gift and a quantity, not an order number, so the oldest paid order that
    // fits is taken. The quantity must match exactly: a paid order of 5 is not split to give 2.
    const std::string order = context.db.selectOne(
        "SELECT order_no FROM gift_orders WHERE user_id = ? AND gift_id = ? AND quantity = ? AND state = ? "
        "ORDER BY rowid LIMIT 1",
        {context.userId, request.intParam("gift_id"), request.intParam("quantity"), int64_t{kPaid}}, "");
    if (order.empty() || context.db.selectOne("SELECT 1 FROM users WHERE id = ?", {receiver}, "").empty())
        return ErrorReply(1, "There is no paid gift to give to that user.");
    // Once the state is kGiven the search above passes over this order, so the same request sent
    // again takes the next paid one, if there is one.
    if (!context.db.run("UPDATE gift_orders SET state = ?, receiver = ? WHERE order_no = ?",
                        {int64_t{kGiven}, receiver, order}))
        return ErrorReply(1, "The gift could not be given.");
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

}  // namespace

// The handlers have internal linkage, so these registrations are what makes them reachable. The
// three order handlers work on context.userId and therefore need the session.
void AddGiftRoutes(DemoRouter& router) {
    router.add("POST", "/statistic/order/SubmitOrder", DemoAccess::Session, submitOrder);
    router.add("POST", "/statistic/order/pay", DemoAccess::Session, payOrder);
    router.add("POST", "/statistic/gift/GiveGift", DemoAccess::Session, giveGift);
    router.add("POST", "/statistic/gift/GetGiftList", DemoAccess::Session, giftList);
    router.add("POST", "/statistic/qst/GetQstInfo", DemoAccess::Session, questionInfo);
}

}  // namespace demo
