#pragma once

#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CGroupInfo.h"
#include "app/zones/vqZoneList.h"
#include "testing/TempHome.h"

#include <string>
#include <vector>

namespace vqtest {

// The signed-in user's zone list, read from the API server the application talks to, with the members of
// each zone read there too, as the session's stores read them.
class SpaceZones : public vqSessionDataServices {
public:
    SpaceZones(TempHome& home, int userId) {
        vqSessionStoreHost host;
        host.apiClient = [] { return GetRunningApiClient(); };
        host.userId = [userId] { return userId; };
        const std::string root = home.dataRoot().string();
        host.userFolder = [root, userId] { return root + "/share/user/" + std::to_string(userId) + "/"; };
        host.userRole = [] { return 3; };
        host.clientVersion = [] { return 256; };
        host.groupFolder = [root] { return root + "/share/group/"; };
        host.now = [] { return int64_t{1700000000}; };
        host.shareFolder = [root] { return root + "/share/"; };
        host.agreementFolder = [root] { return root + "/share/agreement/"; };
        host.loginTime = [] { return int64_t{1700000000}; };
        zones = new vqZoneList(host);
    }
    ~SpaceZones() override { zones->release(); }
    SpaceZones(const SpaceZones&) = delete;
    SpaceZones& operator=(const SpaceZones&) = delete;

    std::vector<CGroupInfo*> FindZonesOfForm(int form) override {
        std::vector<CGroupInfo*> found;
        for (CGroupInfo* zone : zones->Zones())
            if (zone->m_nModeForm == form)
                found.push_back(zone);
        return found;
    }
    CGroupInfo* FindZone(int zoneId) override { return zones->FindZone(zoneId); }
    bool ReadZoneListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override {
        ++listReads;
        return zones->ReadZoneList(target, callback);
    }

    vqZoneList* zones;
    int listReads = 0;
};

}  // namespace vqtest
