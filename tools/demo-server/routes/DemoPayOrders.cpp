/*
 * Takes payments on orders held in the database and gives the buyer what a paid order contains.
 * LessonOrder opens an order with its whole price due, Charge takes coins and cards off that
 * amount, and PayByMoney settles whatever is left. Both payment methods run deliver in the same
 * transaction as the payment, so the two are kept or undone together. The methods share no
 * members: the state lives in pay_orders, pay_trades and the asset tables, with current_summary as
 * the amount still due. OrderJson only reads an order, and KeyMask stands apart, reading a single
 * meta value.
 */
#include "tools/demo-server/routes/DemoPayOrders.h"

#include "base/vqDigest.h"
#include "base/vqJson.h"

#include <algorithm>

namespace demo {
namespace {

// Written once nothing is left to pay; both grant functions test for it before they give anything.
constexpr int kPaid = 7;
// The currency_id under which assets and asset_details hold a user's coins.
constexpr int kCoinCurrency = 2;
// Bits of a trade's wayBits, which can be combined: 33 (1 + 32) announces coins and cards
// together.
constexpr int kCoinBit = 1;
constexpr int kCardBit = 32;
constexpr int kWaiting = 1;
constexpr int64_t kLiveAppId = 1068;

// A paid order's lessons take its user in; nothing for an order that is not paid.
bool grantLessons(DemoContext& context, const std::string& orderNo) {
    // For a part-paid order the SELECT yields no rows and the statement still succeeds, so Charge
    // can call deliver after any payment. OR IGNORE skips a membership that would break a
    // uniqueness rule, so the order's other lessons are still added.
    return context.db.run(
        "INSERT OR IGNORE INTO live_members (live_id, user_id) SELECT l.live_id, o.user_id FROM pay_order_lessons l "
        "JOIN pay_orders o ON o.master_no = l.master_no WHERE l.master_no = ? AND o.order_state = ?",
        {orderNo, static_cast<int64_t>(kPaid)});
}

// A paid coin order adds its coins to its buyer's balance and history, once; nothing for other orders.
bool grantCoins(DemoContext& context, const std::string& orderNo) {
    const DbRows rows = context.db.select(
        "SELECT c.coins, o.user_id FROM pay_order_coins c JOIN pay_orders o ON o.master_no = c.master_no "
        "WHERE c.master_no = ? AND o.order_state = ? AND c.granted = 0",
        {orderNo, static_cast<int64_t>(kPaid)});
    // No row means the order has no coins, is not paid yet, or was granted before. This must count
    // as success, because false would make the caller roll back the payment.
    if (rows.empty())
        return true;
    const int64_t coins = DemoDatabase::toInt(rows[0][0]);
    const DbValues owner = {DemoDatabase::toInt(rows[0][1]), static_cast<int64_t>(kCoinCurrency)};
    // The order of these statements matters. The first makes sure there is a row for the UPDATE to
    // change, and the history row copies the amount after that update: a balance of 30 and 100
    // bought coins give amount 100 and current_amount 130. No transaction is opened here; the
    // caller's covers all four, so granted cannot be set without the coins.
    return context.db.run("INSERT INTO assets (user_id, currency_id, amount) SELECT ?, ?, 0 WHERE NOT EXISTS "
                          "(SELECT 1 FROM assets WHERE user_id = ? AND currency_id = ?)",
                          {owner[0], owner[1], owner[0], owner[1]}) &&
           context.db.run("UPDATE assets SET amount = amount + ?, in_amount = in_amount + ? WHERE user_id = ? AND "
                          "currency_id = ?",
                          {coins, coins, owner[0], owner[1]}) &&
           context.db.run("INSERT INTO asset_details (user_id, currency_id, in_time, remark, amount, amount_status, "
                          "current_amount) SELECT user_id, currency_id, strftime('%s', 'now'), 'Bought coins', ?, 1, "
                          "amount FROM assets WHERE user_id = ? AND currency_id = ?",
                          {coins, owner[0], owner[1]}) &&
           context.db.run("UPDATE pay_order_coins SET granted = 1 WHERE master_no = ?", {orderNo});
}

// What a paid order gives its buyer.
bool deliver(DemoContext& context, const std::string& orderNo) {
    return grantLessons(context, orderNo) && grantCoins(context, orderNo);
}

}  // namespace

vqJson* DemoPayOrders::OrderJson(DemoContext& context, const std::string& orderNo) {
    // The user_id condition makes another user's order look like one that does not exist. The row
    // indexes below follow the column order of this SELECT, so a new column belongs at its end.
    const DbRows rows = context.db.select(
        "SELECT master_no, describle, payee, allow_coin, allow_card, app_id, sub_id, trade_summary, "
        "current_summary, paid_rmb, paid_vex, order_state, create_time, product FROM pay_orders WHERE master_no = ? "
        "AND user_id = ?",
        {orderNo, context.userId});
    if (rows.empty())
        return nullptr;
    const DbRow& row = rows[0];
    auto* order = new vqJson();
    order->setStdString("master_no", row[0]);
    order->setStdString("describle", row[1]);
    order->setStdString("payee", row[2]);
    order->setInt64("allow_vex_coin", DemoDatabase::toInt(row[3]));
    order->setInt64("allow_StoredvalueCard", DemoDatabase::toInt(row[4]));
    order->setInt64("app_id", DemoDatabase::toInt(row[5]));
    order->setInt64("sub_id", DemoDatabase::toInt(row[6]));
    order->setInt64("trade_summary", DemoDatabase::toInt(row[7]));
    order->setInt64("current_summary", DemoDatabase::toInt(row[8]));
    order->setInt64("paid_RMB", DemoDatabase::toInt(row[9]));
    order->setInt64("paid_Vex", DemoDatabase::toInt(row[10]));
    order->setInt64("order_state", DemoDatabase::toInt(row[11]));
    order->setStdString("create_time", row[12]);
    order->setString("deal_time", "");
    // The order is shown as a single product priced at trade_summary, the full price, which stays
    // the same while current_summary falls with each payment.
    auto* product = new vqJson();
    product->setInt("num", 1);
    product->setInt64("p_price", DemoDatabase::toInt(row[7]));
    product->setStdString("name", row[13]);
    order->appendObjectToArray("simple_product", product, true);
    return order;
}

bool DemoPayOrders::KeyMask(DemoContext& context, std::string* mask) {
    const std::string hex = context.db.selectOne("SELECT value FROM meta WHERE key = 'pay_key_mask'", {});
    // Two hex digits make one byte, so 16 digits give the 8 bytes; a pair "1f" becomes 31. With
    // any other length *mask keeps its old content.
    if (hex.size() != 16)
        return false;
    mask->clear();
    for (size_t i = 0; i < hex.size(); i += 2)
        mask->push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return true;
}

const char* DemoPayOrders::Charge(DemoContext& context, const std::string& orderNo, const std::string& tradeNo,
                                  int64_t coins, const std::vector<vqJsonNode*>& cards, int64_t wayBits) {
    // An unknown order counts as 0 due, so a positive payment for it is refused by the comparison
    // with due further down.
    const int64_t due = DemoDatabase::toInt(
        context.db.selectOne("SELECT current_summary FROM pay_orders WHERE master_no = ?", {orderNo}, "0"));
    const int64_t balance = DemoDatabase::toInt(context.db.selectOne(
        "SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?",
        {context.userId, static_cast<int64_t>(kCoinCurrency)}, "0"));
    if (coins > balance)
        return "You do not have so many coins.";
    // Coins and cards must each be present exactly when their bit is set. With wayBits 33, a
    // payment of coins alone is refused.
    if ((coins > 0) != ((wayBits & kCoinBit) != 0) || (!cards.empty()) != ((wayBits & kCardBit) != 0))
        return "The payment does not match its trade.";
    int64_t total = coins;
    for (vqJsonNode* node : cards) {
        vqJson* card = node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
        const int64_t value = card ? card->getInt64("cardvalue", 0) : 0;
        const std::string id = card ? card->getString("cardid", "") : "";
        // A card that is unknown, belongs to another user or has status 1 counts as holding 0, so
        // the check below refuses it.
        const int64_t left = DemoDatabase::toInt(context.db.selectOne(
            "SELECT amount FROM pay_cards WHERE c_id = ? AND user_id = ? AND status <> 1", {id, context.userId}, "0"));
        // A node that is not an object has value 0 and ends here, which is why the second loop can
        // use value.object without looking at the kind.
        if (value <= 0 || value > left)
            return "A card does not hold that much.";
        total += value;
    }
    if (total > due)
        return "The payment is more than is due.";
    if (!context.db.run("BEGIN IMMEDIATE"))
        return "The payment could not be made.";
    // Each later statement runs only while done is true, so the first failure skips the rest and
    // leads to the ROLLBACK. Without coins this subtracts 0 and changes no balance.
    bool done = context.db.run("UPDATE assets SET amount = amount - ?, out_amount = out_amount + ? WHERE user_id = ? "
                               "AND currency_id = ?",
                               {coins, coins, context.userId, static_cast<int64_t>(kCoinCurrency)});
    for (vqJsonNode* node : cards) {
        vqJson* card = node->value.object;
        const int64_t value = card->getInt64("cardvalue", 0);
        done = done && context.db.run("UPDATE pay_cards SET amount = amount - ?, out_amount = out_amount + ? WHERE "
                                      "c_id = ? AND user_id = ?",
                                      {value, value, std::string(card->getString("cardid", "")), context.userId});
    }
    // SQL computes all the assignments from the old row, so the CASE subtracts total from the
    // amount due before this payment. With 100 due, 30 coins and a card for 50 leave 20 due and
    // the state as it was; a card for 70 makes it kPaid. Only the coins go into paid_vex. deliver
    // has to come last, because it reads the new order_state.
    done = done &&
           context.db.run("UPDATE pay_orders SET current_summary = current_summary - ?, paid_vex = paid_vex + ?, "
                          "order_state = CASE WHEN current_summary - ? <= 0 THEN ? ELSE order_state END WHERE "
                          "master_no = ?",
                          {total, coins, total, static_cast<int64_t>(kPaid), orderNo}) &&
           context.db.run("UPDATE pay_trades SET state = 1 WHERE trade_no = ?", {tradeNo}) &&
           deliver(context, orderNo);
    context.db.run(done ? "COMMIT" : "ROLLBACK");
    return done ? nullptr : "The payment could not be made.";
}

bool DemoPayOrders::PayByMoney(DemoContext& context, const std::string& tradeNo) {
    // A trade in state 2 no longer matches, nor does an order that has left kWaiting, so a second
    // report of the same payment returns false and changes nothing.
    const DbRows rows = context.db.select(
        "SELECT t.master_no, o.current_summary FROM pay_trades t JOIN pay_orders o ON o.master_no = t.master_no "
        "WHERE t.trade_no = ? AND t.state < 2 AND o.order_state = 1 AND t.money > 0",
        {tradeNo});
    if (rows.empty())
        return false;
    if (!context.db.run("BEGIN IMMEDIATE"))
        return false;
    // Both assignments read the old current_summary: an order of 100 with 30 already paid in coins
    // adds 70 to paid_rmb and ends with 0 due.
    const bool done =
        context.db.run("UPDATE pay_orders SET paid_rmb = paid_rmb + current_summary, current_summary = 0, "
                       "order_state = ? WHERE master_no = ?",
                       {static_cast<int64_t>(kPaid), rows[0][0]}) &&
        context.db.run("UPDATE pay_trades SET state = 2 WHERE trade_no = ?", {tradeNo}) &&
        deliver(context, rows[0][0]);
    context.db.run(done ? "COMMIT" : "ROLLBACK");
    return done;
}

std::string DemoPayOrders::LessonOrder(DemoContext& context, const std::vector<std::string>& lessonIds,
                                       const std::string& name, const std::string& payee, int64_t price,
                                       bool* paid) {
    std::vector<std::string> ids = lessonIds;
    // Order and repeats must not affect the number: the ids b, a, a become a, b, and user 12 gets
    // the key "12", "a", "b" joined by line breaks.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // The number names the buyer and the lessons, so that buying them again continues the same order.
    std::string key = std::to_string(context.userId);
    for (const std::string& id : ids)
        key += "\n" + id;
    // 40 hex digits and the closing zero; the order number uses the first 16 digits.
    char digest[41];
    vq_sha1_hex(key.data(), static_cast<int>(key.size()), digest);
    const std::string orderNo = "LIVE-" + std::string(digest, 16);
    if (!context.db.run("BEGIN IMMEDIATE"))
        return "";
    // When the number already exists, OR IGNORE keeps the stored row, so its price, amount due and
    // state stand even if this call brings another price.
    bool done = context.db.run(
        "INSERT OR IGNORE INTO pay_orders (master_no, user_id, app_id, describle, payee, product, allow_coin, "
        "allow_card, trade_summary, current_summary, order_state, create_time) VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, ?, "
        "?, datetime('now', 'localtime'))",
        {orderNo, context.userId, kLiveAppId, name, payee, name, price, price, static_cast<int64_t>(kWaiting)});
    for (const std::string& id : ids)
        done = done && context.db.run("INSERT OR IGNORE INTO pay_order_lessons (master_no, live_id) VALUES (?, ?)",
                                      {orderNo, id});
    context.db.run(done ? "COMMIT" : "ROLLBACK");
    // On failure *paid is not written, so the caller must look at the returned number first.
    if (!done)
        return "";
    *paid = DemoDatabase::toInt(context.db.selectOne("SELECT order_state FROM pay_orders WHERE master_no = ?",
                                                     {orderNo}, "0")) == kPaid;
    return orderNo;
}

}  // namespace demo
