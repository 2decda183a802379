/*
 * Reads lotteries, prizes and tickets out of JSON replies into plain structs and holds the small
 * rules around them: shuffling the prizes for the wheel, finding a prize by id, checking a link's
 * id and masking login names. The wheel screen must keep the prize order that ReadLotteryDrawInfo
 * returns, since FindLotteryPrize answers with an index into it.
 */
#include "features/mall/lottery/vqLotteryInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "ui/widgets/controls/vqRotatePie.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr int kMaskKept = 3;
constexpr int kMaskedUpTo = 7;
constexpr int kMaxShownChars = 32;

std::string Text(vqJson& json, const char* key) {
    return json.getString(key, "");
}

}  // namespace

void vqLotteryInfo::Parse(vqJson& lottery, int requestedId) {
    // The id is the one asked for, not one read from the reply. Price and limit missing from the
    // reply become 0, unlike the -1 they hold before any reply.
    id = requestedId;
    name = Text(lottery, "name");
    describe = Text(lottery, "describe");
    starttime = lottery.getInt64("starttime", 0);
    endtime = lottery.getInt64("endtime", 0);
    price = lottery.getInt("salecoins", 0);
    limit = lottery.getInt("salenum", 0);
}

void vqLotteryPrize::Parse(vqJson& prize) {
    prizeid = prize.getInt("prizeid", 0);
    name = Text(prize, "name");
    describe = Text(prize, "describe");
    type = prize.getInt("type", 0);
    totalnum = prize.getInt("totalnum", 0);
    pernum = prize.getInt("pernum", 0);
    lavenum = prize.getInt("lavenum", 0);
    preimage = Text(prize, "preimage");
    detimage = Text(prize, "detimage");
}

// Absent numbers read as -1, so a ticket without "wintype" is not 0 and ReadLotteryTickets puts it
// among the drawn ones.
void vqLotteryTicket::Parse(vqJson& ticket) {
    ticketid = ticket.getInt("ticketid", -1);
    lotteryid = ticket.getInt("lotteryid", -1);
    userid = ticket.getInt("userid", -1);
    source = ticket.getInt("source", -1);
    describe = Text(ticket, "describe");
    intime = ticket.getInt("intime", -1);
    wintype = ticket.getInt("wintype", -1);
    drawtime = ticket.getInt64("drawtime", -1);
    prizeid = ticket.getInt("prizeid", -1);
    state = ticket.getInt("state", -1);
}

void ReadLotteryTickets(vqJson& data, int lotteryId, std::vector<vqLotteryTicket>* undrawn,
                        std::vector<vqLotteryTicket>* drawn) {
    undrawn->clear();
    drawn->clear();
    std::vector<vqJsonNode*>* list = data.getArray("tickets");
    // The cap counts entries looked at, including those skipped as malformed or belonging to
    // another lottery.
    for (size_t i = 0; list && i < list->size() && i < kMaxLotteryTickets; ++i) {
        vqJsonNode* node = (*list)[i];
        if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        vqLotteryTicket ticket;
        ticket.Parse(*node->value.object);
        if (ticket.lotteryid != lotteryId)
            continue;
        (ticket.wintype == 0 ? undrawn : drawn)->push_back(std::move(ticket));
    }
}

// Prizes are read into a local list, so on false both outputs are untouched. A missing "prizes"
// array is accepted and gives an empty list. For three prizes the shuffle picks one of 2 places,
// then one of 3, which makes 6 equally likely orders.
bool ReadLotteryDrawInfo(vqJson& data, int lotteryId, std::mt19937& random, vqLotteryInfo* lottery,
                         std::vector<vqLotteryPrize>* prizes) {
    std::vector<vqLotteryPrize> read;
    if (std::vector<vqJsonNode*>* list = data.getArray("prizes")) {
        if (list->size() > static_cast<size_t>(vqRotatePie::kMaxSectors))
            return false;
        for (vqJsonNode* node : *list) {
            if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
                return false;
            read.emplace_back().Parse(*node->value.object);
        }
    }
    if (vqJson* info = data.getObject("lottery", false))
        lottery->Parse(*info, lotteryId);
    // Each place from the second on swaps with a place up to and including itself: a uniform order.
    for (size_t i = 1; i < read.size(); ++i)
        std::swap(read[i], read[std::uniform_int_distribution<size_t>(0, i)(random)]);
    *prizes = std::move(read);
    return true;
}

// If an id occurs twice, the first index wins.
int FindLotteryPrize(const std::vector<vqLotteryPrize>& prizes, int prizeId) {
    for (size_t i = 0; i < prizes.size(); ++i) {
        if (prizes[i].prizeid == prizeId)
            return static_cast<int>(i);
    }
    return -1;
}

int LotteryIdOf(const char* text) {
    int id = 0;
    const char* end = text ? text + std::strlen(text) : nullptr;
    // "12" gives 12, while "12a" stops short of the end and gives 0. A number too large for int
    // leaves id at 0, so it is refused as well.
    if (!text || std::from_chars(text, end, id).ptr != end || id < 0)
        return 0;
    return id;
}

std::string MaskLotteryLoginName(const std::string& loginName) {
    // A label ends at a NUL, and so does the counting below: nothing after one is kept.
    const std::string name = vq_utf8_sanitize(loginName.substr(0, loginName.find('\0')));
    const int count = vq_utf8_char_count(name.c_str());
    if (count <= kMaskedUpTo)
        return name;
    const char* text = name.c_str();
    // Cuts are byte offsets of whole characters, so no multi-byte character is split.
    // "12345678901" keeps "123", drops "4567" and ends as "123xxxx8901"; the longest result has 3
    // + 4 + 32 = 39 characters.
    const int keptBytes = vq_utf8_prefix_bytes(text, kMaskKept);
    const int restAt = vq_utf8_prefix_bytes(text, kMaskedUpTo);
    const int restChars = std::min(count - kMaskedUpTo, kMaxShownChars);
    const std::string rest = name.substr(static_cast<size_t>(restAt));
    return name.substr(0, static_cast<size_t>(keptBytes)) + "xxxx" +
           rest.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(rest.c_str(), restChars)));
}
