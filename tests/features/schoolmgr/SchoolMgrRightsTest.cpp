#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "features/schoolmgr/rights/vqSchoolMgrRights.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

namespace {

constexpr int kSchool = 501;
constexpr int kBureau = 9001;
constexpr int kProvince = 44;
constexpr int kCity = 4401;
constexpr int kCounty = 440106;
constexpr int kOtherCounty = 440103;
constexpr int kOtherProvince = 45;
constexpr int kOtherCity = 4501;

// The session as the rule reads it: zones with their areas, the bureau zone of the user's record, the
// exact app entries, the admin lists and the app powers by (app, area, school).
class RightsData : public vqtest::FakeSessionData {
public:
    RightsData() {
        CAreaInfo* province = addArea(kProvince, 1, "Province");
        CAreaInfo* city = addArea(kCity, 2, "City", province);
        addArea(kCounty, 3, "County", city);
        addArea(kOtherCounty, 3, "Other county", city);
        addArea(kOtherCity, 2, "Other city", addArea(kOtherProvince, 1, "Other province"));
        schoolZoneId = kSchool;
        placeZone(kSchool, 101, kCounty);
        placeZone(kBureau, 103, kCity);
    }
    CGroupInfo* placeZone(int id, int form, int area) {
        CGroupInfo* zone = addZone(id, form);
        const CAreaInfo* at = area ? GetArea(area) : nullptr;
        zone->m_nProvince = at ? at->GetProvinceId() : 0;
        zone->m_nCity = at ? at->GetCityId() : 0;
        zone->m_nCounty = at ? at->GetCountyId() : 0;
        return zone;
    }
    bool HasAppEntry(int appId) override { return appEntries.count(appId) > 0; }
    bool GetAdminOrganisations(vqAdminOrganisations* out) override {
        *out = admin;
        return !admin.areas.empty() || !admin.bureaus.empty() || !admin.schools.empty();
    }
    bool HasAppPower(int appId, int areaId, int schoolId) override {
        return appPowers.count({appId, areaId, schoolId}) > 0;
    }
    int FindZoneOfForm(int form) override { return form == 103 ? bureauZoneId : 0; }
    CAreaInfo* GetAreaByLevels(int province, int city, int county) override {
        return GetArea(county ? county : city ? city : province);
    }

    std::set<int> appEntries;
    vqAdminOrganisations admin;
    std::set<std::tuple<int, int, int>> appPowers;
    int bureauZoneId = kBureau;
};

TEST(SchoolMgrRights, LevelByModePowersAdminListsAndZones) {
    using Prepare = std::function<void(RightsData&)>;
    struct Case {
        const char* what;
        int mode;
        Prepare prepare;
        int level;
    } cases[] = {
        {"nothing, school", 2, [](RightsData&) {}, 2},
        {"nothing, bureau", 1, [](RightsData&) {}, 2},
        {"another mode even for the lobby", 3, [](RightsData& d) { d.appEntries = {11}; }, 2},
        {"mode 0", 0, [](RightsData& d) { d.appEntries = {11}; }, 2},
        {"the lobby app, school", 2, [](RightsData& d) { d.appEntries = {11}; }, 0},
        {"the lobby app, bureau", 1, [](RightsData& d) { d.appEntries = {11}; }, 0},
        {"another app's entry", 2, [](RightsData& d) { d.appEntries = {1130}; }, 2},
        {"admin of the school", 2, [](RightsData& d) { d.admin.schools = {kSchool}; }, 0},
        {"admin of another school", 2, [](RightsData& d) { d.admin.schools = {502}; }, 2},
        {"admin of the school, bureau mode", 1, [](RightsData& d) { d.admin.schools = {kSchool}; }, 2},
        {"admin of the school's county", 2, [](RightsData& d) { d.admin.areas = {kCounty}; }, 0},
        {"admin of the school's city", 2, [](RightsData& d) { d.admin.areas = {kCity}; }, 0},
        {"admin of the school's province", 2, [](RightsData& d) { d.admin.areas = {kProvince}; }, 0},
        {"admin of a neighbour county", 2, [](RightsData& d) { d.admin.areas = {kOtherCounty}; }, 2},
        {"admin of another province", 2, [](RightsData& d) { d.admin.areas = {kOtherProvince}; }, 2},
        {"admin of an unknown area", 2, [](RightsData& d) { d.admin.areas = {77}; }, 2},
        {"admin of the bureau holding the school", 2, [](RightsData& d) { d.admin.bureaus = {kBureau}; }, 0},
        {"admin of another bureau", 2, [](RightsData& d) { d.admin.bureaus = {9002}; }, 2},
        {"admin of the own bureau elsewhere", 2,
         [](RightsData& d) {
             d.admin.bureaus = {kBureau};
             d.findZone(kBureau)->m_nCity = kOtherCity;
             d.findZone(kBureau)->m_nProvince = kOtherProvince;
         },
         2},
        {"admin of the bureau, bureau mode", 1, [](RightsData& d) { d.admin.bureaus = {kBureau}; }, 0},
        {"admin of the bureau's province, bureau mode", 1, [](RightsData& d) { d.admin.areas = {kProvince}; },
         0},
        {"admin of the school's county, bureau mode", 1, [](RightsData& d) { d.admin.areas = {kCounty}; }, 2},
        {"admin of another bureau, bureau mode", 1, [](RightsData& d) { d.admin.bureaus = {9002}; }, 2},
        {"school app power for the school", 2, [](RightsData& d) { d.appPowers = {{1130, -1, kSchool}}; }, 1},
        {"school app power for another school", 2, [](RightsData& d) { d.appPowers = {{1130, -1, 502}}; }, 2},
        {"school app power without a school", 2,
         [](RightsData& d) {
             d.schoolZoneId = 0;
             d.appPowers = {{1130, -1, 0}};
         },
         2},
        {"bureau app power in the bureau's area", 1,
         [](RightsData& d) { d.appPowers = {{1138, kCity, kBureau}}; }, 1},
        {"bureau app power, the bureau zone not in the list", 1,
         [](RightsData& d) {
             d.bureauZoneId = 9003;
             d.appPowers = {{1138, kCity, 9003}};
         },
         2},
        {"bureau app power, the bureau without an area", 1,
         [](RightsData& d) {
             d.placeZone(9004, 103, 0);
             d.bureauZoneId = 9004;
             d.appPowers = {{1138, 0, 9004}, {1138, -1, 9004}};
         },
         2},
        {"no bureau at all", 1,
         [](RightsData& d) {
             d.bureauZoneId = 0;
             d.admin.areas = {kProvince};
         },
         2},
    };
    for (const Case& c : cases) {
        RightsData data;
        vqtest::ScopedService<vqSessionDataServices> registered{data};
        c.prepare(data);
        vqSchoolMgrRights rights;
        EXPECT_EQ(c.level, rights.GetAccessLevel(c.mode)) << c.what;
    }
}

}  // namespace
