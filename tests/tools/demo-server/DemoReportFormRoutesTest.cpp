/*
 * Queries the report service as different teachers and checks which areas they get, how the rows
 * are laid out and which inputs are turned down. A helper signs in afresh for each query and fills
 * in a complete form, so a test varies only the values it is about. Verdicts are read from the
 * reply's result: 10301 for a place outside the user's power, 1 for a malformed value. The last
 * test asks a second route which kinds of report a user is offered.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The report-form service: a manager reads only the places his powers of the reports app name, and every
// value is bounded before it is used.
class DemoReportFormRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Signs in with the teachers' common password, so only teacher logins work here. Callers read
    // the verdict from the reply object and not from the return value. The default start date and
    // size are accepted values, so a refusal comes from what the caller changed.
    int query(const std::string& login, const std::string& range, const std::string& type,
              const std::string& ids, vqJson* reply = nullptr, const std::string& from = "1970-01-01",
              const std::string& size = "20") {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, "teach123")) << login;
        return user.post("/reportform/query_data.ashx",
                         {{"app_id", "1005"},
                          {"form_name", "notice_area"},
                          {"object_range", range},
                          {"object_type", type},
                          {"range_value", ids},
                          {"from_time", from},
                          {"end_time", "2999-01-01"},
                          {"page_index", "1"},
                          {"page_size", size}},
                         reply);
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoReportFormRoutesTest, ManagersReadOnlyThePlacesOfTheirPower) {
    struct Case {
        const char* name;
        const char* login;
        // The level of the places in ids: 101 for a province, 102 for a city, 103 for a county and
        // 4 for a school. The type beside it is the level of the rows asked for.
        const char* range;
        const char* type;
        const char* ids;
        int result;
    } const cases[] = {
        {"his city", "teacher.zhao", "102", "103", "[440100]", 0},
        {"a county of his city", "teacher.zhao", "103", "4", "[440106]", 0},
        {"a school of his city", "teacher.zhao", "4", "2", "[501]", 0},
        {"the whole province", "teacher.zhao", "101", "102", "[440000]", 10301},
        {"another province", "teacher.zhao", "101", "102", "[110000]", 10301},
        {"no power at all", "teacher.wang", "4", "2", "[501]", 10301},
        {"the school he administers", "teacher.li", "4", "2", "[501]", 0},
        {"ids that are no list", "teacher.zhao", "102", "103", "440100", 1},
        {"negative ids", "teacher.zhao", "102", "103", "[-5]", 1},
        {"an unknown level", "teacher.zhao", "999", "103", "[440100]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        query(c.login, c.range, c.type, c.ids, &reply);
        // A reply without a result reads as -1, which no case expects, so a missing or broken
        // reply can't pass as success.
        EXPECT_EQ(reply.getInt("result", -1), c.result);
    }
}

// The totals report asks for the places themselves (level as both range and type): each county of the
// city is one row, and the areas outside the power are still refused.
TEST_F(DemoReportFormRoutesTest, ThePlacesAskedForThemselvesAreOneRowEach) {
    vqJson reply;
    query("teacher.zhao", "103", "103", "[440103,440106]", &reply);
    ASSERT_EQ(reply.getInt("result", -1), 0);
    std::vector<std::string> keys;
    std::vector<vqJsonNode*>* rows = reply.getArray("rows");
    // Falls back to an empty list when the reply has no rows, so the comparison below fails with a
    // readable message instead of dereferencing null.
    for (vqJsonNode* row : rows ? *rows : std::vector<vqJsonNode*>{})
        keys.push_back(row->getObject()->getString("row_key", ""));
    // The two counties come in the order asked for. The last row has an empty key: it is the
    // total, which follows the places.
    EXPECT_EQ(keys, (std::vector<std::string>{"440103", "440106", ""}));
    vqJson refused;
    query("teacher.zhao", "103", "103", "[110105]", &refused);
    EXPECT_EQ(refused.getInt("result", -1), 10301);
}

TEST_F(DemoReportFormRoutesTest, PagesAndDatesAreBounded) {
    vqJson reply;
    // A size of 101 is refused, not cut down to the largest allowed.
    query("teacher.zhao", "102", "103", "[440100]", &reply, "1970-01-01", "101");
    EXPECT_EQ(reply.getInt("result", -1), 1);
    // The start date must be checked as a date before use. The next query differs from this one
    // only in that value and succeeds.
    query("teacher.zhao", "102", "103", "[440100]", &reply, "0'; DROP TABLE report_usage; --");
    EXPECT_EQ(reply.getInt("result", -1), 1);
    query("teacher.zhao", "102", "103", "[440100]", &reply);
    EXPECT_EQ(reply.getInt("result", -1), 0);
    // The item count covers the two county rows and leaves out the total, which is why three rows
    // arrive for two items. The third is recognised by its row type of 1.
    EXPECT_EQ(reply.getInt("total_items", -1), 2);
    std::vector<vqJsonNode*>* rows = reply.getArray("rows");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 3u);
    vqJson* total = (*rows)[2]->getObject();
    EXPECT_EQ(total->getInt("row_type", 0), 1);
}

TEST_F(DemoReportFormRoutesTest, TheKindsFollowThePowerTheUserHolds) {
    struct Case {
        const char* login;
        const char* type;
        // Number of report kinds offered. Zero stands for an empty list as well as for a reply
        // without one, because the check below counts a missing array as 0.
        size_t kinds;
    } const cases[] = {
        {"teacher.zhao", "2", 2},
        {"teacher.zhao", "1", 2},
        {"teacher.wang", "2", 0},
        {"teacher.wang", "-1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.type);
        vqtest::DemoPlatformUser user(platform.baseUrl());
        ASSERT_TRUE(user.signIn(c.login, "teach123"));
        vqJson reply;
        user.get(std::string("/reportform/support.ashx?type=") + c.type, &reply);
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        EXPECT_EQ(data ? data->size() : 0u, c.kinds);
    }
}

}  // namespace
