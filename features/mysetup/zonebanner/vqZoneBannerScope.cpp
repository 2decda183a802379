#include "features/mysetup/zonebanner/vqZoneBannerScope.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"

#include <vector>

namespace {

constexpr const char* kNoLink = "\t";

std::optional<vqZoneBannerScope> AreaScope(vqSessionDataServices& session, int areaId) {
    const CAreaInfo* area = session.GetArea(areaId);
    if (!area)
        return std::nullopt;
    vqZoneBannerScope scope;
    scope.province = area->GetProvinceId();
    scope.city = area->GetCityId();
    scope.county = area->GetCountyId();
    scope.school = 0;
    scope.name = area->GetFullName();
    return scope;
}

std::optional<vqZoneBannerScope> SchoolScope(vqSessionDataServices& session, const std::vector<int>& schools) {
    for (int id : schools) {
        const CGroupInfo* zone = session.FindZone(id);
        if (!zone)
            continue;
        vqZoneBannerScope scope;
        scope.province = zone->m_nProvince;
        scope.city = zone->m_nCity;
        scope.county = zone->m_nCounty;
        scope.school = zone->m_nZoneId;
        scope.name = zone->m_strZoneName;
        return scope;
    }
    return std::nullopt;
}

}  // namespace

std::optional<vqZoneBannerScope> vqZoneBannerScope::Find(vqSessionDataServices& session) {
    std::vector<int> areas;
    std::vector<int> schools;
    if (!session.CollectPowerZones(kAppId, &areas, &schools))
        return std::nullopt;
    if (!areas.empty())
        return AreaScope(session, areas.front());
    return SchoolScope(session, schools);
}

const vqBannerItem* vqZoneBannerScope::FindCurrent(const vqBannerInfo::vqBannerGroupInfo* group) const {
    if (!group)
        return nullptr;
    for (const vqBannerItem& item : group->items) {
        if (item.type == 0 && item.province == province && item.city == city && item.county == county &&
            item.schoolId == school)
            return &item;
    }
    return nullptr;
}

void vqZoneBannerScope::FillSaveForm(vqHttpParams* form, const std::string& link, const std::string& image,
                                     bool clear) const {
    form->addInt("pro", province);
    form->addInt("city", city);
    form->addInt("area", county);
    form->addInt("sch", school);
    form->add("burl", clear ? "" : (link.empty() ? kNoLink : link.c_str()));
    form->add("bimg", clear ? "" : image.c_str());
    form->addInt("btype", 0);
}

std::string vqZoneBannerScope::ShownLink(const std::string& stored) {
    return stored == kNoLink ? std::string() : stored;
}
