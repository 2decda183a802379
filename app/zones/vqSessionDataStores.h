#pragma once

#include "app/services/vqSessionDataServices.h"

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

    vqZoneList& Zones() { return *m_pZones; }

private:
    vqZoneList* m_pZones;  // retained
};
