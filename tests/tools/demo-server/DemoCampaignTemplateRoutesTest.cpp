/*
 * Asks a demo server for campaign templates over HTTP as several signed-in users, and compares the
 * replies with the fixed demo records. Requests go through a small per-user client that returns
 * the reply's result code, where 0 means served. The view and use counters are read straight from
 * the database instead, so a test sees what a request really stored. googletest builds a new
 * fixture, and with it a new platform object, for each test.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The campaign templates over HTTP: categories 31 (Reading, with 32 Book reports) and 33 (Art, with 34
// Drawing); templates 41 (31/32), 42 (31) and 43 (33/34).
class DemoCampaignTemplateRoutesTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no request goes to a platform
    // that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Keeps the ids in the order of the reply, so comparing the lists also checks the sorting. A
    // reply without a data array gives an empty list, just like a page past the end; a caller that
    // must tell the two apart passes result and looks at the code.
    std::vector<int> page(const std::string& login, const std::string& query, int* result = nullptr) {
        vqJson reply;
        const int answer = users.as(login).get("/rest/activity/api/template/info/paging?" + query, &reply);
        if (result)
            *result = answer;
        std::vector<int> ids;
        if (const std::vector<vqJsonNode*>* data = reply.getArray("data")) {
            for (vqJsonNode* element : *data)
                ids.push_back(element->getObject()->getInt("tmp_id", 0));
        }
        return ids;
    }
    std::string counts(int id) {
        // Views come first, then uses: "12/5" is 12 views and 5 uses.
        return platform.db().selectOne("SELECT cnt_view || '/' || cnt_use FROM campaign_templates WHERE id = ?",
                                       {static_cast<int64_t>(id)});
    }

    vqtest::DemoPlatform platform;
    // Takes the address from platform, so it must stay declared after it: members are initialised
    // in the order of their declaration.
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoCampaignTemplateRoutesTest, PagesFilterByCategoryAndSubcategoryInTheChosenOrder) {
    // A type or stype of 0 filters nothing. With order 1 and two per page, the ids 43, 42, 41
    // split into 43 and 42 on page 1 and 41 on page 2; page 3 is served too, but empty.
    const struct {
        const char* query;
        std::vector<int> ids;
    } cases[] = {
        {"p=1&size=10&type=0&stype=0&order=1", {43, 42, 41}},
        {"p=1&size=10&type=0&stype=0&order=2", {42, 41, 43}},
        {"p=1&size=10&type=31&stype=0&order=1", {42, 41}},
        {"p=1&size=10&type=31&stype=32&order=1", {41}},
        {"p=2&size=2&type=0&stype=0&order=1", {41}},
        {"p=3&size=2&type=0&stype=0&order=1", {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(page("teacher.wang", each.query), each.ids) << each.query;
}

TEST_F(DemoCampaignTemplateRoutesTest, OnlyPublishersBrowseAndBadPagesAreRefused) {
    // The same query is refused to a pupil and a parent and served to a teacher, so there the role
    // decides. The later rows keep the teacher and spoil one parameter at a time; a huge size is
    // still served, while a missing order is refused.
    const struct {
        const char* login;
        const char* query;
        bool served;
    } cases[] = {
        {"pupil01", "p=1&size=10&type=0&stype=0&order=1", false},
        {"parent01", "p=1&size=10&type=0&stype=0&order=1", false},
        {"teacher.li", "p=1&size=10&type=0&stype=0&order=1", true},
        {"teacher.li", "p=1&size=1000000&type=0&stype=0&order=1", true},
        {"teacher.li", "p=-1&size=10&type=0&stype=0&order=1", false},
        {"teacher.li", "p=1&size=10&type=1 OR 1=1&stype=0&order=1", false},
        {"teacher.li", "p=1&size=10&type=0&stype=0&order=3", false},
        {"teacher.li", "p=1&size=10&type=0&stype=0", false},
    };
    for (const auto& each : cases) {
        int result = -1;
        page(each.login, each.query, &result);
        // Compares only whether the code is 0, so the test does not fix which code a refusal
        // carries.
        EXPECT_EQ(result == 0, each.served) << each.login << " " << each.query;
    }
    vqJson reply;
    EXPECT_NE(users.as("pupil01").post("/rest/activity/api/template/catelog/whole", {}, &reply), 0);
}

TEST_F(DemoCampaignTemplateRoutesTest, TheCatalogueNamesEveryCategoryWithItsParent) {
    vqJson reply;
    ASSERT_EQ(users.as("teacher.wang").post("/rest/activity/api/template/catelog/whole", {}, &reply), 0);
    std::vector<std::string> got;
    for (vqJsonNode* element : *reply.getArray("data")) {
        vqJson* category = element->getObject();
        // A parent_id of 0 marks a top category, so the fallback is -1: a missing field then shows
        // up as a difference.
        got.push_back(std::to_string(category->getInt("cate_id", 0)) + ":" + category->getString("cate_name", "") +
                      ":" + std::to_string(category->getInt("parent_id", -1)));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"31:Reading:0", "32:Book reports:31", "33:Art:0", "34:Drawing:33"}));
}

TEST_F(DemoCampaignTemplateRoutesTest, AViewOrAUseCountsOncePerUserAndTemplate) {
    ASSERT_EQ(counts(41), "12/5");
    // Repeats are answered with 0 as well but add nothing. The first view by teacher.wang and the
    // one by teacher.li take 12 to 14, and the single counted use takes 5 to 6.
    const char* times[] = {"id=41&type=1", "id=41&type=1", "id=41&type=2", "id=41&type=2"};
    for (const char* query : times)
        EXPECT_EQ(users.as("teacher.wang").get(std::string("/rest/activity/api/template/info/times?") + query), 0);
    EXPECT_EQ(users.as("teacher.li").get("/rest/activity/api/template/info/times?id=41&type=1"), 0);
    EXPECT_EQ(counts(41), "14/6");
    // An unknown type, an unknown template and a pupil are refused, and the counters read
    // afterwards must not have moved.
    EXPECT_NE(users.as("teacher.li").get("/rest/activity/api/template/info/times?id=41&type=3"), 0);
    EXPECT_NE(users.as("teacher.li").get("/rest/activity/api/template/info/times?id=999&type=1"), 0);
    EXPECT_NE(users.as("pupil01").get("/rest/activity/api/template/info/times?id=41&type=1"), 0);
    EXPECT_EQ(counts(41), "14/6");
}

TEST_F(DemoCampaignTemplateRoutesTest, CoversComeByCategoryWithPicturesOfThisServer) {
    vqJson reply;
    ASSERT_EQ(users.as("teacher.wang").get("/rest/activity/api/cover", &reply), 0);
    std::vector<std::string> got;
    for (vqJsonNode* element : *reply.getArray("data"))
        got.push_back(std::string(element->getObject()->getString("type", "")) + ":" +
                      element->getObject()->getString("file", ""));
    // The expected addresses are built from the running server's base address; several pictures of
    // one category are joined with a bar.
    const std::string dl = platform.baseUrl() + "/rest/dl/";
    EXPECT_EQ(got, (std::vector<std::string>{"Reading:" + dl + "chat-board.png|" + dl + "chat-sports.png",
                                             "Sports:" + dl + "chat-sports.png"}));
    EXPECT_NE(users.as("pupil01").get("/rest/activity/api/cover"), 0);
}

}  // namespace
