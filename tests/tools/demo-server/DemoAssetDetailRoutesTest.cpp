/*
 * Checks the asset routes of the demo platform: the paged history of a currency, the exchange of
 * one currency for another and the ranking of users. Each test starts its own platform and signs
 * its users in, so balances begin from the seeded data and no test sees another's changes.
 * Requests go over HTTP, while the exchange test also reads the balances straight from the
 * database to see what was really stored. Refusals are told from empty answers by the result of
 * the post, not by the list alone.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"
#include "tools/demo-server/DemoDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string remark;
    int64_t balance = 0;
};

// The entries of a page the user asks for; empty when the platform refused it.
std::vector<Entry> pageOf(vqtest::DemoPlatformUser& user, const std::string& currency,
                          const std::string& size, const std::string& index, int* result) {
    // The result goes out through the pointer and the entries come back by value. A reply without
    // a data array skips the loop, which gives the empty list of a refusal. A missing
    // current_amount becomes -1, so it cannot pass for a balance of 0.
    vqJson reply;
    *result = user.post("/rest/asset/assetdetail.ashx",
                        {{"currecy", currency}, {"status", "0"}, {"page_size", size}, {"page_index", index}},
                        &reply);
    std::vector<Entry> entries;
    std::vector<vqJsonNode*>* data = reply.getArray("data");
    for (size_t i = 0; data && i < data->size(); ++i) {
        vqJson* item = (*data)[i]->getObject();
        entries.push_back({item->getString("remark", ""), item->getInt64("current_amount", -1)});
    }
    return entries;
}

// Pages of one asset follow each other, newest first, and hold only the asking user's own changes.
TEST(DemoAssetDetailRoutes, PagesListTheOwnHistoryNewestFirst) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("teacher.wang", "teach123"));

    int result = -1;
    // The seeded gold history has 25 changes: with 20 to a page, page 1 is full, page 2 holds 5
    // and page 3 none. Each balance is the one after its change, so the first entry shows today's
    // 120 and the last of page 2 the oldest, 25.
    const std::vector<Entry> first = pageOf(pupil, "3", "20", "1", &result);
    EXPECT_EQ(0, result);
    ASSERT_EQ(20u, first.size());
    EXPECT_EQ(120, first[0].balance);
    EXPECT_EQ("Spent in the prize draw", first[0].remark);
    const std::vector<Entry> second = pageOf(pupil, "3", "20", "2", &result);
    ASSERT_EQ(5u, second.size());
    EXPECT_EQ(25, second.back().balance);
    // A page past the end is a success with no entries, unlike the out-of-range pages of the next
    // test, so the result is checked as well.
    EXPECT_TRUE(pageOf(pupil, "3", "20", "3", &result).empty());
    EXPECT_EQ(0, result);

    const std::vector<Entry> coins = pageOf(pupil, "2", "30", "1", &result);
    ASSERT_EQ(2u, coins.size());
    EXPECT_EQ(8, coins[0].balance);
    // The teacher sees his own experience, never the pupil's gold coins.
    EXPECT_TRUE(pageOf(teacher, "3", "20", "1", &result).empty());
    ASSERT_EQ(1u, pageOf(teacher, "4", "20", "1", &result).size());
}

TEST(DemoAssetDetailRoutes, RefusesUnboundedOrStrangePages) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    struct Case {
        const char* what;
        vqtest::DemoPlatformUser* who;
        const char* currency;
        const char* size;
        const char* index;
    } cases[] = {
        {"no session", &stranger, "3", "20", "1"},
        {"page 0", &pupil, "3", "20", "0"},
        {"negative page", &pupil, "3", "20", "-1"},
        {"huge page", &pupil, "3", "20", "99999999999999999999"},
        {"page of text", &pupil, "3", "20", "1 OR 1=1"},
        {"size 0", &pupil, "3", "0", "1"},
        {"size 10,000", &pupil, "3", "10000", "1"},
        {"unknown currency", &pupil, "99", "20", "1"},
        {"no currency", &pupil, "", "20", "1"},
    };
    // Both checks are needed: an empty list alone could also be a valid page past the end. The
    // result starts at 0, the value that fails the check, so a refusal has to be reported by the
    // post.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int result = 0;
        EXPECT_TRUE(pageOf(*c.who, c.currency, c.size, c.index, &result).empty());
        EXPECT_NE(0, result);
    }
}

// The user's balance of a currency as the platform keeps it.
int64_t balanceOf(vqtest::DemoPlatform& platform, int userId, int currency) {
    // Reads the table directly, past the routes under test, so a wrong reply cannot hide a wrong
    // balance. A user without a row for the currency counts as 0.
    return demo::DemoDatabase::toInt(
        platform.db().selectOne("SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?",
                                {int64_t{userId}, int64_t{currency}}, "0"));
}

// The rule names the rate; an exchange moves both balances at once and lists both changes, and is refused
// whole when the coins do not cover it or the request is out of bounds.
TEST(DemoAssetExchangeRoutes, AnExchangeMovesBothBalancesOrNothing) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    vqJson rules;
    ASSERT_EQ(0, pupil.post("/rest/asset/exchangerule.ashx", {}, &rules));
    ASSERT_NE(rules.getArray("data"), nullptr);
    vqJson* rule = (*rules.getArray("data"))[0]->getObject();
    EXPECT_EQ(2, rule->getInt("currecy_id_src", 0));
    EXPECT_EQ(3, rule->getInt("currecy_id_dst", 0));
    // Ten gold for one coin, the rate the amounts in the table below are worked out with. The
    // default of 1 keeps a missing src_amount from dividing by zero.
    EXPECT_EQ(10, rule->getInt("dst_amount", 0) / rule->getInt("src_amount", 1));

    // The rows share one platform and run in order, so coins and gold are running balances and a
    // moved row needs new figures. From 8 coins and 120 gold, five coins leave 3 and add 50 gold,
    // making 170; the refusals change nothing, so 4 is then more than is left; the last three
    // coins end at 0 and 200.
    struct Case {
        const char* what;
        const char* source;
        const char* target;
        const char* amount;
        bool done;
        int64_t coins;
        int64_t gold;
    } cases[] = {
        {"five of the eight coins", "2", "3", "5", true, 3, 170},
        {"more than are left", "2", "3", "4", false, 3, 170},
        {"no rule the other way", "3", "2", "1", false, 3, 170},
        {"nothing", "2", "3", "0", false, 3, 170},
        {"a negative amount", "2", "3", "-5", false, 3, 170},
        {"an amount of text", "2", "3", "1; DROP TABLE assets", false, 3, 170},
        {"the same currency", "2", "2", "1", false, 3, 170},
        {"the last three", "2", "3", "3", true, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqJson reply;
        const int result = pupil.post("/rest/asset/exchange.ashx",
                                      {{"currecy_src", c.source},
                                       {"currecy_dst", c.target},
                                       {"amount", c.amount},
                                       {"remark", "Exchange"}},
                                      &reply);
        EXPECT_EQ(c.done, result == 0);
        if (c.done)
            EXPECT_EQ(0, reply.getInt("code", -1));
        else
            EXPECT_NE("", std::string(reply.getString("msg", "")));
        // Checked after refusals too, which catches an exchange that took the coins before it was
        // turned down.
        EXPECT_EQ(c.coins, balanceOf(platform, 2001, 2));
        EXPECT_EQ(c.gold, balanceOf(platform, 2001, 3));
    }
    int result = -1;
    // The newest entry of either currency must carry the final balance, which shows that the
    // exchange was written to both histories and not just to the balances.
    const std::vector<Entry> gold = pageOf(pupil, "3", "20", "1", &result);
    ASSERT_FALSE(gold.empty());
    EXPECT_EQ(200, gold[0].balance);
    EXPECT_EQ("Exchange", gold[0].remark);
    EXPECT_EQ(0, pageOf(pupil, "2", "30", "1", &result)[0].balance);

    // This user has not signed in, so the refusal comes from the missing session although the form
    // is well made.
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    EXPECT_NE(0,
              stranger.post("/rest/asset/exchange.ashx",
                            {{"currecy_src", "2"}, {"currecy_dst", "3"}, {"amount", "1"}, {"remark", ""}}));
}

// The staff ranking of the whole country, of the school's county and of a school; refused when unbounded.
TEST(DemoAssetRankingRoutes, RankingsOrderTheRoleByExperienceWithinTheScope) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("teacher.wang", "teach123"));
    // The users are compared in order, since their place in the list is their rank. The top of 2
    // cuts the country's list after 1014, and the county's list leaves out 1014 but keeps 1001
    // ahead of 1002. An empty list stands for a refusal, so a valid scope with nobody in it cannot
    // be written as a row here.
    struct Case {
        const char* what;
        httplib::Params form;
        std::vector<int64_t> users;  // empty: refused
    } cases[] = {
        {"the country's staff",
         {{"role", "3"}, {"top", "100"}, {"province", "0"}, {"city", "0"}, {"county", "0"}},
         {1001, 1014, 1002}},
        {"the top two",
         {{"role", "3"}, {"top", "2"}, {"province", "0"}, {"city", "0"}, {"county", "0"}},
         {1001, 1014}},
        {"the school's county",
         {{"role", "3"}, {"top", "100"}, {"province", "440000"}, {"city", "440100"}, {"county", "440106"}},
         {1001, 1002}},
        {"the pupils of the school", {{"role", "1"}, {"zone_id", "501"}, {"top", "100"}}, {2003}},
        {"a top of a thousand", {{"role", "3"}, {"top", "1000"}}, {}},
        {"a role of text", {{"role", "x"}, {"top", "10"}}, {}},
        {"a county of text", {{"role", "3"}, {"top", "10"}, {"county", "1 OR 1=1"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqJson reply;
        const int result = teacher.post("/rest/asset/arearank.ashx", c.form, &reply);
        std::vector<int64_t> users;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (size_t i = 0; data && i < data->size(); ++i)
            users.push_back((*data)[i]->getObject()->getInt64("user_id", 0));
        // Ties the two meanings together: a row without users must come with a nonzero result, a
        // row with users with 0.
        EXPECT_EQ(c.users.empty(), result != 0);
        EXPECT_EQ(c.users, users);
    }
}

}  // namespace
