#pragma once

#include "app/zones/CGroupInfo.h"

#include <map>

namespace vqtest {

// The zones a fake session holds, by id, with the form and parent a test gives them; the table owns them.
class FakeZoneTable {
public:
    FakeZoneTable() = default;
    FakeZoneTable(const FakeZoneTable&) = delete;
    FakeZoneTable& operator=(const FakeZoneTable&) = delete;
    ~FakeZoneTable() {
        for (auto& [id, zone] : zones)
            zone->release();
    }

    CGroupInfo* addZone(int id, int form, int parent = 0) {
        auto* zone = new CGroupInfo();
        zone->m_nZoneId = id;
        zone->m_nModeForm = form;
        zone->m_nParentZoneId = parent;
        zones[id] = zone;
        return zone;
    }
    CGroupInfo* findZone(int zoneId) const {
        auto found = zones.find(zoneId);
        return found == zones.end() ? nullptr : found->second;
    }

    std::map<int, CGroupInfo*> zones;
};

}  // namespace vqtest
