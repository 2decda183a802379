#include "app/userlists/vqUserDataStores.h"

#include "app/public/CAreaInfo.h"
#include "app/areas/vqAreaList.h"
#include "app/assets/CCurrencyInfo.h"
#include "app/assets/vqAssets.h"
#include "app/catalogue/vqCourseInfo.h"
#include "app/counters/CSubNotice.h"
#include "app/public/CFriendLabelInfo.h"
#include "app/friends/CFriendQueryBegInfo.h"
#include "app/friends/vqFriends.h"
#include "app/names/vqDisplayNames.h"
#include "app/powers/vqAppPrivilegeInfo.h"
#include "app/powers/vqOrganizePrivilegeInfo.h"
#include "app/powers/vqPowers.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqUserDatabaseServices.h"
#include "app/switches/vqClientSwitches.h"
#include "app/userlists/vqRunningSession.h"
#include "app/zones/vqZoneList.h"
#include "app/counters/CPresentWordInfo.h"
#include "app/userlists/vqUserLists.h"
#include "app/public/CGroupInfo.h"
#include "app/zones/vqZoneList.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kLobbyAppId = 11;

}  // namespace

vqUserDataStores::vqUserDataStores() {
    auto host = MakeRunningStoreHost();
    m_pNames = std::make_unique<vqDisplayNames>(MakeRunningNameHost([this]() -> vqZoneList& { return Zones(); }));

    vqFriendsHooks friendHooks;
    friendHooks.storeUser = [this](vqJson* user) { return m_pNames->StoreRecord(user, false); };
    friendHooks.refreshOwnLogos = [] { GetSessionDataServices().RefreshOwnLogoImages(); };
    friendHooks.refreshCounters = [this] { RefreshCounters(); };
    m_pFriends = new vqFriends(host, friendHooks);

    vqAssetsHooks assetHooks;
    assetHooks.firstChildId = [this] { return m_pFriends->GetFirstRelMode201FriendId(); };
    assetHooks.setBalances = SetRunningUserBalances;
    m_pAssets = new vqAssets(host, assetHooks);

    vqClientSwitchHost switchHost = MakeRunningSwitchHost();
    switchHost.setNameCacheAge = [this](int64_t seconds) {
        m_pNames->SetCacheAgeLimit(seconds);
        GetUserDatabaseServices().SetCacheLifetime(seconds);
    };
    switchHost.requestMessageCount = [this] {
        StampRunningTaskMessageTime();
        m_pAssets->RequestMessageCount();
    };
    switchHost.mergeAdInfo = [this](vqJson* members) { m_pLists->MergeAdInfo(members); };
    m_pSwitches = new vqClientSwitches(switchHost);

    vqUserListsHooks listHooks;
    listHooks.bannerSchoolIds = [this] {
        std::vector<int> ids;
        Zones().CollectBannerSchoolIds(&ids);
        return ids;
    };
    listHooks.bannerArea = [this](int* province, int* city, int* county) { GetBannerArea(province, city, county); };
    listHooks.requestAppExtInfo = [this] { RequestRunningAppExtInfo(m_pSwitches); };
    listHooks.applyAppOptions = [this](int commerce, int rankList) { m_pSwitches->ApplyAppOptions(commerce, rankList); };
    m_pLists = new vqUserLists(host, listHooks);
    m_pCourses = new vqCourseInfo(host->apiClient, host->shareFolder);
}

vqUserDataStores::~vqUserDataStores() {
    m_pCourses->release();
    m_pLists->release();
    m_pSwitches->release();
    m_pAssets->release();
    m_pFriends->release();
}

void vqUserDataStores::EndUserStores() {
    m_pFriends->EndSession();
    m_pLists->EndSession();
    m_pAssets->EndSession();
    m_pCourses->EndSession();
}

void vqUserDataStores::RequestBanners() {
    m_pLists->RequestBanners();
}

void vqUserDataStores::GetBannerArea(int* province, int* city, int* county) {
    const int lobbyArea = Powers().GetFirstPowerZone(kLobbyAppId, false);
    if (CAreaInfo* area = lobbyArea >= 0 ? Areas().GetArea(lobbyArea) : nullptr) {
        *province = area->GetProvinceId();
        *city = area->GetCityId();
        *county = area->GetCountyId();
        return;
    }
    CGroupInfo* school = Zones().GetSchoolZone();
    *province = school ? school->m_nProvince : 0;
    *city = school ? school->m_nCity : 0;
    *county = school ? school->m_nCounty : 0;
}

void vqUserDataStores::RefreshCounters() {
    m_pAssets->RequestGiftCount();
    m_pAssets->RequestSignTaskReward();
    m_pAssets->RequestSignInInfo();
    m_pAssets->RequestMessageCount();
}

void vqUserDataStores::ReadFriendList() {
    m_pFriends->ReadFriendList(nullptr, nullptr, false);
}

bool vqUserDataStores::ReadFriendListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    return m_pFriends->ReadFriendList(target, callback, false);
}

std::vector<vqFriendRequest> vqUserDataStores::GetFriendRequests() {
    std::vector<vqFriendRequest> requests;
    for (CFriendQueryBegInfo* info : m_pFriends->FriendRequests())
        requests.push_back({info->m_nAskId, info->m_nUserId, info->m_nOppUserId, info->m_nAskType,
                            info->m_nAskState, info->m_nTag, info->m_nInTime, info->m_strRemark});
    return requests;
}

bool vqUserDataStores::ReadFriendRequestsFor(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    return m_pFriends->ReadFriendRequests(target, callback);
}

bool vqUserDataStores::MarkFriendRequestAccepted(int askId) {
    CFriendQueryBegInfo* info = m_pFriends->FindFriendRequest(askId);
    if (!info)
        return false;
    info->m_nAskState = 1;
    info->m_nTag = (info->m_nTag & ~2) | 1;
    return m_pFriends->SaveFriendRequests();
}

bool vqUserDataStores::RemoveFriendRequest(int askId) {
    return m_pFriends->RemoveFriendRequest(askId) && m_pFriends->SaveFriendRequests();
}

void vqUserDataStores::LoadFriendLabelsFromCache() {
    m_pFriends->LoadFriendLabels();
}

bool vqUserDataStores::RemoveFromFriendLabels(int userId) {
    for (CFriendLabelInfo* label : m_pFriends->FriendLabels()) {
        std::vector<int>& members = label->m_members;
        members.erase(std::remove(members.begin(), members.end(), userId), members.end());
    }
    return m_pFriends->SaveFriendLabels();
}

std::vector<CFriendLabelInfo*> vqUserDataStores::GetFriendLabels() {
    return m_pFriends->FriendLabels();
}

CFriendLabelInfo* vqUserDataStores::FindFriendLabel(int labelId) {
    return m_pFriends->FindFriendLabel(labelId);
}

bool vqUserDataStores::SaveFriendLabel(CFriendLabelInfo* label) {
    m_pFriends->PutFriendLabel(label);
    return m_pFriends->SaveFriendLabels();
}

bool vqUserDataStores::DeleteFriendLabel(int labelId) {
    m_pFriends->RemoveFriendLabel(labelId);
    return m_pFriends->SaveFriendLabels();
}

void vqUserDataStores::LoadCommentConfig(bool request) {
    m_pLists->LoadCommentConfig(request);
}

void vqUserDataStores::RefreshAppOptionsAndAds() {
    // The advert information is read before the switches can merge into it.
    if (!m_pLists->AdInfo())
        m_pLists->LoadAdInfoFile();
    m_pLists->RequestAppOptions();
}

void vqUserDataStores::LoadUserAssets() {
    // The application object asks the server for the balances itself.
    m_pAssets->LoadUserAssets(false);
}

void vqUserDataStores::OnAssetReply(int status, vqHttpResponse* response) {
    m_pAssets->TakeAssetReply(status, response);
}

void vqUserDataStores::RequestGiftCount() {
    m_pAssets->RequestGiftCount();
}

void vqUserDataStores::RequestSignInReward() {
    m_pAssets->RequestSignTaskReward();
}

int vqUserDataStores::GetGiftCount() {
    return m_pAssets->GiftCount();
}

int vqUserDataStores::GetSignInReward() {
    return m_pAssets->SignTaskReward();
}

void vqUserDataStores::RequestSignInInfo() {
    m_pAssets->RequestSignInInfo();
}

void vqUserDataStores::OnNewMsgCountReply(int status, vqHttpResponse* response) {
    m_pAssets->OnNewMessageCountReply(status, response, nullptr);
}

void vqUserDataStores::RequestTaskMessages() {
    m_pAssets->RequestTaskMessages();
}

void vqUserDataStores::LoadCourseInfo() {
    m_pCourses->Load();
}


bool vqUserDataStores::HasClassZones() {
    return Zones().HasClassZones();
}

bool vqUserDataStores::HasGlobalLobbyPower() {
    return Powers().HasGlobalLobbyPower();
}

bool vqUserDataStores::HoldsAppPower(int appId) {
    std::vector<int> areas, bureaus, schools;
    return Powers().AppPowers().GetZonesOfApp(appId, &areas) ||
           Powers().OrganizePowers().GetZonesOfApp(appId, &areas, &bureaus, &schools);
}

bool vqUserDataStores::HasAppEntry(int appId) {
    const vqAppPrivilegeInfo::vqAppPrivilegeItem* item = Powers().AppPowers().FindEntry(appId);
    return (item && item->appId == appId) || Powers().OrganizePowers().HasAppEntry(appId);
}

bool vqUserDataStores::GetAdminOrganisations(vqAdminOrganisations* out) {
    return Powers().OrganizePowers().GetAdminLists(&out->areas, &out->bureaus, &out->schools);
}

bool vqUserDataStores::HasAppPowerFor(int appId, int areaId, int schoolId) {
    return Powers().HasAppPower(appId, areaId, schoolId, false);
}

bool vqUserDataStores::IsRankListEnabled() {
    return Switches().IsRankListEnabled();
}

bool vqUserDataStores::LoadPresentWords() {
    return Lists().LoadPresentWords();
}

std::vector<std::string> vqUserDataStores::PresentWords() {
    std::vector<std::string> texts;
    for (CPresentWordInfo* word : Lists().PresentWords())
        texts.push_back(word->m_strContent);
    return texts;
}

bool vqUserDataStores::SavePresentWords(const std::vector<std::string>& words) {
    return Lists().SetPresentWords(words);
}

int vqUserDataStores::GetFirstPowerZone(int appId, bool appPowersOnly) {
    return Powers().GetFirstPowerZone(appId, appPowersOnly);
}

int vqUserDataStores::GetFirstOrganizeZone(int appId) {
    return Powers().GetFirstPowerSchool(appId);
}

CAreaInfo* vqUserDataStores::GetArea(int areaId) {
    return Areas().GetArea(areaId);
}

bool vqUserDataStores::LoadAreaList(bool checkVersion) {
    return Areas().LoadAreaList(checkVersion);
}

bool vqUserDataStores::HasZoneIn(int modeForm, int province) {
    for (CGroupInfo* zone : Zones().Zones()) {
        if (zone && zone->m_nModeForm == modeForm && zone->m_nProvince == province)
            return true;
    }
    return false;
}

int vqUserDataStores::FindZoneOfForm(int modeForm) {
    for (CGroupInfo* zone : Zones().Zones()) {
        if (zone && zone->m_nModeForm == modeForm)
            return zone->m_nZoneId;
    }
    return 0;
}

int vqUserDataStores::GetSchoolZoneId() {
    CSchoolInfo* school = Zones().GetSchoolRecord();
    return school ? school->m_nZoneId : 0;
}

CReminderObject* vqUserDataStores::GetSubNotice(int appId, const std::string& name, bool create) {
    return m_pAssets->GetSubNotice(appId, name, create);
}

CSchoolInfo* vqUserDataStores::GetSchoolRecord() {
    return Zones().GetSchoolRecord();
}

std::vector<CGroupInfo*> vqUserDataStores::FindZonesOfForm(int modeForm) {
    std::vector<CGroupInfo*> found;
    for (CGroupInfo* zone : Zones().Zones()) {
        if (zone && zone->m_nModeForm == modeForm)
            found.push_back(zone);
    }
    return found;
}

CGroupInfo* vqUserDataStores::FindZone(int zoneId) {
    return Zones().FindZone(zoneId);
}

CGroupInfo* vqUserDataStores::FindParentZone(int zoneId) {
    return Zones().FindParentZone(zoneId);
}

CGroupInfo* vqUserDataStores::FindSubZoneByParent(int parentZoneId) {
    return Zones().FindSubZoneByParent(parentZoneId);
}

bool vqUserDataStores::HasClassInSchool(int schoolZoneId) {
    for (CGroupInfo* zone : Zones().Zones()) {
        if (zone && zone->m_nModeForm == 201 && zone->m_nSchoolId == schoolZoneId)
            return true;
    }
    return false;
}

int vqUserDataStores::GetCurrencyAmount(int currencyId) {
    CCurrencyInfo* currency = m_pAssets->GetCurrency(currencyId, false);
    return currency ? currency->m_nAmount : 0;
}

vqJson* vqUserDataStores::GetCommentConfig(int appId) {
    return m_pLists->GetCommentConfig(appId);
}

bool vqUserDataStores::RefreshUserAssets() {
    return m_pAssets->RequestUserAssets(nullptr, nullptr, false);
}

const vqBannerInfo::vqBannerGroupInfo* vqUserDataStores::GetMainBannerGroup() {
    return m_pLists->GetMainBannerGroup();
}

bool vqUserDataStores::IsCommerceEnabled() {
    return m_pSwitches->IsCommerceEnabled();
}

bool vqUserDataStores::IsOldHomework() {
    return m_pSwitches->IsOldHomework();
}

int vqUserDataStores::GetZoneListSchoolId() {
    return Zones().GetSchoolId();
}

std::vector<CGroupInfo*> vqUserDataStores::GetZoneList() {
    return Zones().Zones();
}

std::vector<CFriendUserInfo*> vqUserDataStores::GetFriendList() {
    return Friends().Friends();
}

bool vqUserDataStores::IsParentOfMyKind320Zone(int zoneId) {
    return Zones().IsParentOfMyKind320Zone(zoneId);
}

int vqUserDataStores::GetClassZoneCount() {
    return Zones().ClassCount();
}

bool vqUserDataStores::CollectPowerZones(int appId, std::vector<int>* zones, std::vector<int>* schools) {
    return Powers().CollectPowerZones(appId, zones, nullptr, schools, false);
}

// The bureau is the user's first organisation zone (form 103), whose id is the organisation's; the zone's
// owner and administrator roles are the two manager flags.
bool vqUserDataStores::GetBureauRecord(vqBureauRecord* out) {
    constexpr int kOwnerRole = 2;
    constexpr int kAdministratorRole = 4;
    const CGroupInfo* bureau = Zones().GetSchoolZone();
    if (!bureau || !out)
        return false;
    out->areaId = bureau->m_nZoneId;
    out->managerFlags[0] = (bureau->m_nRole & kOwnerRole) ? 1 : 0;
    out->managerFlags[1] = (bureau->m_nRole & kAdministratorRole) ? 1 : 0;
    return true;
}
