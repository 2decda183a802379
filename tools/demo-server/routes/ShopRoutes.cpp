// The shop's coin products and their orders. An order is the session user's own order-centre order for one
// product, paid through the points payment; paying it adds the product's coins to the buyer's balance.

#include "base/vqJson.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <sodium.h>

#include <cstdint>
#include <string>

namespace demo {
namespace {

constexpr const char* kPath = "/shop/shop.ashx";
// Each handler here ends with one of these two codes in the reply's "c"; a refusal adds a text in
// "msg".
constexpr int kDone = 200;
constexpr int kRefused = 600;
// The shop's coin product whose detail tells whether coins are on sale.
constexpr int64_t kCoinProduct = 62;
constexpr int64_t kShopAppId = 1048;
constexpr int kWaiting = 1;

// Only fills the reply and does not end the handler, so the caller has to return right after it;
// otherwise the code below would go on and set "c" to kDone.
void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

void coinProductList(vqJson&, vqJson& reply, DemoContext& context) {
    const DbRows rows =
        context.db.select("SELECT id, name, price, discount FROM shop_coin_products ORDER BY position, id");
    // Set before the loop so that "v" is an array even when the table lists no product.
    reply.setEmptyArray("v");
    for (const DbRow& row : rows) {
        auto* product = new vqJson();
        product->setInt64("Id", DemoDatabase::toInt(row[0]));
        product->setStdString("Name", row[1]);
        product->setInt64("Price", DemoDatabase::toInt(row[2]));
        product->setInt64("Discount", DemoDatabase::toInt(row[3]));
        reply.appendObjectToArray("v", product, true);
    }
    reply.setInt("c", kDone);
}

// Coins are on sale while the shop lists any coin product.
void productDetail(vqJson& args, vqJson& reply, DemoContext& context) {
    // MIN over an empty table gives one NULL instead of no row; the test below takes an empty text
    // as nothing on sale.
    const std::string listed = context.db.selectOne("SELECT MIN(price) FROM shop_coin_products", {});
    if (args.getInt64("product_id", 0) != kCoinProduct || listed.empty()) {
        refuse(reply, "The product is not on sale.");
        return;
    }
    vqJson* detail = reply.getObject("v", true);
    detail->setInt("disvalue", 1);
    auto* price = new vqJson();
    price->setInt("price_type", 1);
    // The price shown is the lowest list price of all coin products, before any discount.
    price->setInt64("money", DemoDatabase::toInt(listed));
    detail->appendObjectToArray("sale_price", price, true);
    reply.setInt("c", kDone);
}

// Eight random bytes from libsodium become sixteen hex digits after "COIN-", 21 characters in all.
// The buffer has one byte more than the digits because sodium_bin2hex ends the text with a zero.
std::string newOrderNo() {
    unsigned char raw[8];
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    return std::string("COIN-") + hex;
}

// One product a time, at its discounted price; the order's number is the payment's text.
void submitOrder(vqJson& args, vqJson& reply, DemoContext& context) {
    // The request only chooses the product; its name, price, discount and coins are read from the
    // table.
    const DbRows rows = context.db.select("SELECT name, price, discount, coins FROM shop_coin_products WHERE id = ?",
                                          {args.getInt64("ProductId", 0)});
    if (rows.empty() || args.getInt64("ProductNumber", 0) != 1) {
        refuse(reply, "That product cannot be ordered.");
        return;
    }
    // The discount is the percentage still to pay: a price of 1000 at 85 gives 850. The integer
    // division drops fractions, so 99 at 85 gives 84.
    const int64_t due = DemoDatabase::toInt(rows[0][1]) * DemoDatabase::toInt(rows[0][2]) / 100;
    const std::string orderNo = newOrderNo();
    // SQLite takes the write lock here and not at the first insert, so when this fails there is
    // nothing to roll back yet.
    if (!context.db.run("BEGIN IMMEDIATE")) {
        refuse(reply, "The order could not be made.");
        return;
    }
    // The order and its coins share the order number and are stored together or not at all; a
    // failed first insert skips the second. The coins are copied now, so a later change of the
    // product leaves this order's amount as it was.
    const bool done =
        context.db.run("INSERT INTO pay_orders (master_no, user_id, app_id, describle, payee, product, allow_coin, "
                       "allow_card, trade_summary, current_summary, order_state, create_time) VALUES (?, ?, ?, ?, "
                       "'Quillan Shop', ?, 0, 0, ?, ?, ?, datetime('now', 'localtime'))",
                       {orderNo, context.userId, kShopAppId, rows[0][0], rows[0][0], due, due,
                        static_cast<int64_t>(kWaiting)}) &&
        context.db.run("INSERT INTO pay_order_coins (master_no, coins) VALUES (?, ?)",
                       {orderNo, DemoDatabase::toInt(rows[0][3])});
    context.db.run(done ? "COMMIT" : "ROLLBACK");
    if (!done) {
        refuse(reply, "The order could not be made.");
        return;
    }
    reply.setStdString("v", orderNo);
    reply.setInt("c", kDone);
}

}  // namespace

// All three calls share one path and are told apart by the method name.
void AddShopRoutes(DemoRouter& router) {
    router.addRemoteCall(kPath, "CoinProductList", coinProductList);
    router.addRemoteCall(kPath, "GetProductDetail", productDetail);
    router.addRemoteCall(kPath, "VexCoinSubmitOrder", submitOrder);
}

}  // namespace demo
