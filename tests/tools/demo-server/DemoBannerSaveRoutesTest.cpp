/*
 * Saves, replaces and clears a school's banner through the save route and compares the stored row
 * and the number of rows. The fixture gives each test a fresh platform, signs the named user in
 * for each save and reads the outcome from the database. One test sends requests that must be
 * refused and expects the row untouched; the other runs a chain of accepted saves in which each
 * step starts from the row the last one left.
 */
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Banner saves over HTTP: the school's banner by its administrator teacher.li (school 501 in Tianhe).
class DemoBannerSaveRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Returns the route's result, 0 for a save. The sign-in is checked with EXPECT because ASSERT
    // needs a function that returns void; a failed sign-in is reported with the login and the post
    // still goes out.
    int save(const std::string& login, const std::string& county, const std::string& school,
             const std::string& link, const std::string& image, const std::string& type = "0") {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, "teach123")) << login;
        return user.post("/rest/zonegarden/saveBannerInf.ashx", {{"pro", "440000"},
                                                                  {"city", "440100"},
                                                                  {"area", county},
                                                                  {"sch", school},
                                                                  {"burl", link},
                                                                  {"bimg", image},
                                                                  {"btype", type}});
    }
    // Joins picture, link and creator into one string, so a single comparison covers all three;
    // "(none)" means that the row is gone.
    std::string schoolBanner() {
        return platform.db().selectOne(
            "SELECT image || ' ' || url || ' ' || creator_id FROM banners WHERE school_id = 501 AND county = 440106 AND type = 0",
            {}, "(none)");
    }
    int banners() { return std::stoi(platform.db().selectOne("SELECT count(*) FROM banners", {}, "0")); }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoBannerSaveRoutesTest, OnlyAHolderOfTheSchoolSavesItsBannerAndBadFieldsAreRefused) {
    const std::string before = schoolBanner();
    // 10301 answers a user without power over the place named, 1 a field that is not accepted. The
    // school belongs to county 440106, so naming 440103 fails even for its own administrator.
    struct Case {
        const char* what;
        const char* login;
        const char* county;
        const char* school;
        std::string link;
        std::string image;
        const char* type;
        int result;
    } const cases[] = {
        {"no power over the school", "teacher.wang", "440106", "501", "https://x", "up/a.jpg", "0", 10301},
        {"a school placed in another county", "teacher.li", "440103", "501", "https://x", "up/a.jpg", "0", 10301},
        {"no power over the county", "teacher.li", "440106", "0", "https://x", "up/a.jpg", "0", 10301},
        {"another kind of banner", "teacher.li", "440106", "501", "https://x", "up/a.jpg", "1", 1},
        {"a picture of another host", "teacher.li", "440106", "501", "https://x", "https://elsewhere.example/a.png",
         "0", 1},
        {"a link beyond the bound", "teacher.li", "440106", "501", std::string(80006, 'a'), "up/a.jpg", "0", 1},
        {"a picture name beyond the bound", "teacher.li", "440106", "501", "\t", std::string(1025, 'a'), "0", 1},
        {"a link without a picture", "teacher.li", "440106", "501", "https://x", "", "0", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(save(c.login, c.county, c.school, c.link, c.image, c.type), c.result) << c.what;
    // One comparison after the whole table is enough: a refused save that still wrote to the row
    // would leave its picture, link or creator there.
    EXPECT_EQ(schoolBanner(), before);
}

TEST_F(DemoBannerSaveRoutesTest, ASaveReplacesTheSchoolsBannerAndAClearRemovesOnlyIt) {
    const int seeded = banners();
    ASSERT_EQ(save("teacher.li", "440106", "501", "https://example.org/a?b=1&c=2", "up/a.jpg"), 0);
    EXPECT_EQ(schoolBanner(), "up/a.jpg https://example.org/a?b=1&c=2 1002");
    // The count is unchanged, so the save replaced the seeded row and did not add a second one.
    EXPECT_EQ(banners(), seeded);
    // A picture on the platform's own address is stored with {base} in place of that address, and
    // the tab is kept as the link.
    ASSERT_EQ(save("teacher.li", "440106", "501", "\t", platform.baseUrl() + "/rest/dl/school-banner"), 0);
    EXPECT_EQ(schoolBanner(), "{base}/rest/dl/school-banner \t 1002");
    // Link and picture both empty clear the banner, while a link with an empty picture is refused
    // in the test above.
    ASSERT_EQ(save("teacher.li", "440106", "501", "", ""), 0);
    EXPECT_EQ(schoolBanner(), "(none)");
    EXPECT_EQ(banners(), seeded - 1);
}

}  // namespace
