#pragma once

#include "ui/common/vqSessionUserServices.h"

class vqZoneList;

// The signed-in user of the running application object and the classes of its zone list, for the
// controls that offer them. The zone list is the session's own and outlives this object.
class vqSessionUser : public vqSessionUserServices {
public:
    explicit vqSessionUser(vqZoneList& zones) : m_zones(zones) {}

    int GetUserType() override;
    int GetUserId() override;
    std::vector<ClassZone> GetClassZones() override;
    int GetFirstPowerZone(int appId) override;
    bool GetArea(int areaId, AreaRecord* out) override;
    int GetCurrentSchoolId() override;
    bool ReadZoneMemberIds(int zoneId, cocos2d::CCObject* target, SEL_vqZoneMembers answer,
                           void* userData) override;

private:
    vqZoneList& m_zones;
};
