// The order centre and the pay-password and card calls of the points payment. Every call is the signed-in
// user's own: orders, cards and trades of others are not found. A coin and card payment ("Pay_Vex2") is
// taken only with a valid signature, for the session's own user and trade, and once within five minutes
// after a right pay password of that session's user; five wrong passwords refuse pay passwords for a quarter
// of an hour.

#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoDes.h"
#include "tools/demo-server/DemoPayPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoBookMall.h"
#include "tools/demo-server/routes/DemoPayOrders.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <sodium.h>

#include <ctime>
#include <string>

namespace demo {
namespace {

// A points payment runs through separate calls that share their state in the database. getPay
// turns an open order into a trade number, readPayCode checks the pay password and records the
// time in pay_password_checks, and payVex needs both: it finds the open trade, checks the
// signature, spends the recorded proof and hands coins and cards to DemoPayOrders::Charge. The
// remote calls fill a reply whose "c" is 200 or 600, with results under "v" or a reason in "msg",
// while the plain routes return a DemoReply.
constexpr const char* kPath = "/ordercenter/orderclient.ashx";
constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr int64_t kProofSeconds = 5 * 60;
constexpr int64_t kLockSeconds = 15 * 60;
constexpr int kMaxFailures = 5;
constexpr size_t kMaxCardsInPayment = 100;
constexpr size_t kMaxText = 256;

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

std::string meta(DemoContext& context, const char* key) {
    return context.db.selectOne("SELECT value FROM meta WHERE key = ?", {std::string(key)});
}

void getOrder(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string orderNo = args.getString("v1", "");
    // A number of more than 256 bytes is not looked up and is answered like an unknown order.
    vqJson* order = orderNo.size() <= kMaxText ? DemoPayOrders::OrderJson(context, orderNo) : nullptr;
    if (!order) {
        refuse(reply, "There is no such order.");
        return;
    }
    DemoBookMall::AddOrderDetail(order, context);
    reply.getObject("v", true)->setObject("v1", order, true);
    reply.setInt("c", kDone);
}

void getAppInfo(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string key = context.db.selectOne("SELECT gateway_key FROM pay_app_keys WHERE app_id = ?",
                                                 {static_cast<int64_t>(args.getInt("v1", 0))});
    std::string mask;
    if (key.empty() || !DemoPayOrders::KeyMask(context, &mask)) {
        refuse(reply, "The app takes no payments.");
        return;
    }
    // A fresh seed per call; its bytes XOR the mask give the key the gateway key is enciphered under.
    std::string seed(8, '\0');
    std::string desKey(8, '\0');
    for (size_t i = 0; i < seed.size(); ++i) {
        seed[i] = static_cast<char>('A' + randombytes_uniform(26));
        // Whoever holds the same mask gets the DES key back by XOR with the seed sent in "v3". A
        // seed byte 'A' (0x41) and a mask byte 0x03 give the key byte 0x42. The loop reads mask[0]
        // to mask[7], so the mask needs eight bytes.
        desKey[i] = static_cast<char>(seed[i] ^ mask[i]);
    }
    vqJson* v = reply.getObject("v", true);
    v->setStdString("v2", DemoDes::EncryptBase64(desKey, key));
    v->setStdString("v3", seed);
    reply.setInt("c", kDone);
}

void getPay(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string orderNo = args.getString("v1", "");
    const int bits = args.getInt("v2", -1);
    const DbRows rows = context.db.select(
        "SELECT current_summary FROM pay_orders WHERE master_no = ? AND user_id = ? AND order_state = 1",
        {orderNo, context.userId});
    // "v2" is a set of six bits, 0 to 63; a missing one reads as -1 and is refused. The value is
    // stored with the trade, and payVex later passes it to Charge.
    if (rows.empty() || bits < 0 || bits > 63) {
        refuse(reply, "The order cannot be paid.");
        return;
    }
    unsigned char raw[12];
    randombytes_buf(raw, sizeof raw);
    // Twelve random bytes make 24 hex digits and a closing zero, so a trade number is "T" and 24
    // digits.
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    const std::string tradeNo = std::string("T") + hex;
    if (!context.db.run("INSERT INTO pay_trades (trade_no, master_no, user_id, way_bits) VALUES (?, ?, ?, ?)",
                        {tradeNo, orderNo, context.userId, static_cast<int64_t>(bits)})) {
        refuse(reply, "The trade could not be made.");
        return;
    }
    vqJson* v = reply.getObject("v", true);
    v->setStdString("v1", tradeNo);
    v->setInt("v2", 0);
    v->setInt64("v3", DemoDatabase::toInt(rows[0][0]));
    reply.setInt("c", kDone);
}

// Spends the session user's right pay password, once.
bool takeProof(DemoContext& context) {
    const int64_t now = std::time(nullptr);
    const int64_t proven = DemoDatabase::toInt(context.db.selectOne(
        "SELECT proven_at FROM pay_password_checks WHERE user_id = ?", {context.userId}, "0"));
    // A proof is the time of a right password: one from 300 seconds ago still serves, one from 301
    // seconds ago does not. Zero stands for no proof or a spent one, which is why spending writes
    // 0.
    if (proven <= 0 || now - proven > kProofSeconds)
        return false;
    return context.db.run("UPDATE pay_password_checks SET proven_at = 0 WHERE user_id = ?", {context.userId});
}

void payVex(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string tradeNo = args.getString("v2", "");
    const int64_t coins = args.getInt64("v3", -1);
    const std::string cards = args.getString("v7", "");
    // The trade is found only while it is the caller's, in state 0, and its order in state 1, so a
    // trade or an order that has moved on is refused here.
    const DbRows trade = context.db.select(
        "SELECT t.master_no, o.app_id, o.sub_id, o.current_summary, t.way_bits FROM pay_trades t JOIN pay_orders o "
        "ON o.master_no = t.master_no WHERE t.trade_no = ? AND t.user_id = ? AND t.state = 0 AND "
        "o.order_state = 1",
        {tradeNo, context.userId});
    if (trade.empty() || args.getInt64("v1", 0) != context.userId || coins < 0 || cards.size() > 64 * 1024) {
        refuse(reply, "The payment is not yours to make.");
        return;
    }
    const int64_t appId = DemoDatabase::toInt(trade[0][1]);
    const int64_t subId = DemoDatabase::toInt(trade[0][2]);
    // The signed text names the trade twice and ends with the salt. User 7, trade T1, app 3, sub
    // 0, 50 coins and the card text [] give "7_T1_3_T1_0_50_[]_" and then the salt. App and sub
    // come from the stored order, not from the request.
    const std::string signing = std::to_string(context.userId) + "_" + tradeNo + "_" + std::to_string(appId) +
                                "_" + tradeNo + "_" + std::to_string(subId) + "_" + std::to_string(coins) + "_" +
                                cards + "_" + meta(context, "pay_vex_salt");
    char sign[33];
    vq_md5_hex(signing.data(), static_cast<int>(signing.size()), sign);
    if (args.getInt64("v4", 0) != appId || args.getInt64("v5", 0) != subId ||
        std::string(args.getString("v6", "")) != sign) {
        refuse(reply, "The payment's signature is wrong.");
        return;
    }
    // The proof is spent after the signature was found right, so a wrongly signed request leaves
    // it in place. From here on a failure, even an unreadable card list, costs the proof, and the
    // password has to be typed again.
    if (!takeProof(context)) {
        refuse(reply, "Type your pay password again.");
        return;
    }
    vqJson allocation;
    // The bare array is wrapped in an object so that it can be fetched by name: [] becomes
    // {"list":[]}.
    const std::string wrapped = "{\"list\":" + cards + "}";
    std::vector<vqJsonNode*>* list = allocation.parse(wrapped.c_str()) ? allocation.getArray("list") : nullptr;
    if (!list || list->size() > kMaxCardsInPayment) {
        refuse(reply, "The card list is not readable.");
        return;
    }
    // Charge gives null on success and otherwise the message for the caller.
    const char* failure = DemoPayOrders::Charge(context, trade[0][0], tradeNo, coins, *list,
                                                DemoDatabase::toInt(trade[0][4]));
    if (failure) {
        refuse(reply, failure);
        return;
    }
    reply.setInt("c", kDone);
}

DemoReply cards(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    const auto appId = BoundedNumber(request.param("app_id"), 0, INT32_MAX);
    if (!appId)
        return ErrorReply(kResultBadRequest, "app_id is no app.");
    AppendRows(&body, "data",
               context.db.select("SELECT c_id, app_id, sub_id, user_id, status, amount, in_amount, out_amount, "
                                 "begin_time, end_time FROM pay_cards WHERE user_id = ? ORDER BY c_id LIMIT 500",
                                 {context.userId}),
               {{"c_id"},
                {"app_id", DemoColumn::Int},
                {"sub_id", DemoColumn::Int},
                {"user_id", DemoColumn::Int},
                {"status", DemoColumn::Int},
                {"amount", DemoColumn::Int},
                {"in_amount", DemoColumn::Int},
                {"out_amount", DemoColumn::Int},
                {"begin_time", DemoColumn::Int},
                {"end_time", DemoColumn::Int}});
    return JsonReply(body);
}

// Only a form POST carries the password: an address would leave it in logs.
DemoReply readPayCode(const DemoRequest& request, DemoContext& context) {
    const int64_t now = std::time(nullptr);
    // Both updates below change an existing row only, so the row is made first; OR IGNORE keeps
    // the count of earlier tries.
    context.db.run("INSERT OR IGNORE INTO pay_password_checks (user_id) VALUES (?)", {context.userId});
    const DbRows state = context.db.select(
        "SELECT failures, locked_until FROM pay_password_checks WHERE user_id = ?", {context.userId});
    // While the lock runs even the right password is refused, and the try is not counted.
    if (!state.empty() && DemoDatabase::toInt(state[0][1]) > now)
        return ErrorReply(kResultNotAllowed, "Too many wrong pay passwords. Try again in a quarter of an hour.");
    std::string password;
    for (const auto& [name, value] : request.form)
        if (name == "pwd")
            password = value;
    const std::string digest =
        context.db.selectOne("SELECT digest FROM pay_passwords WHERE user_id = ?", {context.userId});
    // A password of more than 256 bytes is not digested; its empty text cannot match a stored
    // digest, so it counts as a wrong try.
    const std::string typed = password.size() <= kMaxText ? DemoPayPasswords::Digest(context.userId, password) : "";
    // The lengths are compared first because sodium_memcmp reads the same number of bytes from
    // both sides. Its running time does not show where the digests differ.
    if (!digest.empty() && typed.size() == digest.size() &&
        sodium_memcmp(typed.data(), digest.data(), digest.size()) == 0) {
        context.db.run("UPDATE pay_password_checks SET failures = 0, proven_at = ? WHERE user_id = ?",
                       {now, context.userId});
        return OkReply();
    }
    // With four failures stored, the next wrong password makes five: the count goes back to 0 and
    // the lock is set 900 seconds ahead, so counting starts afresh afterwards. A wrong password
    // also clears a proof that was not spent yet.
    const int64_t failures = (state.empty() ? 0 : DemoDatabase::toInt(state[0][0])) + 1;
    context.db.run("UPDATE pay_password_checks SET failures = ?, locked_until = ?, proven_at = 0 WHERE user_id = ?",
                   {failures >= kMaxFailures ? 0 : failures, failures >= kMaxFailures ? now + kLockSeconds : 0,
                    context.userId});
    return ErrorReply(kResultNotAllowed, "The pay password is wrong.");
}

DemoReply initPayCode(const DemoRequest&, DemoContext& context) {
    if (context.db.selectOne("SELECT digest FROM pay_passwords WHERE user_id = ?", {context.userId}).empty())
        return ErrorReply(kResultNotFound, "No pay password is set.");
    return OkReply();
}

}  // namespace

void AddOrderCentreRoutes(DemoRouter& router) {
    router.addRemoteCall(kPath, "GetOrder", getOrder);
    router.addRemoteCall(kPath, "getappinfo", getAppInfo);
    router.addRemoteCall(kPath, "getpay", getPay);
    router.addRemoteCall(kPath, "Pay_Vex2", payVex);
    router.add("POST", "/rest/asset/coupon/current", DemoAccess::Session, cards);
    router.add("POST", "/rest/pay/readpaycode.ashx", DemoAccess::Session, readPayCode);
    router.add("POST", "/rest/pay/initpaycode.ashx", DemoAccess::Session, initPayCode);
}

}  // namespace demo
