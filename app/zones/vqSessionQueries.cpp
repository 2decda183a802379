/*
 * Answers questions about the logged-in user by combining the zone list, the powers, the area list
 * and the role the host reports. The stores are held by reference and read anew at each call, so
 * they must outlive this object; only the host is shared by ownership. The relation and management
 * checks test their conditions in turn and stop at the first that decides. The user's own
 * province, city and county all come through MyAreaId, which prefers the school record to the area
 * of the lobby power.
 */
#include "app/zones/vqSessionQueries.h"

#include "app/public/CAreaInfo.h"
#include "app/areas/vqAreaList.h"
#include "app/powers/vqAppPrivilegeInfo.h"
#include "app/powers/vqOrganizePrivilegeInfo.h"
#include "app/powers/vqPowers.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/zones/vqZoneList.h"

#include <algorithm>

namespace {

constexpr int kLobbyAppId = 11;
constexpr int kManagementAppId = 1044;
// The platform's own accounts, which every user may reach.
constexpr int kServiceAccounts[] = {145214, 149865, 149866};

}  // namespace

vqSessionQueries::vqSessionQueries(std::shared_ptr<const vqSessionStoreHost> host, vqZoneList& zones,
                                   vqPowers& powers, vqAreaList& areas, std::function<bool(int)> isFriend)
    : m_pHost(std::move(host)),
      m_zones(zones),
      m_powers(powers),
      m_areas(areas),
      m_isFriend(std::move(isFriend)) {}

bool vqSessionQueries::IsRelatedUser(int userId) const {
    // Zone 0 is the whole nation, so a first power zone of 0 settles the answer without looking at
    // the user id. MyAreaId treats a negative zone as no lobby power at all.
    if (m_powers.GetFirstPowerZone(kLobbyAppId, false) == 0)
        return true;
    if (std::find(std::begin(kServiceAccounts), std::end(kServiceAccounts), userId) !=
        std::end(kServiceAccounts))
        return true;
    if (m_isFriend && m_isFriend(userId))
        return true;
    for (CGroupInfo* zone : m_zones.Zones())
        if (zone->m_nModeForm != 301 && zone->m_nModeForm != 330 && zone->FindMember(userId))
            return true;
    return false;
}

bool vqSessionQueries::HasManagePower() const {
    // Roles 1 and 2 are turned away before any store is asked, so a class of form 201 in their own
    // zone list does not count as one they manage.
    const int role = m_pHost->userRole();
    if (role == 1 || role == 2)
        return false;
    // The app-power record answers for app 1044 with its lobby item too.
    return m_zones.ClassCount() > 0 || m_powers.AppPowers().FindEntry(kManagementAppId) ||
           m_powers.OrganizePowers().GetZonesOfApp(kManagementAppId, nullptr, nullptr, nullptr);
}

CAreaInfo* vqSessionQueries::GetAreaOf(int provinceId, int cityId, int countyId) {
    // The province is tested first here and last in GetAreaByLevels: for (-1, 52, 0) this method
    // gives area 0, the other gives area 52.
    if (provinceId == -1)
        return m_areas.GetArea(0);
    const int id = countyId ? countyId : cityId ? cityId : provinceId;
    return id ? m_areas.GetArea(id) : nullptr;
}

CAreaInfo* vqSessionQueries::GetAreaByLevels(int provinceId, int cityId, int countyId) {
    if (countyId)
        return m_areas.GetArea(countyId);
    if (cityId)
        return m_areas.GetArea(cityId);
    if (provinceId > 0)
        return m_areas.GetArea(provinceId);
    return provinceId < 0 ? m_areas.GetArea(0) : nullptr;
}

int vqSessionQueries::MyAreaId(Level level) {
    if (CSchoolInfo* school = m_zones.GetSchoolRecord())
        return level == Level::Province ? school->m_nProvince
               : level == Level::City   ? school->m_nCity
                                        : school->m_nCounty;
    const int zone = m_powers.GetFirstPowerZone(kLobbyAppId, false);
    CAreaInfo* area = zone < 0 ? nullptr : m_areas.GetArea(zone);
    if (!area)
        return 0;
    // An area only answers for its own level and those above it: one of level 2 gives its province
    // and city ids but 0 for the county. At level 3 the area is itself the county, hence its own
    // id.
    switch (level) {
        case Level::Province:
            return area->m_nLevel != 0 ? area->m_nProvinceId : 0;
        case Level::City:
            return area->m_nLevel >= 2 ? area->m_nCityId : 0;
        default:
            return area->m_nLevel >= 3 ? area->m_nId : 0;
    }
}

int vqSessionQueries::GetMyProvinceId() {
    return MyAreaId(Level::Province);
}

int vqSessionQueries::GetMyCityId() {
    return MyAreaId(Level::City);
}

int vqSessionQueries::GetMyCountyId() {
    return MyAreaId(Level::County);
}

void vqSessionQueries::CollectMyClassIds(std::vector<int>* out) const {
    for (CGroupInfo* zone : m_zones.Zones()) {
        // A form-201 zone with id 12 and a form-320 zone whose parent is 12 together add 12 once.
        // Ids already in the caller's vector count as seen too, since it is not cleared.
        const int id = zone->m_nModeForm == 201   ? zone->m_nZoneId
                       : zone->m_nModeForm == 320 ? zone->m_nParentZoneId
                                                  : 0;
        if (id && std::find(out->begin(), out->end(), id) == out->end())
            out->push_back(id);
    }
}
