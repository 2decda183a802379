#pragma once

#include "app/common/vqSessionStoreHost.h"

#include <functional>
#include <memory>
#include <vector>

class vqAppPrivilegeInfo;
class vqOrganizePrivilegeInfo;

// Whether the user may manage an app here: the app powers and the organisation powers of the logged-in
// user, answered together. Main thread only.
class vqPowers {
public:
    // How area a relates to area b: 0 the same, 1 a contains b, 2 b contains a, 3 unrelated, -1 when
    // either area is unknown.
    using AreaRelation = std::function<int(int a, int b)>;

    vqPowers(std::shared_ptr<const vqSessionStoreHost> host, AreaRelation relation);
    ~vqPowers();
    vqPowers(const vqPowers&) = delete;
    vqPowers& operator=(const vqPowers&) = delete;
    // The session ends: both kinds of powers and their requests go.
    void EndSession();

    // Each loads its cache, then asks the server for a newer version.
    void LoadAppPrivileges();
    void LoadOrganizePrivileges();

    // areaId -1 with no school asks whether the power is held anywhere.
    bool HasAppPower(int appId, int areaId, int schoolId, bool appPowersOnly) const;
    // The first area where the app may be managed, -1 when none.
    int GetFirstPowerZone(int appId, bool appPowersOnly) const;
    int GetFirstPowerSchool(int appId) const;
    bool CollectPowerZones(int appId, std::vector<int>* outAreas, std::vector<int>* outBureaus,
                           std::vector<int>* outSchools, bool appPowersOnly) const;
    // The lobby power for the whole country.
    bool HasGlobalLobbyPower() const;

    vqAppPrivilegeInfo& AppPowers() { return *m_pAppPowers; }
    vqOrganizePrivilegeInfo& OrganizePowers() { return *m_pOrganizePowers; }

private:
    vqAppPrivilegeInfo* m_pAppPowers;            // retained
    vqOrganizePrivilegeInfo* m_pOrganizePowers;  // retained
    AreaRelation m_relation;
};
