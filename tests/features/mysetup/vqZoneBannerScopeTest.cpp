/*
 * Checks which area or school a user may edit the zone banner for, which existing banner belongs
 * to it, and which form fields save it. Find turns the user's powers into a scope; FindCurrent and
 * FillSaveForm then work from that scope's ids. A level that the scope does not reach is 0, and
 * this 0 has to match as exactly as an id does.
 */
#include "features/mysetup/zonebanner/vqZoneBannerScope.h"

#include "app/public/CGroupInfo.h"
#include "base/vqHttpParams.h"
#include "testing/FakeSessionData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::FakeSessionData;

// A province, a city and a county of the area tree, and one school in that county.
class ZoneBannerScopeTest : public ::testing::Test {
protected:
    // The areas are linked through their parents, while the school carries the ids of its three
    // areas itself. A scope found through a school power has to end up with those same ids.
    ZoneBannerScopeTest() {
        CAreaInfo* province = session.addArea(44, 1, "P");
        CAreaInfo* city = session.addArea(4401, 2, "C", province);
        session.addArea(440106, 3, "K", city);
        CGroupInfo* school = session.addZone(501, 101);
        school->m_nProvince = 44;
        school->m_nCity = 4401;
        school->m_nCounty = 440106;
        school->m_strZoneName = "North School";
    }
    FakeSessionData session;
};

TEST_F(ZoneBannerScopeTest, ThePowersChooseTheAreaOrTheSchool) {
    struct Case {
        const char* what;
        std::vector<int> areas;
        std::vector<int> schools;
        int province, city, county, school;
        const char* name;
    };
    // An area's name is joined from the province down, so county 440106 gives "P" + "C" + "K" =
    // "PCK" and city 4401 gives "PC". A school goes by its own name alone. Ids that are not known
    // are skipped rather than ending the search, as 999 before 501 shows.
    const Case cases[] = {
        {"a county power edits the county", {440106}, {}, 44, 4401, 440106, 0, "PCK"},
        {"a city power leaves the county 0", {4401}, {}, 44, 4401, 0, 0, "PC"},
        {"a province power", {44}, {}, 44, 0, 0, 0, "P"},
        {"an area power wins over a school power", {4401}, {501}, 44, 4401, 0, 0, "PC"},
        {"only a school power edits the school", {}, {501}, 44, 4401, 440106, 501, "North School"},
        {"an unknown school is passed over", {}, {999, 501}, 44, 4401, 440106, 501, "North School"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Areas come first and schools second; each case replaces the powers of the one before.
        session.powers[vqZoneBannerScope::kAppId] = {c.areas, c.schools};
        const auto scope = vqZoneBannerScope::Find(session);
        ASSERT_TRUE(scope.has_value());
        EXPECT_EQ(scope->province, c.province);
        EXPECT_EQ(scope->city, c.city);
        EXPECT_EQ(scope->county, c.county);
        EXPECT_EQ(scope->school, c.school);
        EXPECT_EQ(scope->name, c.name);
    }
}

// Covers no entry at all, an entry with only an unknown school, and an entry with two empty lists.
TEST_F(ZoneBannerScopeTest, WithoutAPowerOverAKnownPlaceThereIsNoScope) {
    EXPECT_FALSE(vqZoneBannerScope::Find(session).has_value());
    session.powers[vqZoneBannerScope::kAppId] = {{}, {999}};
    EXPECT_FALSE(vqZoneBannerScope::Find(session).has_value());
    session.powers[vqZoneBannerScope::kAppId] = {{}, {}};
    EXPECT_FALSE(vqZoneBannerScope::Find(session).has_value());
}

// Province and city are the same in all banners, so the tests differ only in county, school, type
// and picture.
vqBannerItem Banner(int county, int school, int type, const char* image) {
    vqBannerItem item;
    item.province = 44;
    item.city = 4401;
    item.county = county;
    item.schoolId = school;
    item.type = type;
    item.image = image;
    return item;
}

TEST(ZoneBannerCurrentTest, OnlyABannerOfTypeZeroForExactlyTheScopeCounts) {
    vqZoneBannerScope county{44, 4401, 440106, 0, "K"};
    vqBannerInfo::vqBannerGroupInfo group;
    // In order, these fail on the school (501 instead of 0), on the type (1), and on the county
    // (0); the fourth is the first full match and wins over the fifth.
    group.items = {Banner(440106, 501, 0, "school"), Banner(440106, 0, 1, "other type"),
                   Banner(0, 0, 0, "city"), Banner(440106, 0, 0, "first"), Banner(440106, 0, 0, "second")};
    const vqBannerItem* found = county.FindCurrent(&group);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->image, "first");
    EXPECT_EQ(county.FindCurrent(nullptr), nullptr);
    // Cuts off both matching banners and leaves the three that differ in one value each.
    group.items.resize(3);
    EXPECT_EQ(county.FindCurrent(&group), nullptr);
}

// Joins the fields in the order they were added, so the expected strings fix the order as well as
// the values.
std::string Form(const vqZoneBannerScope& scope, const std::string& link, const std::string& image, bool clear) {
    vqHttpParams form;
    scope.FillSaveForm(&form, link, image, clear);
    std::string text;
    for (int i = 0; i < form.count(); ++i)
        text += (i ? "|" : "") + form.at(i).first + "=" + form.at(i).second;
    return text;
}

TEST(ZoneBannerSaveFormTest, TheFieldsCarryTheScopeLinkAndPicture) {
    const vqZoneBannerScope school{44, 4401, 440106, 501, "S"};
    struct Case {
        const char* link;
        const char* image;
        bool clear;
        const char* expected;
    };
    // A picture without a link sends a tab as burl. Clearing sends burl and bimg empty even though
    // a link and a picture were passed in, so the two cases stay distinct in the form.
    const Case cases[] = {
        {"https://x/a?b=1&c", "up/p.jpg", false,
         "pro=44|city=4401|area=440106|sch=501|burl=https://x/a?b=1&c|bimg=up/p.jpg|btype=0"},
        {"", "up/p.jpg", false, "pro=44|city=4401|area=440106|sch=501|burl=\t|bimg=up/p.jpg|btype=0"},
        {"https://x", "up/p.jpg", true, "pro=44|city=4401|area=440106|sch=501|burl=|bimg=|btype=0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Form(school, c.link, c.image, c.clear), c.expected) << c.link;
}

// Undoes the tab that the form sends for a missing link. Only a text that is exactly one tab is
// hidden; " \t" comes back unchanged.
TEST(ZoneBannerSaveFormTest, AStoredTabShowsAsNoLink) {
    EXPECT_EQ(vqZoneBannerScope::ShownLink("\t"), "");
    EXPECT_EQ(vqZoneBannerScope::ShownLink(" \t"), " \t");
    EXPECT_EQ(vqZoneBannerScope::ShownLink("https://x"), "https://x");
}

}  // namespace
