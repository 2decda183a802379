/*
 * Signs seeded users in to the demo server and checks who may read a pupil's star rewards and a
 * class's ranking. Each request goes through ask, which derives the password from the login, signs
 * in afresh and fills the reply that the test then inspects. The tests are tables of callers and
 * requests: a refused case ends at its result code, and an accepted one goes on to the totals and
 * rows.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>
#include <vector>

namespace {

class DemoStarRoutes : public vqtest::DemoHttpFixture {
protected:
    int ask(const std::string& path, const std::string& who, vqJson* reply) {
        // rfind(prefix, 0) == 0 is a starts-with test, so "teacher.wang" gets the teachers'
        // password and "parent01" the parents'. Every other login falls through to the pupils'
        // one, so a user of a new kind needs a branch here.
        const char* password = who.rfind("teacher", 0) == 0  ? "teach123"
                               : who.rfind("parent", 0) == 0 ? "parent123"
                                                             : "pupil123";
        return get(path, signIn(who, password), reply);
    }
    // The values go into the query unescaped, which lets a case send a malformed one such as "x"
    // for the pupil.
    static std::string rewards(const std::string& pupil, const std::string& page, const std::string& size) {
        return "/rest/zonesign/getStuSignTaskRewardInfo.ashx?stuid=" + pupil + "&rewtype=1&pidx=" + page +
               "&psize=" + size;
    }
};

// The total is anyone's; the rewards are the pupil's, his parents' and his class's teachers', within bounds.
TEST_F(DemoStarRoutes, RewardsOnlyForThePupilHisParentsAndHisTeachers) {
    struct Case {
        const char* name;
        const char* who;
        std::string path;
        int result;
        int total;
        size_t rows;
    } cases[] = {
        {"the pupil himself", "pupil01", rewards("2001", "1", "20"), 0, 4, 2},
        {"his parent", "parent01", rewards("2001", "1", "20"), 0, 4, 2},
        {"a teacher of his class, page two of one", "teacher.wang", rewards("2001", "2", "1"), 0, 4, 1},
        {"a classmate's total only", "pupil02", "/rest/zonesign/getStuSignTaskRewardInfo.ashx?stuid=2001", 0, 4, 0},
        {"a classmate's rewards", "pupil02", rewards("2001", "1", "20"), 10301, 0, 0},
        {"another class's teacher", "teacher.li", rewards("2001", "1", "20"), 10301, 0, 0},
        {"page 0", "pupil01", rewards("2001", "0", "20"), 1, 0, 0},
        {"a huge page", "pupil01", rewards("2001", "1", "100000"), 1, 0, 0},
        {"no pupil", "pupil01", rewards("x", "1", "20"), 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        const int result = ask(c.path, c.who, &reply);
        // Only success against refusal is compared; the code received is printed when the two
        // disagree.
        EXPECT_EQ(result == 0, c.result == 0) << result;
        if (c.result != 0)
            continue;
        vqJson* data = reply.getObject("data", false);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getInt("total_reward", -1), c.total);
        std::vector<vqJsonNode*>* rows = data->getArray("detailed_inf");
        // A missing array counts as no rows, as for the classmate who sees the total of 4 but no
        // details. Page two of size one holds 1 row, while the total stays 4.
        EXPECT_EQ(rows ? rows->size() : 0u, c.rows);
    }
    vqJson reply;
    // With a page of one the reply still reports total_rows 2, so that count covers all pages and
    // not just the rows sent.
    ASSERT_EQ(ask(rewards("2001", "1", "1"), "pupil01", &reply), 0);
    vqJson* first = reply.getObject("data", false)->getArray("detailed_inf")->at(0)->getObject();
    EXPECT_STREQ(first->getString("reward_ymd", ""), "/Date(1735776000000+0800)/") << "newest first";
    EXPECT_EQ(reply.getObject("data", false)->getInt("total_rows", 0), 2);
}

TEST_F(DemoStarRoutes, TheClassRankingIsForItsMembers) {
    struct Case {
        const char* who;
        bool allowed;
    } cases[] = {{"pupil02", true}, {"parent01", true}, {"teacher.wang", true}, {"pupil16", false}, {"teacher.li", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        vqJson reply;
        const int result = ask("/rest/zonesign/getZoneSignRewardInfo.ashx?zid=601&rewtype=1", c.who, &reply);
        EXPECT_EQ(result == 0, c.allowed) << result;
        if (!c.allowed)
            continue;
        std::vector<vqJsonNode*>* rows = reply.getArray("data");
        ASSERT_NE(rows, nullptr);
        // The size is asserted before the rows are indexed. Pupil 2001 leads with 4, the same
        // total the reward route gives.
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ(rows->at(0)->getObject()->getInt("stu_user_id", 0), 2001);
        EXPECT_EQ(rows->at(0)->getObject()->getInt("reward_number", 0), 4);
    }
}

}  // namespace
