// The lottery: its prizes and the time it runs ("getlotterydrawinfo"), the user's tickets left
// ("getticketcount") and tickets ("getticketlist"), the winners ("getwinlist"), a draw that spends one ticket
// ("luckdraw", decided here), tickets bought with gold coins ("exchangeticket") and the delivery details of a
// goods prize ("submitcashinfo", "getcashinfo"). Every route needs a session; a draw and an exchange each run
// in one transaction; delivery details reach only the ticket's owner.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <random>
#include <string>

namespace demo {
namespace {

// The currency_id of gold coins in the assets table. payCoins adds to this row and exchangeTickets
// takes from it, so both must go on using the same value.
constexpr int kGoldCoins = 3;
// The upper bound idOf sets for ids in a request; the lower bound is 1, which leaves 0 free to
// mean "no ticket" in luckDraw.
constexpr int64_t kMaxId = INT32_MAX;
constexpr int kMaxTicketsAtOnce = 3;
constexpr size_t kMaxWinners = 100;
// Counted in characters, while submitCash measures bytes: it allows four bytes for each, so a name
// passes up to 160 bytes.
constexpr size_t kMaxReceiverChars = 40;
constexpr size_t kMaxPhoneBytes = 20;
constexpr size_t kMaxAddressBytes = 800;
// The lottery's own results, which the client shows as "msg_lottery_erro_<n>".
constexpr int kNoSuchLottery = 7001;
constexpr int kNotStarted = 7002;
constexpr int kNoTicket = 7003;
constexpr int kEnded = 7004;
constexpr int kNoPrizeLeft = 7005;
constexpr int kNotEnoughCoins = 7006;
// The wintype of a drawn ticket. An undrawn ticket has 0, the value ticketsLeft and luckDraw
// select on, so neither result may ever be 0.
constexpr int kWinLost = 1;
constexpr int kWinWon = 2;
// Prize types with something to hand over. Type 0 is a blank that wins nothing. ownsGoodsTicket
// has the goods type written as a literal 1 in its SQL, so a change here must be made there too.
constexpr int kGoodsPrize = 1;
constexpr int kCoinsPrize = 2;
// Ticket states of a drawn ticket: 0 nothing to deliver, 1 goods waiting for details, 2 done.
constexpr int kStateNone = 0;
constexpr int kStateWaiting = 1;
constexpr int kStateDone = 2;

// One lotteries row as the handlers use it. Draws run from start up to but not including end, both
// compared with Unix seconds; price is the gold coins for one ticket; limit caps a single
// exchange, not a user's total, and 0 sets no cap of its own.
struct Lottery {
    int64_t id = 0;
    int64_t start = 0;
    int64_t end = 0;
    int64_t price = 0;
    int64_t limit = 0;
};

std::optional<int64_t> idOf(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 1, kMaxId);
}

// The members are filled by position, so the order of the SELECT list, of the row indexes and of
// the struct's members must stay in step. The id is taken from the argument, which is why row[0]
// is not read.
std::optional<Lottery> findLottery(DemoContext& context, int64_t id) {
    DbRows rows = context.db.select("SELECT id, starttime, endtime, salecoins, salenum FROM lotteries WHERE id = ?",
                                    {id});
    if (rows.empty())
        return std::nullopt;
    const DbRow& row = rows.front();
    return Lottery{id, DemoDatabase::toInt(row[1]), DemoDatabase::toInt(row[2]), DemoDatabase::toInt(row[3]),
                   DemoDatabase::toInt(row[4])};
}

// Wraps a payload as {"result": 0, "data": ...}. Callers allocate data with new, pass it here as
// their last step and do not touch or delete it afterwards.
DemoReply withData(vqJson* data) {
    vqJson body;
    body.setInt("result", 0);
    body.setObject("data", data, true);
    return JsonReply(body);
}

// The lottery the request names, or the reply that refuses it.
std::optional<Lottery> requestedLottery(const DemoRequest& request, DemoContext& context, DemoReply* refusal) {
    // A missing or out-of-range id skips the query and ends in the same refusal as an id with no
    // row. The refusal is written only in that case, so callers must test the returned optional
    // before they use it.
    const std::optional<int64_t> id = idOf(request, "lotteryid");
    std::optional<Lottery> lottery = id ? findLottery(context, *id) : std::nullopt;
    if (!lottery)
        *refusal = ErrorReply(kNoSuchLottery, "There is no such lottery.");
    return lottery;
}

// The running time is not checked here: the details and prizes can be read before the start and
// after the end as well.
DemoReply drawInfo(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Lottery> lottery = requestedLottery(request, context, &refusal);
    if (!lottery)
        return refusal;
    auto* data = new vqJson();
    vqJson* info = data->getObject("lottery", true);
    // Taking rows.front() relies on requestedLottery having just found the row with this id.
    DbRows rows = context.db.select("SELECT name, describe FROM lotteries WHERE id = ?", {lottery->id});
    info->setStdString("name", rows.front()[0]);
    info->setStdString("describe", rows.front()[1]);
    info->setInt64("starttime", lottery->start);
    info->setInt64("endtime", lottery->end);
    info->setInt64("salecoins", lottery->price);
    info->setInt64("salenum", lottery->limit);
    // Set up even when no prize follows, because the loop below dereferences getArray("prizes").
    data->setEmptyArray("prizes");
    // The column list pairs with the SELECT list by position, so a column added to one needs its
    // entry at the same place in the other.
    AppendRows(data, "prizes",
               context.db.select("SELECT id, name, describe, type, totalnum, pernum, lavenum, preimage, detimage "
                                 "FROM lottery_prizes WHERE lottery_id = ? ORDER BY id",
                                 {lottery->id}),
               {{"prizeid", DemoColumn::Int}, {"name"}, {"describe"}, {"type", DemoColumn::Int},
                {"totalnum", DemoColumn::Int}, {"pernum", DemoColumn::Int}, {"lavenum", DemoColumn::Int},
                {"preimage"}, {"detimage"}});
    // The picture paths are rewritten in place: prize points into data, so no copy has to be put
    // back.
    for (vqJsonNode* node : *data->getArray("prizes")) {
        vqJson* prize = node->getObject();
        for (const char* key : {"preimage", "detimage"})
            prize->setStdString(key, WithBaseUrl(prize->getString(key, ""), context.baseUrl));
    }
    return withData(data);
}

// A ticket counts while its wintype is 0. luckDraw sets 1 or 2, so a spent ticket drops out of the
// count without being deleted: of five tickets with two drawn, 3 are left.
int64_t ticketsLeft(DemoContext& context, int64_t lotteryId) {
    return DemoDatabase::toInt(context.db.selectOne(
        "SELECT COUNT(*) FROM lottery_tickets WHERE lottery_id = ? AND user_id = ? AND wintype = 0",
        {lotteryId, context.userId}, "0"));
}

DemoReply ticketCount(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Lottery> lottery = requestedLottery(request, context, &refusal);
    if (!lottery)
        return refusal;
    auto* data = new vqJson();
    data->setInt64("lave", ticketsLeft(context, lottery->id));
    return withData(data);
}

// Covers the winners among all users, not just the asker. The inner join leaves out tickets
// without a matching prize, and type <> 0 leaves out the blanks. The latest draws come first, and
// the ticket id settles draws made in the same second.
DemoReply winList(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Lottery> lottery = requestedLottery(request, context, &refusal);
    if (!lottery)
        return refusal;
    auto* data = new vqJson();
    data->setEmptyArray("wins");
    AppendRows(data, "wins",
               context.db.select("SELECT t.user_id, t.prize_id FROM lottery_tickets t JOIN lottery_prizes p ON "
                                 "p.id = t.prize_id WHERE t.lottery_id = ? AND p.type <> 0 "
                                 "ORDER BY t.drawtime DESC, t.id DESC LIMIT ?",
                                 {lottery->id, static_cast<int64_t>(kMaxWinners)}),
               {{"userid", DemoColumn::Int}, {"prizeid", DemoColumn::Int}});
    return withData(data);
}

// Gold coins won go to the user's balance, opened for a user who had none.
bool payCoins(DemoContext& context, int64_t coins) {
    const DbValues user = {context.userId, static_cast<int64_t>(kGoldCoins)};
    // An empty result means there is no balance row. The test is needed because an UPDATE that
    // matches no row would change nothing, and the coins would be lost.
    if (context.db.selectOne("SELECT 1 FROM assets WHERE user_id = ? AND currency_id = ?", user).empty())
        return context.db.run("INSERT INTO assets (user_id, currency_id, amount, in_amount) VALUES (?, ?, ?, ?)",
                              {context.userId, static_cast<int64_t>(kGoldCoins), coins, coins});
    // The balance and the running total of income rise together: with amount 50 and in_amount 80,
    // a prize of 20 leaves 70 and 100. It must run inside luckDraw's transaction, which ends with
    // false when this fails.
    return context.db.run("UPDATE assets SET amount = amount + ?, in_amount = in_amount + ? "
                          "WHERE user_id = ? AND currency_id = ?",
                          {coins, coins, context.userId, static_cast<int64_t>(kGoldCoins)});
}

// The user's oldest undrawn ticket spends on a prize drawn among those with stock left; a gold prize pays
// its coins at once, a goods prize waits for the delivery details.
DemoReply luckDraw(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Lottery> lottery = requestedLottery(request, context, &refusal);
    if (!lottery)
        return refusal;
    // Read once, so both time checks and the stored drawtime use the same second. With start 1000
    // and end 2000, draws are taken from 1000 to 1999.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    if (now < lottery->start)
        return ErrorReply(kNotStarted, "The lottery has not started.");
    if (now >= lottery->end)
        return ErrorReply(kEnded, "The lottery has ended.");
    // Preset to the answer for a user without tickets, so the first early return in the
    // transaction need not set it. The lambda captures reply by reference and replaces it for the
    // other outcomes.
    DemoReply reply = ErrorReply(kNoTicket, "No ticket is left.");
    context.db.transaction([&] {
        // Selected inside the transaction that also marks it drawn, so choosing and spending the
        // ticket belong together. The fallback "0" stands for no ticket.
        const int64_t ticket = DemoDatabase::toInt(context.db.selectOne(
            "SELECT id FROM lottery_tickets WHERE lottery_id = ? AND user_id = ? AND wintype = 0 ORDER BY id "
            "LIMIT 1",
            {lottery->id, context.userId}, "0"));
        if (ticket == 0)
            return false;
        // Only prizes in stock take part, and blanks (type 0) are prizes like the others here,
        // with a stock of their own.
        DbRows prizes = context.db.select(
            "SELECT id, type, coins FROM lottery_prizes WHERE lottery_id = ? AND lavenum > 0 ORDER BY id",
            {lottery->id});
        if (prizes.empty()) {
            reply = ErrorReply(kNoPrizeLeft, "No prize is left.");
            return false;
        }
        // Seeded once, at the first draw that gets this far, and kept between calls, so later
        // draws continue the same sequence.
        static std::mt19937 random{std::random_device{}()};
        // Each prize row has the same chance, whatever its stock: with 1, 50 and 1000 pieces left,
        // each of the three rows comes up one time in three. The bounds are inclusive, hence
        // size() - 1, which would wrap around for an empty list; the check above rules that out.
        const DbRow& won = prizes[std::uniform_int_distribution<size_t>(0, prizes.size() - 1)(random)];
        const int64_t prizeId = DemoDatabase::toInt(won[0]);
        const int64_t type = DemoDatabase::toInt(won[1]);
        // Every type other than 0 counts as won, including one that is neither goods nor coins.
        const int64_t winType = type == 0 ? kWinLost : kWinWon;
        // Goods (type 1) start in state 1 and wait for submitCash; coins (type 2) go straight to
        // 2, since they are paid in this transaction; any other type gets 0.
        const int64_t state = type == kGoodsPrize ? kStateWaiting : type == kCoinsPrize ? kStateDone : kStateNone;
        // The stock falls by one for blanks too. The && skips the ticket update when the stock
        // update fails, and a failure in either makes the transaction end with false.
        bool good = context.db.run("UPDATE lottery_prizes SET lavenum = lavenum - 1 WHERE id = ?", {prizeId}) &&
                    context.db.run("UPDATE lottery_tickets SET wintype = ?, prize_id = ?, drawtime = ?, state = ? "
                                   "WHERE id = ?",
                                   {winType, prizeId, now, state, ticket});
        if (good && type == kCoinsPrize)
            good = payCoins(context, DemoDatabase::toInt(won[2]));
        if (!good)
            return false;
        // Built only after every write has succeeded, so a won prize is never reported for a
        // failed draw. The client gets "ticket" as an array, here with a single element.
        auto* data = new vqJson();
        auto* drawn = new vqJson();
        drawn->setInt64("prizeid", prizeId);
        drawn->setInt64("ticketid", ticket);
        drawn->setInt64("wintype", winType);
        data->setEmptyArray("ticket");
        data->appendObjectToArray("ticket", drawn, true);
        reply = withData(data);
        return true;
    });
    return reply;
}

// Tickets bought with gold coins: 1 to 3, within the lottery's limit, while it runs and the coins last.
DemoReply exchangeTickets(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Lottery> lottery = requestedLottery(request, context, &refusal);
    if (!lottery)
        return refusal;
    // The smaller of the lottery's limit and 3, where a limit of 0 or less leaves 3: a limit of 2
    // allows 2, a limit of 10 allows 3, a limit of 0 allows 3.
    const int64_t most = lottery->limit > 0 && lottery->limit < kMaxTicketsAtOnce ? lottery->limit
                                                                                  : kMaxTicketsAtOnce;
    const std::optional<int64_t> count = BoundedNumber(request.param("count"), 1, most);
    if (!count)
        return ErrorReply(kResultBadRequest, "A count of tickets is 1 to the lottery's limit.");
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    if (now >= lottery->end)
        return ErrorReply(kEnded, "The lottery has ended.");
    // For example, 3 tickets at 10 coins cost 30. The count has already been held to at most 3, so
    // the product stays close to the price.
    const int64_t cost = lottery->price * *count;
    // Preset for the shortage of coins, the first way out of the transaction; only a complete
    // purchase replaces it.
    DemoReply reply = ErrorReply(kNotEnoughCoins, "Not enough gold coins.");
    context.db.transaction([&] {
        // Read inside the transaction, so the balance that is checked is the one the UPDATE below
        // reduces. A user without a balance row counts as having 0 coins.
        const int64_t coins = DemoDatabase::toInt(
            context.db.selectOne("SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?",
                                 {context.userId, static_cast<int64_t>(kGoldCoins)}, "0"));
        // A balance equal to the cost is enough, and it leaves an amount of 0.
        if (coins < cost)
            return false;
        // The cost moves from the balance to the running total of spending: with amount 50 and
        // out_amount 10, a cost of 30 leaves 20 and 40.
        bool good = context.db.run("UPDATE assets SET amount = amount - ?, out_amount = out_amount + ? "
                                   "WHERE user_id = ? AND currency_id = ?",
                                   {cost, cost, context.userId, static_cast<int64_t>(kGoldCoins)});
        // One row for each ticket, since every ticket is drawn separately later. The loop ends at
        // the first failed insert, and the payment and the earlier rows share its transaction.
        for (int64_t i = 0; good && i < *count; ++i)
            good = context.db.run("INSERT INTO lottery_tickets (lottery_id, user_id, source, describe, intime) "
                                  "VALUES (?, ?, 1, 'Bought with gold coins', ?)",
                                  {lottery->id, context.userId, now});
        if (good)
            reply = OkReply();
        return good;
    });
    return reply;
}

// Lists drawn and undrawn tickets alike, oldest first and at most 500. The row id goes out as
// "ticketid", the value that submitCash and cashInfo expect back.
DemoReply ticketList(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Lottery> lottery = requestedLottery(request, context, &refusal);
    if (!lottery)
        return refusal;
    auto* data = new vqJson();
    data->setEmptyArray("tickets");
    AppendRows(data, "tickets",
               context.db.select("SELECT id, lottery_id, user_id, source, describe, intime, wintype, drawtime, "
                                 "prize_id, state FROM lottery_tickets WHERE user_id = ? AND lottery_id = ? "
                                 "ORDER BY id LIMIT 500",
                                 {context.userId, lottery->id}),
               {{"ticketid", DemoColumn::Int}, {"lotteryid", DemoColumn::Int}, {"userid", DemoColumn::Int},
                {"source", DemoColumn::Int}, {"describe"}, {"intime", DemoColumn::Int}, {"wintype", DemoColumn::Int},
                {"drawtime", DemoColumn::Int}, {"prizeid", DemoColumn::Int}, {"state", DemoColumn::Int}});
    return withData(data);
}

// A goods ticket of the user's own, drawn and waiting for (or holding) its delivery details.
bool ownsGoodsTicket(DemoContext& context, int64_t ticket) {
    // The join goes through prize_id, which luckDraw fills in, so a ticket has to be drawn first.
    // State is not tested, so the details can still be read or sent again once the ticket is done.
    return !context.db
                .selectOne("SELECT 1 FROM lottery_tickets t JOIN lottery_prizes p ON p.id = t.prize_id "
                           "WHERE t.id = ? AND t.user_id = ? AND p.type = 1",
                           {ticket, context.userId})
                .empty();
}

DemoReply submitCash(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> ticket = idOf(request, "ticketid");
    // A malformed id, another user's ticket and a ticket without a goods prize all get the same
    // answer.
    if (!ticket || !ownsGoodsTicket(context, *ticket))
        return ErrorReply(kResultNotAllowed, "Only the winner gives the delivery details of a prize.");
    const std::string name = request.param("name");
    const std::string phone = request.param("phone");
    const std::string address = request.param("address");
    // All sizes are in bytes. 40 characters at up to 4 bytes each give 160 for the name, so 40
    // characters in any script fit, as do 160 ASCII ones.
    if (name.empty() || name.size() > kMaxReceiverChars * 4 || phone.empty() || phone.size() > kMaxPhoneBytes ||
        address.empty() || address.size() > kMaxAddressBytes)
        return ErrorReply(kResultBadRequest, "A receiver, a phone and an address are needed, each of bounded size.");
    // A remark is optional, and one over 200 bytes is cut rather than refused, unlike the three
    // fields checked above.
    const bool stored = context.db.run(
        "INSERT OR REPLACE INTO lottery_deliveries (ticket_id, name, phone, address, remark) VALUES (?, ?, ?, ?, ?)",
        {*ticket, name, phone, address, request.param("remark").substr(0, 200)});
    // The || runs the update only once the details are stored, so a ticket is not marked done when
    // storing them failed.
    if (!stored || !context.db.run("UPDATE lottery_tickets SET state = ? WHERE id = ?",
                                   {static_cast<int64_t>(kStateDone), *ticket}))
        return ErrorReply(kResultBadRequest, "The details could not be kept.");
    return OkReply();
}

DemoReply cashInfo(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> ticket = idOf(request, "ticketid");
    if (!ticket || !ownsGoodsTicket(context, *ticket))
        return ErrorReply(kResultNotAllowed, "Only the winner reads the delivery details of a prize.");
    DbRows rows = context.db.select("SELECT name, phone, address FROM lottery_deliveries WHERE ticket_id = ?", {*ticket});
    auto* data = new vqJson();
    // A ticket whose details have not been given yet still gets a successful reply, with "data"
    // lacking "cash".
    if (!rows.empty()) {
        vqJson* cash = data->getObject("cash", true);
        cash->setStdString("name", rows.front()[0]);
        cash->setStdString("phone", rows.front()[1]);
        cash->setStdString("address", rows.front()[2]);
    }
    return withData(data);
}

}  // namespace

// The handlers take the user from context.userId rather than from the request, so each route must
// keep DemoAccess::Session.
void AddLotteryRoutes(DemoRouter& router) {
    router.add("POST", "/lottery/getlotterydrawinfo", DemoAccess::Session, drawInfo);
    router.add("POST", "/lottery/getticketcount", DemoAccess::Session, ticketCount);
    router.add("POST", "/lottery/getwinlist", DemoAccess::Session, winList);
    router.add("POST", "/lottery/luckdraw", DemoAccess::Session, luckDraw);
    router.add("POST", "/lottery/exchangeticket", DemoAccess::Session, exchangeTickets);
    router.add("POST", "/lottery/getticketlist", DemoAccess::Session, ticketList);
    router.add("POST", "/lottery/submitcashinfo", DemoAccess::Session, submitCash);
    router.add("POST", "/lottery/getcashinfo", DemoAccess::Session, cashInfo);
}

}  // namespace demo
