#include "app/powers/vqPowers.h"

#include "app/powers/vqAppPrivilegeInfo.h"
#include "app/powers/vqOrganizePrivilegeInfo.h"

#include <algorithm>

vqPowers::vqPowers(std::shared_ptr<const vqSessionStoreHost> host, AreaRelation relation)
    : m_pAppPowers(new vqAppPrivilegeInfo(host)),
      m_pOrganizePowers(new vqOrganizePrivilegeInfo(host)),
      m_relation(std::move(relation)) {}

vqPowers::~vqPowers() {
    m_pAppPowers->release();
    m_pOrganizePowers->release();
}

void vqPowers::EndSession() {
    m_pAppPowers->EndSession();
    m_pOrganizePowers->EndSession();
}

void vqPowers::LoadAppPrivileges() {
    m_pAppPowers->LoadCache();
    m_pAppPowers->Request();
}

void vqPowers::LoadOrganizePrivileges() {
    m_pOrganizePowers->LoadCache();
    m_pOrganizePowers->Request();
}

bool vqPowers::HasAppPower(int appId, int areaId, int schoolId, bool appPowersOnly) const {
    std::vector<int> areas;
    std::vector<int> schools;
    bool found = m_pAppPowers->GetZonesOfApp(appId, &areas);
    if (!appPowersOnly && m_pOrganizePowers->GetZonesOfApp(appId, &areas, nullptr, &schools))
        found = true;
    if (!found)
        return false;
    if (schoolId <= 0 && areaId < 0)
        return true;
    if (schoolId > 0 && std::find(schools.begin(), schools.end(), schoolId) != schools.end())
        return true;
    if (areaId < 0 || !m_relation)
        return false;
    for (int area : areas) {
        const int relation = m_relation(area, areaId);
        if (relation == 0 || relation == 1)
            return true;
    }
    return false;
}

int vqPowers::GetFirstPowerZone(int appId, bool appPowersOnly) const {
    std::vector<int> areas;
    bool found = m_pAppPowers->GetZonesOfApp(appId, &areas);
    if (!appPowersOnly && m_pOrganizePowers->GetZonesOfApp(appId, &areas, nullptr, nullptr))
        found = true;
    return found && !areas.empty() ? areas.front() : -1;
}

int vqPowers::GetFirstPowerSchool(int appId) const {
    const bool found = m_pAppPowers->FindEntry(appId) != nullptr;
    std::vector<int> schools;
    const bool organised = m_pOrganizePowers->GetZonesOfApp(appId, nullptr, nullptr, &schools);
    return (found || organised) && !schools.empty() ? schools.front() : -1;
}

bool vqPowers::CollectPowerZones(int appId, std::vector<int>* outAreas, std::vector<int>* outBureaus,
                                 std::vector<int>* outSchools, bool appPowersOnly) const {
    const bool app = m_pAppPowers->GetZonesOfApp(appId, outAreas);
    if (appPowersOnly)
        return app;
    const bool organised = m_pOrganizePowers->GetZonesOfApp(appId, outAreas, outBureaus, outSchools);
    return app || organised;
}

bool vqPowers::HasGlobalLobbyPower() const {
    std::vector<int> areas;
    const bool app = m_pAppPowers->GetZonesOfApp(vqAppPrivilegeInfo::kLobbyAppId, &areas);
    const bool organised =
        m_pOrganizePowers->GetZonesOfApp(vqAppPrivilegeInfo::kLobbyAppId, &areas, nullptr, nullptr);
    return (app || organised) && std::find(areas.begin(), areas.end(), 0) != areas.end();
}
