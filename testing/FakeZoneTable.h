#pragma once

#include "app/public/CGroupInfo.h"

#include <memory>
#include <vector>

namespace vqtest {

// The zones a fake session holds, in the order they were added, with the form and parent a test gives
// them; the table owns them. Zones it makes read their members through the host when one is set.
class FakeZoneTable {
public:
    FakeZoneTable() = default;
    FakeZoneTable(const FakeZoneTable&) = delete;
    FakeZoneTable& operator=(const FakeZoneTable&) = delete;
    ~FakeZoneTable() {
        for (CGroupInfo* zone : zones)
            zone->release();
    }

    CGroupInfo* addZone(int id, int form, int parent = 0) {
        auto* zone = new CGroupInfo(host);
        zone->m_nZoneId = id;
        zone->m_nModeForm = form;
        zone->m_nParentZoneId = parent;
        return addZone(zone);
    }
    // Takes over the test's reference.
    CGroupInfo* addZone(CGroupInfo* zone) {
        zones.push_back(zone);
        return zone;
    }
    CGroupInfo* findZone(int zoneId) const {
        for (CGroupInfo* zone : zones) {
            if (zone->m_nZoneId == zoneId)
                return zone;
        }
        return nullptr;
    }
    std::vector<CGroupInfo*> zonesOfForm(int form) const {
        std::vector<CGroupInfo*> found;
        for (CGroupInfo* zone : zones) {
            if (zone->m_nModeForm == form)
                found.push_back(zone);
        }
        return found;
    }

    std::shared_ptr<const vqSessionStoreHost> host;
    std::vector<CGroupInfo*> zones;
};

}  // namespace vqtest
