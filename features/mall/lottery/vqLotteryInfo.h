#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class vqJson;

// One lottery as "getlotterydrawinfo" describes it. Before a reply the texts are empty, the times 0 and
// price and limit -1.
struct vqLotteryInfo {
    int id = 0;
    std::string name;
    std::string describe;
    int64_t starttime = 0;
    int64_t endtime = 0;
    int price = -1;  // gold coins a ticket
    int limit = -1;  // the most tickets one exchange offers; 0 for no limit

    void Parse(vqJson& lottery, int requestedId);
};

// One prize of a lottery; type 0 nothing won, 1 goods, 2 gold coins.
struct vqLotteryPrize {
    static constexpr int kNothing = 0;
    static constexpr int kGoods = 1;
    static constexpr int kGoldCoins = 2;

    int prizeid = 0;
    std::string name;
    std::string describe;
    int type = 0;
    int totalnum = 0;
    int pernum = 0;
    int lavenum = 0;
    std::string preimage;  // the picture on the wheel
    std::string detimage;  // the goods screen's picture

    void Parse(vqJson& prize);
};

// One of the user's tickets; a ticket of win type 0 is not drawn yet. Every number -1 until read.
struct vqLotteryTicket {
    int ticketid = -1;
    int lotteryid = -1;
    int userid = -1;
    int source = -1;
    std::string describe;
    int intime = -1;
    int wintype = -1;
    int64_t drawtime = -1;
    int prizeid = -1;
    int state = -1;

    void Parse(vqJson& ticket);
};

// The tickets of "getticketlist"'s "data" that belong to the lottery, undrawn and drawn, in reply order; at
// most kMaxLotteryTickets are read.
inline constexpr size_t kMaxLotteryTickets = 1000;
void ReadLotteryTickets(vqJson& data, int lotteryId, std::vector<vqLotteryTicket>* undrawn,
                        std::vector<vqLotteryTicket>* drawn);

// The lottery and prizes of a draw-info reply's "data"; false when it is no lottery a wheel can show
// (prizes that are no list of objects, or more than a wheel has sectors). Prizes come in a fresh random
// order, which places them on the wheel.
bool ReadLotteryDrawInfo(vqJson& data, int lotteryId, std::mt19937& random, vqLotteryInfo* lottery,
                         std::vector<vqLotteryPrize>* prizes);

// The index of the prize with that id, -1 for none.
int FindLotteryPrize(const std::vector<vqLotteryPrize>& prizes, int prizeId);

// A lottery id of a link: a whole decimal number, else 0 (nothing opens for 0).
int LotteryIdOf(const char* text);

// A winner's login name as the list shows it: a name of more than 7 characters keeps its first 3, then
// "xxxx", then the rest from the eighth on (a mobile number its last 4 digits); a very long name is cut.
std::string MaskLotteryLoginName(const std::string& loginName);
