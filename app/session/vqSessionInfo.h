#pragma once

#include "runtime/vqSessionInfoServices.h"

class vqSessionDataStores;

// The session's records for web pages, read from the running application object and the session's data
// stores, which outlive this object.
class vqSessionInfo : public vqSessionInfoServices {
public:
    explicit vqSessionInfo(vqSessionDataStores& stores) : m_stores(stores) {}

    bool GetLoginUser(vqSessionLoginUser* out) override;
    std::vector<vqSessionZone> GetZones() override;
    bool GetCurrentSchool(vqSessionZone* out) override;
    std::vector<vqSessionFriend> GetFriends() override;
    // The children bound to a parent are his friends of the class relation (201).
    int GetBoundChildCount() override;
    int GetDefaultStageMask() override;
    int GetVersionNumber() override;
    bool GetPowerZones(int appId, bool organisation, vqSessionPowerZones* out) override;
    bool HasZone(int zoneId) override;
    bool GetCachedZoneMembers(int zoneId, std::vector<vqSessionZoneMember>* out) override;
    bool ReadZoneMembers(int zoneId, std::function<void(bool ok)> done) override;
    void LoadDepartmentTree(std::function<void()> loaded) override;
    bool FindDepartment(int id, vqSessionDepartment* out) override;
    std::vector<vqSessionDepartmentRole> GetDepartmentRoles() override;
    bool FindParentDepartment(int id, vqSessionDepartment* out) override;
    bool LoadOrganDefine(const std::string& definition, bool replace) override;
    vqSchoolInfoState PrepareSchoolInfo() override;
    bool LoadSchoolInfo(std::function<void(bool ok)> done) override;
    bool GetSchoolInfo(vqSessionSchoolInfo* out) override;
    CReminderObject* GetSubNotice(int appId, const std::string& key, bool create) override;

private:
    vqSessionDataStores& m_stores;
};
