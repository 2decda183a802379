/*
 * Tests the blog count routes and the fan and follow lists against a running demo platform. A
 * fixture starts the platform and gives its base URL to a helper that sends requests under a named
 * login; a result of 0 means the request was accepted. The expected numbers are worked out from
 * the seeded posts and follows, so a change of the seed moves them. Accepted requests are compared
 * field by field, refused ones by their result alone.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The seed: pupil02 (2002) wrote the public 42 (5 visits); pupil03 (2003) the private 43 and the
// public 46 and collected 45; 45 of teacher.wang (1001) is recommended and of the school only; 42, 46 and
// 47 are of class 601 in school 501 (Guangzhou, county 440106). pupil02 and teacher.wang follow each other,
// pupil03 follows pupil02.
class DemoBlogSummaryRoutesTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no request goes out to a
    // platform that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }

    // Must be declared before users, whose initialiser reads the base URL from it; members are
    // built in the order of their declaration.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

// The zone and area counts follow from the seed: class 601 has 42, 46 and 47, which makes 3, and
// the school adds 45, which makes 4. County, city and province repeat that 4 because the school
// lies in all three. The private 43 is in none of these sums and shows up only as cnt_prv for
// pupil03 himself.
TEST_F(DemoBlogSummaryRoutesTest, CountsAnswerEveryoneAndTheOwnCountsOnlyTheirOwner) {
    struct Case {
        const char* name;
        const char* login;
        std::string path;
        std::vector<std::pair<const char*, int>> counts;  // -1: not in the reply
    } const cases[] = {
        {"a writer's own statistics", "pupil02", "/rest/blog/summary.ashx?user_id=2002",
         {{"cnt_pub", 1}, {"cnt_rh", 0}, {"cnt_rec", 0}, {"cnt_view", 5}, {"cnt_follow", 1}, {"cnt_fan", 2},
          {"cnt_del", 0}, {"cnt_prv", 0}, {"cnt_fav", 0}}},
        {"another writer's, without his own counts", "pupil01", "/rest/blog/summary.ashx?user_id=2003",
         {{"cnt_pub", 1}, {"cnt_follow", 1}, {"cnt_fan", 0}, {"cnt_prv", -1}, {"cnt_fav", -1}, {"cnt_del", -1}}},
        {"the private and favourite counts of their owner", "pupil03", "/rest/blog/summary.ashx?user_id=2003",
         {{"cnt_pub", 1}, {"cnt_prv", 1}, {"cnt_fav", 1}}},
        {"a class", "pupil01", "/rest/blog/summary.ashx?zone_id=601&act=2", {{"cnt_pub", 3}}},
        {"a school", "pupil01", "/rest/blog/summary.ashx?zone_id=501&act=1", {{"cnt_pub", 4}}},
        {"a county", "pupil01", "/rest/blog/areasummary?area_id=440106&area_type=3", {{"cnt_pub", 4}}},
        {"a county of another school", "pupil01", "/rest/blog/areasummary?area_id=440103&area_type=3",
         {{"cnt_pub", 0}}},
        {"a city", "pupil01", "/rest/blog/areasummary?area_id=440100&area_type=2", {{"cnt_pub", 4}}},
        {"a province", "pupil01", "/rest/blog/areasummary?area_id=440000&area_type=1", {{"cnt_pub", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        ASSERT_EQ(users.as(c.login).get(c.path, &reply), 0);
        vqJson* data = reply.getObject("data", false);
        ASSERT_NE(data, nullptr);
        // The default of -1 lets one comparison serve both purposes: a count of 0 must really be
        // in the reply, while an expected -1 passes when the field is left out.
        for (const auto& [name, count] : c.counts)
            EXPECT_EQ(data->getInt(name, -1), count) << name;
    }
}

// A number with text after it, an act or area_type outside the ones used above, a negative area
// and a request naming nobody must all give a result other than 0.
TEST_F(DemoBlogSummaryRoutesTest, BadAsksAreRefused) {
    for (const char* path : {"/rest/blog/summary.ashx?user_id=abc", "/rest/blog/summary.ashx?user_id=1%20OR%201=1",
                             "/rest/blog/summary.ashx?zone_id=601&act=3", "/rest/blog/summary.ashx",
                             "/rest/blog/areasummary?area_id=440100&area_type=4",
                             "/rest/blog/areasummary?area_id=-1&area_type=1"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(users.as("pupil01").get(path), 0);
    }
    // Pages count from 1. The user and page size are ones the list test below gets accepted, so
    // only the page index can cause the refusal.
    for (const char* index : {"0", "abc", "100000000"}) {
        SCOPED_TRACE(index);
        EXPECT_NE(users.as("pupil01").post("/rest/blog/getfans",
                                           {{"user_id", "2002"}, {"page_index", index}, {"page_size", "20"}}),
                  0);
    }
    EXPECT_NE(users.as("pupil01").post("/rest/blog/getfollow", {{"user_id", "x"}, {"page_index", "1"}}), 0);
}

// The op_state is seen from the listed user, not from the caller pupil01: 1 is someone he follows,
// 2 someone who follows him, 3 both. For 2002 that gives teacher.wang 3 and pupil03 2.
TEST_F(DemoBlogSummaryRoutesTest, FollowsAndFansListTheirPeopleWithMutualFollowsMarked) {
    struct Case {
        const char* name;
        const char* path;
        const char* user;
        const char* page;
        int total;
        std::vector<std::pair<int, int>> people;  // opp_user_id, op_state
    } const cases[] = {
        {"a writer's fans", "/rest/blog/getfans", "2002", "1", 2, {{1001, 3}, {2003, 2}}},
        {"whom a writer follows", "/rest/blog/getfollow", "2003", "1", 1, {{2002, 1}}},
        {"a mutual follow", "/rest/blog/getfollow", "1001", "1", 1, {{2002, 3}}},
        {"a page past the end", "/rest/blog/getfans", "2002", "2", 2, {}},
        {"nobody", "/rest/blog/getfans", "2004", "1", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        ASSERT_EQ(users.as("pupil01").post(c.path, {{"user_id", c.user}, {"page_index", c.page}, {"page_size", "20"}},
                                           &reply),
                  0);
        // The total counts the whole list and not the page: page 2 of the fans of 2002 still says
        // 2 although it lists nobody.
        EXPECT_EQ(reply.getInt("total", -1), c.total);
        std::vector<std::pair<int, int>> people;
        for (vqJsonNode* node : *reply.getArray("data"))
            people.emplace_back(node->getObject()->getInt("opp_user_id", 0), node->getObject()->getInt("op_state", 0));
        EXPECT_EQ(people, c.people);
    }
}

}  // namespace
