/*
 * Checks the answers that combine the signed-in user's zone list, powers and area tree: who is
 * related to the user, whether the user may manage, which area is the user's and which classes
 * are. The fixture feeds each source by its own route, zones and areas through cache files and
 * powers through parsed JSON, and the queries object reads all of them. Friends and the user's
 * role are stubbed by callbacks or fixture fields. Zones must be loaded before their members,
 * because members are attached to a zone found in the list.
 */
#include "app/zones/vqSessionQueries.h"

#include "app/public/CAreaInfo.h"
#include "app/areas/vqAreaList.h"
#include "app/powers/vqAppPrivilegeInfo.h"
#include "app/powers/vqOrganizePrivilegeInfo.h"
#include "app/powers/vqPowers.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"
#include "tests/app/ZoneTestFixture.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::zone;

constexpr const char* kAreas = R"({"version":0,"data":[
    {"area_id":440000,"area_name":"Guangdong","area_type":1,"province_id":440000},
    {"area_id":440100,"area_name":"Guangzhou","area_type":2,"province_id":440000,"city_id":440100},
    {"area_id":440106,"area_name":"Tianhe","area_type":3,"province_id":440000,"city_id":440100}]})";

// The zone list, powers and area tree of user 1001, asked together.
class SessionQueriesTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"common_zhishu":"Direct","labeltxt_common_national":"Nation"}})");
        vqSetTextTables(std::move(tables));
        home.writeFile("quillan/share/arealist.json", kAreas);
        areas = new vqAreaList(sharedHost, [] { return 0; });
        powers = std::make_unique<vqPowers>(sharedHost, [](int, int) { return 3; });
        queries = std::make_unique<vqSessionQueries>(sharedHost, *zones, *powers, *areas,
                                                     [](int userId) { return userId == 77; });
    }
    // The queries object was built from the powers, the areas and the base fixture's zones, so it
    // goes first and the base tear-down runs last. The area list is reference counted and is
    // released, not deleted. The text tables are set process-wide, so they are taken out again for
    // the next test.
    void TearDown() override {
        queries.reset();
        powers.reset();
        areas->release();
        vqSetTextTables(nullptr);
        ZoneTestFixture::TearDown();
    }
    // Wraps the rows in the envelope the parser reads. Clearing first leaves only the given rows
    // in force, so a case cannot pass on powers granted by an earlier one.
    void appPowers(const std::string& data) {
        vqJson json;
        ASSERT_TRUE(json.parse(("{\"ver\":1,\"data\":" + data + "}").c_str()));
        powers->AppPowers().Clear();
        powers->AppPowers().ParseJson(&json);
    }
    void loadZones(const std::vector<std::string>& list) {
        writeCache(1001, list);
        zones->LoadZoneListFromCache(true);
    }
    // The zone must already be in the list from loadZones, since the lookup result is used
    // directly.
    void loadMembers(int zoneId, const std::string& members) {
        home.writeFile("quillan/share/group/" + std::to_string(zoneId) + ".json",
                       "{\"Version\":0,\"zm\":[" + members + "]}");
        ASSERT_TRUE(zones->FindZone(zoneId)->LoadMembersFromCache());
    }

    vqAreaList* areas = nullptr;
    std::unique_ptr<vqPowers> powers;
    std::unique_ptr<vqSessionQueries> queries;
};

TEST_F(SessionQueriesTest, RelatedUsersAreFriendsServiceAccountsAndMembersOfOrdinaryZones) {
    loadZones({zone(5, 201), zone(6, 301)});
    loadMembers(5, R"({"user_id":10},{"user_id":1001,"edu_role":32})");
    loadMembers(6, R"({"user_id":20})");
    // User 10 is a member of form 201 zone 5. User 20 is known only through form 301 zone 6, which
    // does not count. 77 is the friend the callback accepts, 149865 passes without being member or
    // friend, and 30 has no tie at all.
    struct Case {
        int userId;
        bool related;
    } cases[] = {{10, true}, {20, false}, {77, true}, {149865, true}, {30, false}};
    for (const Case& c : cases)
        EXPECT_EQ(queries->IsRelatedUser(c.userId), c.related) << c.userId;
    // The role comes from the user's own entry in the member list: 1001 has edu_role 32 in zone 5
    // and no entry in zone 6.
    EXPECT_TRUE(zones->FindZone(5)->IsMyEduRoleMaster());
    EXPECT_FALSE(zones->FindZone(6)->IsMyEduRoleMaster());
    EXPECT_EQ(zones->FindZoneMember(5, 10)->m_nUserId, 10);
    EXPECT_EQ(zones->FindZoneMember(6, 10), nullptr);

    // The lobby power everywhere reaches everyone.
    appPowers(R"([{"app_id":11,"area":"[]"}])");
    EXPECT_TRUE(queries->IsRelatedUser(30));
}

TEST_F(SessionQueriesTest, ManagePowerComesFromClassesAppPowersOrOrganisationPowers) {
    struct Case {
        int role;
        const char* zones;
        const char* apps;
        const char* organisation;
        bool manages;
    } cases[] = {
        {3, "", "[]", "{}", false},
        {3, "class", "[]", "{}", true},
        {1, "class", "[]", "{}", false},
        {2, "", R"([{"app_id":11,"area":""}])", "{}", false},
        {3, "", R"([{"app_id":1044,"area":""}])", "{}", true},
        {3, "", R"([{"app_id":11,"area":""}])", "{}", true},
        {3, "", R"([{"app_id":1005,"area":""}])", "{}", false},
        {3, "", "[]", R"({"admins":{"bureaus":[9]}})", true},
        {3, "", "[]", R"({"manages":{"schoolapps":{"501":[1044]}}})", true},
        {3, "", "[]", R"({"manages":{"schoolapps":{"501":[1005]}}})", false},
    };
    // One set of objects serves all rows, so each row also shows that loading replaces the
    // previous state: the last one expects false right after two rows whose organisation powers
    // granted management.
    for (const Case& c : cases) {
        userRole = c.role;
        loadZones(std::string(c.zones) == "class" ? std::vector<std::string>{zone(5, 201)}
                                                  : std::vector<std::string>{zone(5, 202)});
        appPowers(c.apps);
        vqJson organisation;
        ASSERT_TRUE(organisation.parse((std::string("{\"ver\":1,\"data\":") + c.organisation + "}").c_str()));
        powers->OrganizePowers().ParseJson(&organisation);
        EXPECT_EQ(queries->HasManagePower(), c.manages) << c.role << c.zones << c.apps << c.organisation;
    }
}

TEST_F(SessionQueriesTest, TheUsersAreaComesFromTheSchoolElseFromTheLobbyPower) {
    // A province of -1 stands for the root, whose id is 0, while all zeros name no area and give
    // null.
    EXPECT_EQ(queries->GetAreaOf(-1, 0, 0)->m_nId, 0);
    EXPECT_EQ(queries->GetAreaOf(440000, 440100, 0)->m_nId, 440100);
    EXPECT_EQ(queries->GetAreaOf(0, 0, 0), nullptr);
    // The deepest level given wins, even when the city between is 0.
    EXPECT_EQ(queries->GetAreaByLevels(440000, 0, 440106)->m_nId, 440106);
    EXPECT_EQ(queries->GetAreaByLevels(440000, 0, 0)->m_nId, 440000);
    EXPECT_EQ(queries->GetAreaByLevels(-1, 0, 0)->m_nId, 0);
    EXPECT_EQ(queries->GetAreaByLevels(0, 0, 0), nullptr);

    EXPECT_EQ(queries->GetMyCountyId(), 0);
    appPowers(R"([{"app_id":11,"area":"[440100]"}])");
    EXPECT_EQ(queries->GetMyProvinceId(), 440000);
    EXPECT_EQ(queries->GetMyCityId(), 440100);
    EXPECT_EQ(queries->GetMyCountyId(), 0);
    // A school zone now outranks the lobby power. Its ids are absent from the area file above, so
    // they are taken from the zone itself.
    loadZones({zone(11, 101, R"(,"province":110000,"city":110100,"county":110105)")});
    EXPECT_EQ(queries->GetMyProvinceId(), 110000);
    EXPECT_EQ(queries->GetMyCountyId(), 110105);
}

TEST_F(SessionQueriesTest, MyClassesAreTheClassesAndTheParentsOfForm320ZonesOnce) {
    // Zone 5 counts as a class. Zones 9 and 10 both lead to parent 7, which is added once, and
    // zone 12 leads to 5, already there. Zone 13 has another form and 14 has no parent, so neither
    // adds anything.
    loadZones({zone(5, 201), zone(9, 320, ",\"parent_zone_id\":7"), zone(10, 320, ",\"parent_zone_id\":7"),
               zone(12, 320, ",\"parent_zone_id\":5"), zone(13, 202), zone(14, 320)});
    std::vector<int> ids{3};
    queries->CollectMyClassIds(&ids);
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 7}));
}

}  // namespace
