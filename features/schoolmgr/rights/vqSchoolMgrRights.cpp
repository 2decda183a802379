#include "features/schoolmgr/rights/vqSchoolMgrRights.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqSessionDataServices.h"

#include <algorithm>
#include <vector>

namespace {

bool Holds(const std::vector<int>& ids, int id) {
    return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

CAreaInfo* AreaOf(vqSessionDataServices& data, const CGroupInfo* zone) {
    if (!zone || (zone->m_nProvince == 0 && zone->m_nCity == 0 && zone->m_nCounty == 0))
        return nullptr;
    return data.GetAreaByLevels(zone->m_nProvince, zone->m_nCity, zone->m_nCounty);
}

// The outer area is the inner one or holds it; false when either is unknown.
bool Covers(const CAreaInfo* outer, const CAreaInfo* inner) {
    if (!outer || !inner)
        return false;
    const int relation = outer->GetRelation(*inner);
    return relation == 0 || relation == 1;
}

bool AnyAreaCovers(vqSessionDataServices& data, const std::vector<int>& areas, const CAreaInfo* inner) {
    return std::any_of(areas.begin(), areas.end(),
                       [&](int area) { return Covers(data.GetArea(area), inner); });
}

CGroupInfo* SchoolZone(vqSessionDataServices& data) {
    CSchoolInfo* record = data.GetSchoolRecord();
    if (record && record->m_nZoneId == data.GetSchoolZoneId())
        return record;
    return data.FindZone(data.GetSchoolZoneId());
}

// An admin list names the school, an area holding it, or the user's bureau when the school lies in its area.
bool AdministersSchool(vqSessionDataServices& data, const vqAdminOrganisations& admin) {
    const int school = data.GetSchoolZoneId();
    if (school == 0)
        return false;
    if (Holds(admin.schools, school))
        return true;
    const CAreaInfo* schoolArea = AreaOf(data, SchoolZone(data));
    if (AnyAreaCovers(data, admin.areas, schoolArea))
        return true;
    const int bureau = data.FindZoneOfForm(vqSchoolMgrRights::kBureauForm);
    return Holds(admin.bureaus, bureau) && Covers(AreaOf(data, data.FindZone(bureau)), schoolArea);
}

// An admin list names the user's bureau or an area holding it.
bool AdministersBureau(vqSessionDataServices& data, const vqAdminOrganisations& admin) {
    const int bureau = data.FindZoneOfForm(vqSchoolMgrRights::kBureauForm);
    if (bureau == 0)
        return false;
    return Holds(admin.bureaus, bureau) || AnyAreaCovers(data, admin.areas, AreaOf(data, data.FindZone(bureau)));
}

bool IsFullAdministrator(vqSessionDataServices& data, int mode) {
    if (data.HasAppEntry(vqSchoolMgrRights::kLobbyAppId))
        return true;
    vqAdminOrganisations admin;
    if (!data.GetAdminOrganisations(&admin))
        return false;
    return mode == vqSchoolMgrRights::kSchoolMode ? AdministersSchool(data, admin) : AdministersBureau(data, admin);
}

bool IsSchoolAppAdministrator(vqSessionDataServices& data) {
    const int school = data.GetSchoolZoneId();
    return school != 0 && data.HasAppPower(vqSchoolMgrRights::kSchoolManagerAppId, -1, school);
}

bool IsBureauAppAdministrator(vqSessionDataServices& data) {
    const int bureau = data.FindZoneOfForm(vqSchoolMgrRights::kBureauForm);
    CGroupInfo* zone = bureau != 0 ? data.FindZone(bureau) : nullptr;
    const CAreaInfo* area = AreaOf(data, zone);
    return area && data.HasAppPower(vqSchoolMgrRights::kBureauManagerAppId, area->m_nId, bureau);
}

}  // namespace

int vqSchoolMgrRights::GetAccessLevel(int mode) {
    if (mode != kBureauMode && mode != kSchoolMode)
        return kNoManagement;
    vqSessionDataServices& data = GetSessionDataServices();
    if (IsFullAdministrator(data, mode))
        return kFullManagement;
    const bool appAdministrator =
        mode == kSchoolMode ? IsSchoolAppAdministrator(data) : IsBureauAppAdministrator(data);
    return appAdministrator ? kAppAdministrator : kNoManagement;
}
