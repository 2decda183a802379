/*
 * Sends favourite changes to the demo platform as a signed-in teacher and reads the stored count
 * straight from its database, so both the reply and its effect are checked. The fixture owns the
 * platform, which gtest builds anew for each test, and SetUp stops a test whose platform did not
 * start. A result of 0 means the request was taken, which includes repeating a favourite or
 * removing one that is not there.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A resource's favourite count: each teacher's favourite counts once, however often it is sent.
class DemoEbookFavouriteRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    int send(vqtest::DemoPlatformUser& user, const std::string& body) {
        return user.postBody("/ebook/res_favorite", body, "application/json");
    }
    std::string change(int opt, const std::string& res) {
        return R"({"index_id":9012,"opt":)" + std::to_string(opt) + R"(,"res":")" + res + "\"}";
    }
    std::string favourites(const std::string& res) {
        // Gives "(none)" when the table has no row for the resource, which keeps that case apart
        // from a stored count of 0.
        return platform.db().selectOne("SELECT favorites FROM ebook_res_stats WHERE res = ?", {res},
                                       "(none)");
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoEbookFavouriteRoutesTest, EachTeachersFavouriteCountsOnceAndAMissingOneRemovesNothing) {
    const std::string plan =
        platform.db().selectOne("SELECT res FROM ebook_res_stats WHERE res LIKE '%ebook-rsc-plan.pdf'", {});
    ASSERT_FALSE(plan.empty());
    const std::string before = favourites(plan);
    vqtest::DemoPlatformUser li(platform.baseUrl());
    ASSERT_TRUE(li.signIn("teacher.li", "teach123"));
    struct Case {
        int opt;
        int change;
    } const cases[] = {{1, 1}, {1, 1}, {0, 0}, {0, 0}};
    // Each expected change is measured from the count before the first request, not from the
    // previous step: from 7, the four requests must leave 8, 8, 7 and 7.
    for (const Case& c : cases) {
        EXPECT_EQ(0, send(li, change(c.opt, plan))) << c.opt;
        EXPECT_EQ(std::to_string(std::stoi(before) + c.change), favourites(plan)) << c.opt;
    }
    EXPECT_EQ(0, send(li, change(0, "new.doc")));
    EXPECT_EQ("(none)", favourites("new.doc")) << "removing what was never a favourite counts nothing";
    EXPECT_EQ(0, send(li, change(1, "new.doc")));
    EXPECT_EQ("1", favourites("new.doc"));

    for (const char* bad : {R"({"index_id":0,"opt":1,"res":"a"})", R"({"index_id":9012,"opt":2,"res":"a"})",
                            R"({"index_id":9012,"opt":1,"res":""})", "not json"})
        EXPECT_NE(0, send(li, bad)) << bad;
    vqtest::DemoPlatformUser nobody(platform.baseUrl());
    EXPECT_NE(0, send(nobody, change(1, plan))) << "only a signed-in teacher";
}

}  // namespace
