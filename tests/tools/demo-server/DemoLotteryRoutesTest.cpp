/*
 * Drives the lottery routes through one helper that posts a form as a named user and hands back
 * the reply's result code, while two others read the platform's database directly to check what a
 * call changed. GoogleTest builds a new fixture for each test, so tickets and coins spent in one
 * are not missing in the next. Within a test the calls depend on their order, since draws and
 * purchases use up what later lines count.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The lottery over HTTP, signed in as the seeded users: lottery 1 runs, 2 has ended, 3 has not begun.
class DemoLotteryRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Returns the reply's result, or -1 when it holds none, so a malformed answer cannot pass for
    // success (0). Pass a reply only when the test reads more than the code; otherwise a local one
    // takes it.
    int call(const std::string& login, const std::string& path, httplib::Params form, vqJson* reply = nullptr) {
        vqJson ignored;
        vqJson* into = reply ? reply : &ignored;
        users.as(login).post("/lottery/" + path, form, into);
        return into->getInt("result", -1);
    }
    // An empty value means that the statement has no parameter to bind, so an empty string cannot
    // itself be bound through this helper.
    int64_t count(const char* sql, const std::string& value = "") {
        return std::stoll(platform.db().selectOne(sql, value.empty() ? demo::DbValues{} : demo::DbValues{value}, "0"));
    }
    int64_t coins(int64_t user) {
        return std::stoll(platform.db().selectOne("SELECT amount FROM assets WHERE user_id = ? AND currency_id = 3",
                                                  {user}, "0"));
    }

    // Must stay declared ahead of the users: members are initialised in this order, and theirs
    // needs the platform's base URL.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

// Each draw spends one of the user's tickets on a prize of the lottery with stock left; with none left the
// draw is refused, and so is one of a lottery that has ended, not begun or does not exist.
TEST_F(DemoLotteryRoutesTest, ADrawSpendsOneTicketOnAPrizeOfTheLottery) {
    std::set<int64_t> prizes;
    // Three draws use up all of this user's tickets for lottery 1. The count of 0 and the 7003
    // refusal below rely on that number.
    for (int draw = 0; draw < 3; ++draw) {
        vqJson reply;
        ASSERT_EQ(0, call("pupil02", "luckdraw", {{"lotteryid", "1"}}, &reply));
        vqJson* data = reply.getObject("data", false);
        ASSERT_NE(nullptr, data);
        vqJson* ticket = (*data->getArray("ticket"))[0]->getObject();
        const int64_t prize = ticket->getInt64("prizeid", 0);
        EXPECT_GE(prize, 11);
        EXPECT_LE(prize, 17);
        // The prize drawn may differ from run to run, so the expected win type comes from its row:
        // 1 for a prize of type 0, otherwise 2.
        EXPECT_EQ(ticket->getInt("wintype", 0),
                  count("SELECT CASE WHEN type = 0 THEN 1 ELSE 2 END FROM lottery_prizes WHERE id = ?",
                        std::to_string(prize)));
        prizes.insert(prize);
    }
    vqJson left;
    EXPECT_EQ(0, call("pupil02", "getticketcount", {{"lotteryid", "1"}}, &left));
    EXPECT_EQ(0, left.getChildInt("data", "lave", -1));
    EXPECT_EQ(7003, call("pupil02", "luckdraw", {{"lotteryid", "1"}})) << "no ticket left";
    EXPECT_EQ(7001, call("pupil02", "luckdraw", {{"lotteryid", "9"}}));
    // An id that merely starts with a number gets the same answer as the unknown lottery 9, and is
    // not read as lottery 1.
    EXPECT_EQ(7001, call("pupil02", "luckdraw", {{"lotteryid", "1 OR 1=1"}}));
    // With a ticket in hand for both lotteries, the refusals must come from the lottery's own
    // state (7004 ended, 7002 not begun) and not from the 7003 of a user without tickets.
    platform.db().run("INSERT INTO lottery_tickets (lottery_id, user_id) VALUES (2, 2002), (3, 2002)");
    EXPECT_EQ(7004, call("pupil02", "luckdraw", {{"lotteryid", "2"}}));
    EXPECT_EQ(7002, call("pupil02", "luckdraw", {{"lotteryid", "3"}}));
}

// Tickets cost the lottery's price in gold coins, 1 to 3 at once within its limit, all or nothing.
TEST_F(DemoLotteryRoutesTest, TicketsAreBoughtWithGoldCoinsWithinTheLimit) {
    // At 100 coins a ticket, two would need 200 of the 120 held, so nothing is taken; one then
    // leaves 20.
    ASSERT_EQ(120, coins(2001));
    EXPECT_EQ(7006, call("pupil01", "exchangeticket", {{"lotteryid", "1"}, {"count", "2"}})) << "200 coins needed";
    EXPECT_EQ(120, coins(2001));
    EXPECT_EQ(0, call("pupil01", "exchangeticket", {{"lotteryid", "1"}, {"count", "1"}}));
    EXPECT_EQ(20, coins(2001));
    vqJson left;
    call("pupil01", "getticketcount", {{"lotteryid", "1"}}, &left);
    EXPECT_EQ(3, left.getChildInt("data", "lave", -1));
    // Only 20 coins remain here, yet "4" must give 1 and not the 7006 of too few coins: a count
    // outside the range is refused as such, whatever the balance.
    for (const char* bad : {"0", "4", "-1", "x"})
        EXPECT_EQ(1, call("pupil01", "exchangeticket", {{"lotteryid", "1"}, {"count", bad}})) << bad;
}

// The winner alone gives and reads the delivery details of a goods prize.
TEST_F(DemoLotteryRoutesTest, DeliveryDetailsBelongToTheWinner) {
    const httplib::Params details = {{"ticketid", "108"}, {"name", "Pia"}, {"phone", "13800001234"},
                                     {"address", "2 Park Road"}, {"remark", " "}};
    EXPECT_NE(0, call("pupil02", "submitcashinfo", details)) << "not the winner";
    EXPECT_EQ(0, call("pupil16", "submitcashinfo", details));
    vqJson read;
    EXPECT_EQ(0, call("pupil16", "getcashinfo", {{"ticketid", "108"}}, &read));
    EXPECT_EQ("2 Park Road", std::string(read.getObjectPath("data", "cash", false)->getString("address", "")));
    vqJson other;
    EXPECT_NE(0, call("pupil02", "getcashinfo", {{"ticketid", "108"}}, &other));
    EXPECT_EQ(nullptr, other.getObjectPath("data", "cash", false));
    EXPECT_NE(0, call("pupil03", "submitcashinfo", {{"ticketid", "106"}, {"name", ""}, {"phone", "1"}, {"address", "x"}}))
        << "every detail is needed";
}

// Comparing whole vectors fixes the order of the winners and rules out extra or repeated entries,
// not just missing ones.
TEST_F(DemoLotteryRoutesTest, TheWinnersAreThoseWhoWonSomething) {
    vqJson reply;
    ASSERT_EQ(0, call("pupil02", "getwinlist", {{"lotteryid", "1"}}, &reply));
    std::vector<int> winners;
    for (vqJsonNode* node : *reply.getObject("data", false)->getArray("wins"))
        winners.push_back(node->getObject()->getInt("userid", 0));
    EXPECT_EQ((std::vector<int>{2016, 1009, 2003}), winners);
}

}  // namespace
