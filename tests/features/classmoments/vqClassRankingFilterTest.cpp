/*
 * Drives a ranking filter through its start state, menu choices and drill-downs, and checks the
 * request fields and menu entries that result. The filter combines a level (what is listed), a
 * scope (the area searched), a period and the selected zones; the user's own units serve to
 * restore selections. Helpers open a filter in the needed call order, read its request back from
 * json and collect the visible levels and scopes. Several tests keep using one filter, so their
 * steps build on each other and cannot be reordered.
 */
#include "features/classmoments/ranking/vqClassRankingFilter.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Filter = vqClassRankingFilter;

struct Fields {
    int order, page, dataType, mine, searchType, searchId;
};

// Reads the fields back with -1 as the default, so a field that was not written differs from one
// sent as 0. The page size of 20 is checked on each call.
Fields Sent(const Filter& filter, int pagesLoaded = 0, bool* mineSent = nullptr) {
    vqJson fields;
    bool sent = false;
    filter.RequestFields(pagesLoaded, &fields, &sent);
    if (mineSent)
        *mineSent = sent;
    EXPECT_EQ(20, fields.getInt("PageSize", 0));
    return {fields.getInt("OrderType", -1),      fields.getInt("PageIndex", -1),
            fields.getInt("DataZoneType", -1),   fields.getInt("MyZoneId", -1),
            fields.getInt("SearchZoneType", -1), fields.getInt("SearchZoneId", -1)};
}

// StartScope and UpdateScopes work on what SetRankingScope stored, so the zones and the level have
// to be set first.
Filter Opened(int level, Filter::Zones zones = {440000, 440100, 440106, 501}, int classId = 601,
              int period = 0) {
    Filter filter;
    filter.SetRankingScope(period, zones.province, zones.city, zones.district, zones.school, classId, level);
    filter.StartScope();
    filter.UpdateScopes();
    return filter;
}

// Scopes run from the narrowest to the widest: 0 school, 1 district, 2 city, 3 province, 4
// country.
std::vector<int> Scopes(const Filter& filter) {
    std::vector<int> shown;
    for (int scope = 0; scope <= 4; ++scope)
        if (filter.ScopeShown(scope))
            shown.push_back(scope);
    return shown;
}

std::vector<int> Levels(const Filter& filter) {
    std::vector<int> shown;
    for (int level = 0; level <= 5; ++level)
        if (filter.LevelShown(level))
            shown.push_back(level);
    return shown;
}

TEST(ClassRankingFilter, TheRequestFieldsFollowLevelScopeAndPeriod) {
    struct Case {
        const char* what;
        int level, scope, period;
        Filter::Zones selected;
        int pages;
        Fields expected;
        bool mineSent;
    };
    const Filter::Zones all{440000, 440100, 440106, 501};
    // The expected values follow simple patterns. The page is the number of loaded pages plus one,
    // so 2 loaded pages ask for page 3. DataZoneType is 5 minus the level, and SearchZoneType is 4
    // minus the scope unless an unknown zone (-1) moves the search to the next wider known one.
    // Periods 0, 1 and 2 are sent as order 2, 3 and 1. MyZoneId is the user's own unit at the
    // listed level, such as class 601 at level 0.
    const Case cases[] = {
        {"classes of the school, weekly", 0, 0, 0, all, 0, {2, 1, 5, 601, 4, 501}, true},
        {"classes in the district, monthly, page 3", 0, 1, 1, all, 2, {3, 3, 5, 601, 3, 440106}, true},
        {"schools of the district, overall", 1, 1, 2, all, 0, {1, 1, 4, 501, 3, 440106}, true},
        {"schools of a district not known: its city",
         1,
         1,
         0,
         {440000, 440100, -1, 501},
         0,
         {2, 1, 4, 501, 2, 440100},
         true},
        {"schools, neither district nor city known: the province",
         1,
         1,
         0,
         {440000, -1, -1, 501},
         0,
         {2, 1, 4, 501, 1, 440000},
         true},
        {"districts of the city", 2, 2, 0, all, 0, {2, 1, 3, 440106, 2, 440100}, true},
        {"cities of the province", 3, 3, 0, all, 0, {2, 1, 2, 440100, 1, 440000}, true},
        {"provinces of the country", 4, 4, 0, all, 0, {2, 1, 1, 440000, 0, 0}, true},
        {"a district not known is sent as 0",
         2,
         2,
         0,
         {440000, 440100, -1, 0},
         0,
         {2, 1, 3, 0, 2, 440100},
         false},
    };
    for (const Case& c : cases) {
        Filter filter;
        filter.SetRankingScope(c.period, c.selected.province, c.selected.city, c.selected.district,
                               c.selected.school, 601, c.level);
        // The scope is set directly, which allows pairs that opening does not give, such as level
        // 0 with scope 1.
        filter.scope = c.scope;
        bool mineSent = false;
        const Fields sent = Sent(filter, c.pages, &mineSent);
        EXPECT_EQ(c.expected.order, sent.order) << c.what;
        EXPECT_EQ(c.expected.page, sent.page) << c.what;
        EXPECT_EQ(c.expected.dataType, sent.dataType) << c.what;
        EXPECT_EQ(c.expected.mine, sent.mine) << c.what;
        EXPECT_EQ(c.expected.searchType, sent.searchType) << c.what;
        EXPECT_EQ(c.expected.searchId, sent.searchId) << c.what;
        EXPECT_EQ(c.mineSent, mineSent) << c.what;
    }
}

TEST(ClassRankingFilter, TheStartLevelGivesTheScopeAndTheMenus) {
    struct Case {
        const char* what;
        int level;
        Filter::Zones zones;
        int classId;
        int scope;
        std::vector<int> levels, scopes;
    };
    // In these rows the start scope equals the start level, the level menu offers everything up to
    // that level plus 5, and the scope menu runs from the start scope upwards. With all zones 0
    // only the country remains in the menu, though the scope itself stays 1. A district of -1
    // still keeps scope 1, since the request can fall back to the city.
    const Case cases[] = {
        {"a school manager without a class", 1, {440000, 440100, 440106, 501}, 0, 1, {0, 1, 5}, {1, 2, 3, 4}},
        {"a school with its district unknown", 1, {440000, 440100, -1, 501}, 0, 1, {0, 1, 5}, {1, 2, 3, 4}},
        {"a city manager", 3, {440000, 440100, 0, 0}, 0, 3, {0, 1, 2, 3, 5}, {3, 4}},
        {"a district manager", 2, {440000, 440100, 440106, 0}, 0, 2, {0, 1, 2, 5}, {2, 3, 4}},
        {"nothing known", 1, {0, 0, 0, 0}, 0, 1, {0, 1, 5}, {4}},
        {"a class member", 0, {440000, 440100, 440106, 501}, 601, 0, {0, 5}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const Filter filter = Opened(c.level, c.zones, c.classId);
        EXPECT_EQ(c.scope, filter.scope) << c.what;
        EXPECT_EQ(c.levels, Levels(filter)) << c.what;
        EXPECT_EQ(c.scopes, Scopes(filter)) << c.what;
    }
}

TEST(ClassRankingFilter, TheMineViewWalksUpNoFurtherThanTheBaseLevel) {
    Filter filter = Opened(2, {440000, 440100, 440106, 501}, 601);
    // Menu ids 1 to 6 stand one above the level they choose, so 6 selects the mine view and 2,
    // used below, selects schools. The mine view starts at the base level, here 2 for districts.
    ASSERT_TRUE(filter.ChooseMenu(6));
    EXPECT_EQ(Filter::kMine, filter.level);
    EXPECT_EQ(2, filter.mineLevel);
    EXPECT_EQ(2, filter.scope);
    EXPECT_EQ((std::vector<int>{2}), Scopes(filter)) << "province needs base level 3, nationwide 4";
    const Fields sent = Sent(filter);
    EXPECT_EQ((Fields{2, 1, 3, 440106, 2, 440100}.searchId), sent.searchId);
    EXPECT_EQ(3, sent.dataType);
    EXPECT_EQ(440106, sent.mine);

    // A tapped district steps down to its schools, a tapped school to its classes.
    ASSERT_TRUE(filter.DrillDown(440106, nullptr));
    EXPECT_EQ(1, filter.mineLevel);
    EXPECT_EQ((std::vector<int>{1, 2}), Scopes(filter));
    EXPECT_EQ(440106, Sent(filter).searchId);
    ASSERT_TRUE(filter.DrillDown(501, nullptr));
    // Two steps down from districts reach classes. The level stays in the mine view meanwhile;
    // only mineLevel and the scope move.
    EXPECT_EQ(0, filter.mineLevel);
    EXPECT_EQ((Fields{2, 1, 5, 601, 4, 501}.dataType), Sent(filter).dataType);
    EXPECT_EQ(601, Sent(filter).mine);
    EXPECT_TRUE(filter.ListsClasses());
    EXPECT_FALSE(filter.DrillDown(601, nullptr)) << "a class is opened, not drilled into";

    // Choosing another level leaves the mine view and points the scope at the own units again.
    ASSERT_TRUE(filter.ChooseMenu(2));
    EXPECT_EQ(-1, filter.mineLevel);
    EXPECT_EQ(1, filter.scope);
    EXPECT_EQ(501, filter.selected.school);
}

TEST(ClassRankingFilter, ADrillDownFillsTheParentsItFindsAndKeepsTheOthers) {
    // Knows the parents of one district only. For other areas it returns false and leaves both
    // outputs unwritten, which is the case where the filter has to keep its earlier selection.
    const auto parents = [](int area, int* province, int* city) {
        if (area != 440106)
            return false;
        *province = 440000;
        *city = 440100;
        return true;
    };
    Filter filter = Opened(4, {0, 0, 0, 0}, 0);
    // Each tap lists the next lower units inside the tapped one: 440000 leads from provinces to
    // the cities of that province.
    ASSERT_TRUE(filter.DrillDown(440000, parents));
    EXPECT_EQ(Filter::kCity, filter.level);
    EXPECT_EQ(Filter::kInProvince, filter.scope);
    ASSERT_TRUE(filter.DrillDown(440100, parents));
    EXPECT_EQ(Filter::kDistrict, filter.level);
    EXPECT_EQ(440000, filter.selected.province) << "a city without an entry keeps the province";
    ASSERT_TRUE(filter.DrillDown(440106, parents));
    EXPECT_EQ(Filter::kSchool, filter.level);
    EXPECT_EQ(Filter::kInDistrict, filter.scope);
    // The lookup succeeds for 440106 and supplies this city and its province together.
    EXPECT_EQ(440100, filter.selected.city);
    EXPECT_EQ((Fields{2, 1, 4, 0, 3, 440106}.searchId), Sent(filter).searchId);
    ASSERT_TRUE(filter.DrillDown(501, parents));
    EXPECT_EQ(Filter::kClass, filter.level);
    EXPECT_EQ(Filter::kInSchool, filter.scope);
    EXPECT_EQ(501, Sent(filter).searchId);
    // Zone id 0 is refused.
    EXPECT_FALSE(filter.DrillDown(0, parents)) << "a row without a zone id";
}

TEST(ClassRankingFilter, AWiderScopeTakesTheOwnUnitsBelowIt) {
    Filter filter = Opened(0, {440000, 440100, 440106, 501}, 601);
    // Foreign ids replace the selection, so each field shows whether it still holds the picked
    // zone or was reset to the user's own unit.
    filter.selected = {1, 2, 3, 4};
    struct Case {
        int id;
        Filter::Zones selected;
    };
    const Case cases[] = {
        {11, {1, 2, 3, 501}}, {12, {1, 2, 440106, 501}}, {14, {440000, 440100, 440106, 501}}};
    // The cases run on the same filter and add up. Menu id 11 (scope 1) restores the school, 12
    // also the district, and 14 also the city and province. The zone that the scope itself
    // searches keeps its picked value, as district 3 does after id 11.
    for (const Case& c : cases) {
        ASSERT_TRUE(filter.ChooseMenu(c.id));
        EXPECT_EQ(c.id - 10, filter.scope) << c.id;
        EXPECT_EQ(c.selected.school, filter.selected.school) << c.id;
        EXPECT_EQ(c.selected.district, filter.selected.district) << c.id;
        EXPECT_EQ(c.selected.city, filter.selected.city) << c.id;
        EXPECT_EQ(c.selected.province, filter.selected.province) << c.id;
    }
    // Ids 8 and 9 change the period; 15 lies beyond the last scope entry, 14, and is refused.
    ASSERT_TRUE(filter.ChooseMenu(9));
    EXPECT_EQ(1, Sent(filter).order) << "overall";
    ASSERT_TRUE(filter.ChooseMenu(8));
    EXPECT_EQ(3, Sent(filter).order) << "monthly";
    EXPECT_FALSE(filter.ChooseMenu(15));
}

}  // namespace
