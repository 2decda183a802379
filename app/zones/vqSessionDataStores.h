#pragma once

#include "app/services/vqSessionDataServices.h"

#include <memory>

class vqPowers;
class vqZoneList;

// The session's data stores behind the application object, reached through vqSessionDataServices. Each
// store answers for whichever user the running application object has logged in.
class vqSessionDataStores : public vqSessionDataServices {
public:
    vqSessionDataStores();
    ~vqSessionDataStores() override;
    vqSessionDataStores(const vqSessionDataStores&) = delete;
    vqSessionDataStores& operator=(const vqSessionDataStores&) = delete;

    // Fills the zone list from the user's cache, then asks the server.
    void ReadZoneList() override;
    void LoadAppPrivileges() override;
    void LoadOrganizePrivileges() override;

    vqZoneList& Zones() { return *m_pZones; }
    vqPowers& Powers() { return *m_pPowers; }

private:
    vqZoneList* m_pZones;  // retained
    std::unique_ptr<vqPowers> m_pPowers;
};
