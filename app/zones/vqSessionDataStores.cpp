#include "app/zones/vqSessionDataStores.h"

#include "app/AppDelegateBase.h"
#include "app/agreements/vqAgreements.h"
#include "app/appgroups/vqAppGroups.h"
#include "app/public/vqAppGroupInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/areas/vqAreaList.h"
#include "app/departments/vqDepartmentTree.h"
#include "app/friends/vqFriends.h"
#include "app/policies/vqBizModules.h"
#include "app/policies/vqPolicies.h"
#include "app/policies/vqRscMasters.h"
#include "app/powers/vqPowers.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/CUserLoginInfo.h"
#include "app/uploads/vqSessionStorage.h"
#include "app/uploads/vqStorageCredentials.h"
#include "app/video/CUploadLog.h"
#include "app/video/vqWatchProgress.h"
#include "app/public/CGroupInfo.h"
#include "app/zones/vqSessionQueries.h"
#include "app/zones/vqZoneList.h"

#include <ctime>

namespace {

// The server kind of the object-storage upload entry.
constexpr int kOssServerKind = 10;

CUserLoginInfo* loggedInUser() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetLoginUserInfo() : nullptr;
}

vqSessionStoreHost runningAppHost() {
    vqSessionStoreHost host;
    host.apiClient = []() -> CVQHttpClient* {
        AppDelegateBase* app = GetAppDelegateBase();
        vqApiSvr* server = app ? app->GetApiSvr() : nullptr;
        return server ? server->GetApiSocket() : nullptr;
    };
    host.userId = [] {
        CUserLoginInfo* user = loggedInUser();
        return user ? user->m_nUserID : 0;
    };
    host.userFolder = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app && loggedInUser() ? app->GetUserShareDir() : std::string();
    };
    host.userRole = [] {
        CUserLoginInfo* user = loggedInUser();
        return user ? user->m_nUserRole : 0;
    };
    host.clientVersion = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->GetClientVersion() : 0;
    };
    host.groupFolder = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->GetGroupDir() : std::string();
    };
    host.now = []() -> int64_t { return std::time(nullptr); };
    host.shareFolder = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->GetShareDir() : std::string();
    };
    host.agreementFolder = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->GetAgreementDir() : std::string();
    };
    host.loginTime = []() -> int64_t {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->GetLoginTime() : 0;
    };
    return host;
}

}  // namespace

vqSessionDataStores::vqSessionDataStores() {
    auto host = std::make_shared<const vqSessionStoreHost>(runningAppHost());
    m_pZones = new vqZoneList(*host);
    m_pZones->SetRefreshedHook([this] { RequestBanners(); });
    m_pPowers = std::make_unique<vqPowers>(host, [this](int a, int b) { return AreaRelation(a, b); });
    m_pPolicies = new vqPolicies(host);
    m_pBizModules = new vqBizModules(host);
    m_pRscMasters =
        new vqRscMasters([this] { return m_pPowers->GetFirstPowerZone(11, false); }, host->userId);
    m_pDepartments = new vqDepartmentTree(host, [this] {
        CSchoolInfo* school = m_pZones->GetSchoolRecord();
        return school ? school->m_nZoneId : 0;
    });
    m_pAgreements = new vqAgreements(host);
    m_pAppGroups = new vqAppGroups(host, *m_pAgreements);
    m_pAreas = new vqAreaList(host, [this] { return m_pPolicies->GetAreaVersion(); });
    m_pQueries = std::make_unique<vqSessionQueries>(
        host, *m_pZones, *m_pPowers, *m_pAreas,
        [this](int userId) { return Friends().FindFriend(userId) != nullptr; });
    m_pStorage = new vqStorageCredentials(host, [] {
        AppDelegateBase* app = GetAppDelegateBase();
        const vqHostPort* server = app ? app->GetServerEntries().GetServer(kOssServerKind, true) : nullptr;
        return server ? StorageEndpointOf(*server) : std::string();
    });
    vqSessionStorage::Set(m_pStorage);
    m_pWatchProgress = std::make_unique<vqWatchProgress>(
        [] {
            AppDelegateBase* app = GetAppDelegateBase();
            return app ? app->GetShareDir() : std::string();
        },
        [] {
            AppDelegateBase* app = GetAppDelegateBase();
            return app ? app->GetApiSvr()->GetApiSocket() : nullptr;
        },
        [] { return static_cast<int64_t>(std::time(nullptr)); });
}

bool vqSessionDataStores::CanContactUser(int userId) {
    return Queries().IsRelatedUser(userId);
}

CAreaInfo* vqSessionDataStores::GetAreaByLevels(int province, int city, int county) {
    return Queries().GetAreaByLevels(province, city, county);
}

int vqSessionDataStores::GetMyProvinceId() {
    return Queries().GetMyProvinceId();
}

int vqSessionDataStores::GetMyCityId() {
    return Queries().GetMyCityId();
}

int vqSessionDataStores::GetMyCountyId() {
    return Queries().GetMyCountyId();
}

bool vqSessionDataStores::HasAppPower(int appId, int areaId, int schoolId) {
    return Powers().HasAppPower(appId, areaId, schoolId, false);
}

bool vqSessionDataStores::HasAppModulePower() {
    return BizModules().GetBizModRoleOfApp1032() != 0;
}

bool vqSessionDataStores::EnsureResourceMasters() {
    return RscMasters().IsLoaded();
}

// Reading the list replaces every entry, the lobby-power holder's default one among them.
bool vqSessionDataStores::ParseResourceMasters(vqJson* reply) {
    if (!RscMasters().ParseRscMasters(reply))
        return false;
    RscMasters().EnsureDefaultRscMaster();
    return true;
}

bool vqSessionDataStores::IsResourceMaster(int course, int version, int volume, int unit) {
    return RscMasters().IsRscMaster(course, version, volume, unit, -1);
}

int vqSessionDataStores::GetBizModRole(int moduleId) {
    return BizModules().GetBizModRole(moduleId);
}

int vqSessionDataStores::AreaRelation(int a, int b) {
    CAreaInfo* from = m_pAreas->GetArea(a);
    CAreaInfo* to = m_pAreas->GetArea(b);
    return from && to ? from->GetRelation(*to) : -1;
}

// Every store ends the session before any goes: their waiting callers hear of the end while the others
// still stand.
vqSessionDataStores::~vqSessionDataStores() {
    vqSessionStorage::Drop(m_pStorage);
    m_pZones->SetRefreshedHook(nullptr);
    m_pZones->EndSession();
    m_pPolicies->EndSession();
    m_pBizModules->EndSession();
    m_pRscMasters->EndSession();
    m_pAgreements->EndSession();
    m_pAreas->EndSession();
    m_pPowers->EndSession();
    // Its waiters hear of the failure and the waiting box of a load goes.
    m_pDepartments->ClearDepartmentTree();
    EndUserStores();
    m_pWatchProgress.reset();
    m_pQueries.reset();
    m_pStorage->release();
    m_pZones->release();
    m_pPolicies->release();
    m_pBizModules->release();
    m_pRscMasters->release();
    m_pDepartments->release();
    m_pAppGroups->release();
    m_pAgreements->release();
    m_pAreas->release();
}

void vqSessionDataStores::ReadZoneList() {
    m_pZones->LoadZoneListFromCache(false);
    m_pZones->ReadZoneList(nullptr, nullptr);
}

bool vqSessionDataStores::ReadZoneListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    m_pZones->LoadZoneListFromCache(false);
    return m_pZones->ReadZoneList(target, callback);
}

bool vqSessionDataStores::ReadPoliciesFor(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    return m_pPolicies->ReadPolicies(target, callback);
}

void vqSessionDataStores::LoadAppPrivileges() {
    m_pPowers->LoadAppPrivileges();
}

void vqSessionDataStores::LoadOrganizePrivileges() {
    m_pPowers->LoadOrganizePrivileges();
}

void vqSessionDataStores::RequestAppGroups() {
    m_pAppGroups->RequestAppGroups();
}

std::vector<vqAppGroupInfo*> vqSessionDataStores::GetMyAppList() {
    return m_pAppGroups->MyAppList();
}

bool vqSessionDataStores::ReplaceMyApps(const std::vector<int>& removed, const std::vector<int>& added) {
    vqAppGroupInfo* mine = m_pAppGroups->MakeMyAppsGroup();
    for (int id : removed)
        mine->RemoveApp(id);
    for (int id : added)
        m_pAppGroups->AddToMyApps(id);
    m_pAppGroups->SaveMyApps();
    return true;
}

void vqSessionDataStores::RequestMetaPolicy() {
    m_pPolicies->RequestMetaPolicy();
}

void vqSessionDataStores::RequestUserPolicy() {
    m_pPolicies->RequestUserPolicy();
}

bool vqSessionDataStores::LoadMetaPolicy() {
    return m_pPolicies->LoadMetaPolicy();
}

bool vqSessionDataStores::LoadPolicy() {
    return m_pPolicies->LoadPolicy();
}


int vqSessionDataStores::GetPermissionValue(const char* module, const char* permission) {
    return m_pPolicies->GetPermissionValue(module, permission);
}

bool vqSessionDataStores::HasPolicyCourses() {
    return m_pPolicies->HasPolicyCourses();
}

bool vqSessionDataStores::IsPolicyCourse(int courseId) {
    return m_pPolicies->IsPolicyCourse(courseId);
}

void vqSessionDataStores::ReleaseSchoolRecord() {
    m_pZones->ReleaseSchoolRecord();
}

vqUserRuleInfo* vqSessionDataStores::GetUserRuleInfo(int type, cocos2d::CCObject* target,
                                                     SEL_vqRuleCallBack callback) {
    return m_pAgreements->GetAgreement(type, target, callback);
}

void vqSessionDataStores::RefreshOwnLogoImages() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->GetLogoNotices().RefreshOwnLogoImages();
}

void vqSessionDataStores::SendQueuedUploadNotices() {
    m_pStorage->FlushUploadNotifies();
}

bool vqSessionDataStores::NeedsStorageCredentials() {
    return m_pStorage->GetStatus() == vqStorageCredentials::kNeeded;
}

void vqSessionDataStores::FetchStorageCredentials() {
    m_pStorage->RefreshSts();
}





void vqSessionDataStores::DumpOssKeyStatus(std::string* out) {
    m_pStorage->DumpOssKeyStatus(out);
}

void vqSessionDataStores::StartLogUpload() {
    AppDelegateBase* app = GetAppDelegateBase();
    CUserLoginInfo* user = app && app->IsLoggedIn() ? app->GetLoginUserInfo() : nullptr;
    m_pWatchProgress->SetSignedInUser(user ? user->m_nUserID : 0);
}

bool vqSessionDataStores::ReportWatchVideo(const std::string& videoId, const std::string& progress,
                                           int viewIncrement, bool sendNow, int lastProgress, int userId) {
    return m_pWatchProgress->ReportWatchVideo(videoId, progress, viewIncrement, sendNow, lastProgress,
                                              userId);
}

bool vqSessionDataStores::QueueUploadLog(int kind, vqJson* fields, bool sendNow) {
    return m_pWatchProgress->Queue(CUploadLogBase::New(kind, fields, sendNow));
}
