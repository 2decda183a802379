// The signed-in user's balances and the history of each.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace demo {
namespace {

// "currecy_id" is spelled as the client reads it.
DemoReply userAssets(const DemoRequest&, DemoContext& context) {
    vqJson body;
    // Names and selected columns are paired by position, so a change to the SELECT's order needs
    // the same change in the list below it.
    AppendRows(
        &body, "data",
        context.db.select("SELECT currency_id, amount, in_amount, out_amount FROM assets WHERE user_id = ? "
                          "ORDER BY currency_id",
                          {context.userId}),
        {{"currecy_id", DemoColumn::Int},
         {"amount", DemoColumn::Int},
         {"in_amount", DemoColumn::Int},
         {"out_amount", DemoColumn::Int}});
    return JsonReply(body);
}

// A page of the user's own changes of one asset, newest first. Only known currencies and bounded pages.
DemoReply assetDetails(const DemoRequest& request, DemoContext& context) {
    constexpr int64_t kLastCurrency = 10;
    constexpr int64_t kLargestPage = 50;
    const std::optional<int64_t> currency = BoundedNumber(request.param("currecy"), 1, kLastCurrency);
    // The bounds keep a request from asking for an unlimited page, and starting at 1 keeps the
    // offset below from going negative.
    const std::optional<int64_t> size = BoundedNumber(request.param("page_size"), 1, kLargestPage);
    const std::optional<int64_t> page = BoundedNumber(request.param("page_index"), 1, DemoPaging::kMaxPage);
    if (!currency || !size || !page)
        return ErrorReply(kResultBadRequest, "That page does not exist.");
    vqJson body;
    // Changes are stamped in whole seconds, so rowid decides between those of the same second and
    // keeps pages from overlapping. Page 3 of size 20 skips (3 - 1) * 20 = 40 rows.
    AppendRows(
        &body, "data",
        context.db.select("SELECT in_time, remark, amount, amount_status, current_amount FROM asset_details "
                          "WHERE user_id = ? AND currency_id = ? ORDER BY in_time DESC, rowid DESC "
                          "LIMIT ? OFFSET ?",
                          {context.userId, *currency, *size, (*page - 1) * *size}),
        {{"in_time", DemoColumn::Int},
         {"remark", DemoColumn::Text},
         {"amount", DemoColumn::Int},
         {"amount_status", DemoColumn::Int},
         {"current_amount", DemoColumn::Int}});
    return JsonReply(body);
}

// Each row is a ratio: src_amount of the one currency buys dst_amount of the other. exchange
// applies the same table, so the list shows the rates it will use.
DemoReply exchangeRules(const DemoRequest&, DemoContext& context) {
    vqJson body;
    AppendRows(
        &body, "data",
        context.db.select("SELECT currency_src, currency_dst, src_amount, dst_amount FROM exchange_rules "
                          "ORDER BY currency_src, currency_dst"),
        {{"currecy_id_src", DemoColumn::Int},
         {"currecy_id_dst", DemoColumn::Int},
         {"src_amount", DemoColumn::Int},
         {"dst_amount", DemoColumn::Int}});
    return JsonReply(body);
}

// Adds delta to the user's balance of the currency and lists the change in the history.
bool moveBalance(DemoContext& context, int64_t currency, int64_t delta, const std::string& remark,
                 int64_t now) {
    // Makes up to three writes and stops at the first that fails. It opens no transaction itself,
    // so a caller has to run it inside one, as exchange does, for a failure halfway to leave
    // nothing behind.
    const DbValues owner = {context.userId, currency};
    // An UPDATE that matches no row succeeds without changing anything, so the row must exist
    // before the balance is moved.
    if (context.db.selectOne("SELECT COUNT(*) FROM assets WHERE user_id = ? AND currency_id = ?", owner,
                             "0") == "0" &&
        !context.db.run("INSERT INTO assets (user_id, currency_id, amount) VALUES (?, ?, 0)", owner))
        return false;
    // in_amount and out_amount are running totals that only grow. With delta -30 the balance falls
    // by 30 and out_amount rises by 30.
    const char* update = delta >= 0 ? "UPDATE assets SET amount = amount + ?, in_amount = in_amount + ? "
                                      "WHERE user_id = ? AND currency_id = ?"
                                    : "UPDATE assets SET amount = amount - ?, out_amount = out_amount + ? "
                                      "WHERE user_id = ? AND currency_id = ?";
    // The sign now lives in the choice of statement, so the size is bound without it, once for the
    // balance and once for the total.
    const int64_t size = delta >= 0 ? delta : -delta;
    if (!context.db.run(update, {size, size, context.userId, currency}))
        return false;
    // Read back after the update, because the history line records the balance that results from
    // the change.
    const int64_t balance = DemoDatabase::toInt(
        context.db.selectOne("SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?", owner, "0"));
    // The amount is listed without its sign and the status tells the direction, 1 for received and
    // 2 for spent. Spending 30 out of 100 is listed as amount 30, status 2, current_amount 70.
    return context.db.run(
        "INSERT INTO asset_details (user_id, currency_id, in_time, remark, amount, amount_status, "
        "current_amount) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {context.userId, currency, now, remark, size, int64_t{delta >= 0 ? 1 : 2}, balance});
}

// Spends amount of the source currency on the destination at the platform's rule, both balances in one
// transaction; refused without the rule or the balance.
DemoReply exchange(const DemoRequest& request, DemoContext& context) {
    constexpr int64_t kLargestExchange = 1000000;
    const std::optional<int64_t> source = BoundedNumber(request.param("currecy_src"), 1, 10);
    const std::optional<int64_t> target = BoundedNumber(request.param("currecy_dst"), 1, 10);
    const std::optional<int64_t> amount = BoundedNumber(request.param("amount"), 1, kLargestExchange);
    // Exchanging a currency for itself is refused here, before the rules are asked.
    if (!source || !target || !amount || *source == *target)
        return ErrorReply(kResultBadRequest, "That exchange does not exist.");
    const std::string remark = request.param("remark").substr(0, 100);
    // Filled inside the transaction and read after it, so the reply can name the step that stopped
    // the exchange.
    std::string refusal;
    // Rule and balance are read in the same transaction that moves the money, so the check and the
    // change belong together.
    const bool done = context.db.transaction([&] {
        const DbRows rule = context.db.select(
            "SELECT src_amount, dst_amount FROM exchange_rules WHERE currency_src = ? AND currency_dst = ?",
            {*source, *target});
        const int64_t from = rule.empty() ? 0 : DemoDatabase::toInt(rule[0][0]);
        const int64_t to = rule.empty() ? 0 : DemoDatabase::toInt(rule[0][1]);
        // A missing rule reads as 0 and ends here, which also keeps the division below from
        // dividing by 0. Bounding the rule's target at 1000000 keeps amount * to within 10^12, far
        // inside 64 bits.
        if (from <= 0 || to <= 0 || to > kLargestExchange) {
            refusal = "These currencies are not exchanged.";
            return false;
        }
        // Without a row the balance counts as 0, which is below any accepted amount.
        const int64_t balance = DemoDatabase::toInt(
            context.db.selectOne("SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?",
                                 {context.userId, *source}, "0"));
        if (balance < *amount) {
            refusal = "Not enough to exchange.";
            return false;
        }
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        // Set before the moves, so a failure in either of them, or in ending the transaction, is
        // reported with this text.
        refusal = "The exchange failed.";
        // The credit runs only after the debit succeeded. Multiplying before dividing keeps
        // precision: with a rule of 100 for 3, an amount of 250 gives 750 / 100 = 7, whereas
        // dividing first would give 6.
        return moveBalance(context, *source, -*amount, remark, now) &&
               moveBalance(context, *target, *amount * to / from, remark, now);
    });
    if (!done)
        return ErrorReply(kResultNotAllowed, refusal);
    vqJson body;
    body.setInt("code", 0);
    return JsonReply(body);
}

// The users of a role with the most experience, within an area (0 levels: any) or a school or class zone.
// Pupils (1) and parents (2) rank among their own; every other role among the staff.
DemoReply areaRanking(const DemoRequest& request, DemoContext& context) {
    // The currency id under which assets holds the experience.
    constexpr int64_t kExperience = 4;
    constexpr int64_t kLargestArea = 999999;
    const std::optional<int64_t> role = BoundedNumber(request.param("role"), 1, 3);
    const std::optional<int64_t> top = BoundedNumber(request.param("top"), 1, 100);
    if (!role || !top)
        return ErrorReply(kResultBadRequest, "That ranking does not exist.");
    // The text and the values grow in step: every "?" added to the text needs its value pushed in
    // the same order. Role 3 is written into the condition and therefore binds nothing.
    std::string where = *role == 3 ? " AND u.role >= 3" : " AND u.role = ?";
    DbValues values = {kExperience};
    if (*role != 3)
        values.push_back(*role);
    // A zone takes precedence; when it is given, province, city and county are not read.
    if (!request.param("zone_id").empty()) {
        const std::optional<int64_t> zone =
            BoundedNumber(request.param("zone_id"), 1, DemoPaging::kMaxPage * 100);
        if (!zone)
            return ErrorReply(kResultBadRequest, "That ranking does not exist.");
        where += " AND (u.class_id = ? OR u.school_id = ?)";
        // Pushed twice, because the id is compared with both the class and the school.
        values.push_back(*zone);
        values.push_back(*zone);
    } else {
        // The level doubles as column name and parameter name. It comes from this fixed list, so
        // no request text enters the SQL. Province 11 with city and county 0 adds just the
        // province condition.
        for (const char* level : {"province", "city", "county"}) {
            const std::optional<int64_t> id = BoundedNumber(request.param(level), 0, kLargestArea);
            if (!id)
                return ErrorReply(kResultBadRequest, "That ranking does not exist.");
            if (*id == 0)
                continue;
            where += std::string(" AND s.") + level + " = ?";
            values.push_back(*id);
        }
    }
    // Last, since LIMIT is the final placeholder.
    values.push_back(*top);
    // The LEFT JOIN keeps users without a school in an unrestricted ranking; an area condition
    // drops them, because NULL equals nothing. Equal amounts are ordered by user id, so the cut at
    // the limit is stable.
    const std::string sql =
        "SELECT a.user_id, a.amount FROM assets a JOIN users u ON u.id = a.user_id "
        "LEFT JOIN schools s ON s.id = u.school_id WHERE a.currency_id = ?" +
        where + " ORDER BY a.amount DESC, a.user_id LIMIT ?";
    vqJson body;
    AppendRows(&body, "data", context.db.select(sql.c_str(), values),
               {{"user_id", DemoColumn::Int}, {"amount", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

void AddAssetRoutes(DemoRouter& router) {
    router.add("GET", "/rest/asset/userasset.ashx", DemoAccess::Session, userAssets);
    router.add("POST", "/rest/asset/assetdetail.ashx", DemoAccess::Session, assetDetails);
    router.add("POST", "/rest/asset/exchangerule.ashx", DemoAccess::Session, exchangeRules);
    router.add("POST", "/rest/asset/exchange.ashx", DemoAccess::Session, exchange);
    router.add("POST", "/rest/asset/arearank.ashx", DemoAccess::Session, areaRanking);
}

}  // namespace demo
