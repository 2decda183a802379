#pragma once

#include "app/userlists/vqUserDataStores.h"

#include <memory>

class vqAgreements;
class vqAppGroups;
class vqAreaList;
class vqBizModules;
class vqDepartmentTree;
class vqPolicies;
class vqRscMasters;
class vqPowers;
class vqSessionQueries;
class vqStorageCredentials;
class vqWatchProgress;
class vqZoneList;

// The session's data stores behind the application object, reached through vqSessionDataServices. Each
// store answers for whichever user the running application object has logged in.
class vqSessionDataStores : public vqUserDataStores {
public:
    vqSessionDataStores();
    ~vqSessionDataStores() override;
    vqSessionDataStores(const vqSessionDataStores&) = delete;
    vqSessionDataStores& operator=(const vqSessionDataStores&) = delete;

    void RefreshOwnLogoImages() override;
    // Fills the zone list from the user's cache, then asks the server.
    void ReadZoneList() override;
    bool ReadZoneListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override;
    void LoadAppPrivileges() override;
    void LoadOrganizePrivileges() override;
    void RequestAppGroups() override;
    std::vector<vqAppGroupInfo*> GetMyAppList() override;
    bool ReplaceMyApps(const std::vector<int>& removed, const std::vector<int>& added) override;
    void RequestMetaPolicy() override;
    void RequestUserPolicy() override;
    bool ReadPoliciesFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override;
    bool LoadMetaPolicy() override;
    bool LoadPolicy() override;
    int GetPermissionValue(const char* module, const char* permission) override;
    bool HasPolicyCourses() override;
    bool IsPolicyCourse(int courseId) override;
    void ReleaseSchoolRecord() override;
    vqUserRuleInfo* GetUserRuleInfo(int type, cocos2d::CCObject* target,
                                    SEL_vqRuleCallBack callback) override;
    // The object-storage credentials and the upload notices.
    void SendQueuedUploadNotices() override;
    bool NeedsStorageCredentials() override;
    void FetchStorageCredentials() override;
    void DumpOssKeyStatus(std::string* out) override;
    // The watch-progress records: sent while their user is signed in.
    void StartLogUpload() override;
    bool ReportWatchVideo(const std::string& videoId, const std::string& progress, int viewIncrement,
                          bool sendNow, int lastProgress, int userId) override;
    bool QueueUploadLog(int kind, vqJson* fields, bool sendNow) override;

    bool CanContactUser(int userId) override;
    CAreaInfo* GetAreaByLevels(int province, int city, int county) override;
    int GetMyProvinceId() override;
    int GetMyCityId() override;
    int GetMyCountyId() override;
    bool HasAppPower(int appId, int areaId, int schoolId) override;
    bool HasAppModulePower() override;
    bool EnsureResourceMasters() override;
    bool ParseResourceMasters(vqJson* reply) override;
    bool IsResourceMaster(int course, int version, int volume, int unit) override;
    int GetBizModRole(int moduleId) override;

    vqZoneList& Zones() override { return *m_pZones; }
    vqPowers& Powers() override { return *m_pPowers; }
    vqPolicies& Policies() { return *m_pPolicies; }
    vqBizModules& BizModules() { return *m_pBizModules; }
    vqRscMasters& RscMasters() { return *m_pRscMasters; }
    vqDepartmentTree& Departments() { return *m_pDepartments; }
    vqAgreements& Agreements() { return *m_pAgreements; }
    vqAppGroups& AppGroups() { return *m_pAppGroups; }
    vqAreaList& Areas() override { return *m_pAreas; }
    vqSessionQueries& Queries() { return *m_pQueries; }

private:
    int AreaRelation(int a, int b);

    vqZoneList* m_pZones = nullptr;  // retained
    std::unique_ptr<vqPowers> m_pPowers;
    vqPolicies* m_pPolicies = nullptr;           // retained
    vqBizModules* m_pBizModules = nullptr;       // retained
    vqRscMasters* m_pRscMasters = nullptr;       // retained
    vqDepartmentTree* m_pDepartments = nullptr;  // retained
    vqAgreements* m_pAgreements = nullptr;       // retained
    vqAppGroups* m_pAppGroups = nullptr;         // retained
    vqAreaList* m_pAreas = nullptr;              // retained
    std::unique_ptr<vqSessionQueries> m_pQueries;
    vqStorageCredentials* m_pStorage = nullptr;  // retained
    std::unique_ptr<vqWatchProgress> m_pWatchProgress;
};
