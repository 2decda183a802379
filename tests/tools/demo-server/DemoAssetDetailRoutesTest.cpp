#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Entry {
    std::string remark;
    int64_t balance = 0;
};

// The entries of a page the user asks for; empty when the platform refused it.
std::vector<Entry> pageOf(vqtest::DemoPlatformUser& user, const std::string& currency, const std::string& size,
                          const std::string& index, int* result) {
    vqJson reply;
    *result = user.post("/rest/asset/assetdetail.ashx",
                        {{"currecy", currency}, {"status", "0"}, {"page_size", size}, {"page_index", index}}, &reply);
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
    const std::vector<Entry> first = pageOf(pupil, "3", "20", "1", &result);
    EXPECT_EQ(0, result);
    ASSERT_EQ(20u, first.size());
    EXPECT_EQ(120, first[0].balance);
    EXPECT_EQ("Spent in the prize draw", first[0].remark);
    const std::vector<Entry> second = pageOf(pupil, "3", "20", "2", &result);
    ASSERT_EQ(5u, second.size());
    EXPECT_EQ(25, second.back().balance);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int result = 0;
        EXPECT_TRUE(pageOf(*c.who, c.currency, c.size, c.index, &result).empty());
        EXPECT_NE(0, result);
    }
}

}  // namespace
