#pragma once

#include "app/public/vqSessionDataServices.h"

#include <memory>

class vqAreaList;
class vqAssets;
class vqClientSwitches;
class vqCourseInfo;
class vqDisplayNames;
class vqFriends;
class vqPowers;
class vqUserLists;
class vqZoneList;

// The user's names, friends, small cached lists, assets and counters, the client switches and the course
// catalogue behind the application object: the part of the session's data stores that is built on the
// zones, powers and areas. Each answers for whichever user is logged in.
class vqUserDataStores : public vqSessionDataServices {
public:
    vqUserDataStores();
    ~vqUserDataStores() override;
    vqUserDataStores(const vqUserDataStores&) = delete;
    vqUserDataStores& operator=(const vqUserDataStores&) = delete;

    void ReadFriendList() override;
    bool ReadFriendListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override;
    std::vector<vqFriendRequest> GetFriendRequests() override;
    bool ReadFriendRequestsFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override;
    bool MarkFriendRequestAccepted(int askId) override;
    bool RemoveFriendRequest(int askId) override;
    void LoadFriendLabelsFromCache() override;
    bool RemoveFromFriendLabels(int userId) override;
    std::vector<CFriendLabelInfo*> GetFriendLabels() override;
    CFriendLabelInfo* FindFriendLabel(int labelId) override;
    bool SaveFriendLabel(CFriendLabelInfo* label) override;
    bool DeleteFriendLabel(int labelId) override;
    void LoadCommentConfig(bool request) override;
    void RefreshAppOptionsAndAds() override;
    void LoadUserAssets() override;
    void OnAssetReply(int status, vqHttpResponse* response) override;
    void RequestGiftCount() override;
    void RequestSignInReward() override;
    int GetGiftCount() override;
    int GetSignInReward() override;
    void RequestSignInInfo() override;
    void OnNewMsgCountReply(int status, vqHttpResponse* response) override;
    void RequestTaskMessages() override;
    void LoadCourseInfo() override;

    vqDisplayNames& Names() { return *m_pNames; }
    vqFriends& Friends() { return *m_pFriends; }
    vqUserLists& Lists() { return *m_pLists; }
    vqAssets& Assets() { return *m_pAssets; }
    vqClientSwitches& Switches() { return *m_pSwitches; }
    vqCourseInfo& Courses() { return *m_pCourses; }
    virtual vqZoneList& Zones() = 0;
    bool HasClassZones() override;
    bool HasGlobalLobbyPower() override;
    bool HoldsAppPower(int appId) override;
    bool HasAppEntry(int appId) override;
    bool GetAdminOrganisations(vqAdminOrganisations* out) override;
    bool HasAppPowerFor(int appId, int areaId, int schoolId) override;
    bool IsRankListEnabled() override;
    bool LoadPresentWords() override;
    std::vector<std::string> PresentWords() override;
    bool SavePresentWords(const std::vector<std::string>& words) override;
    int GetFirstPowerZone(int appId, bool appPowersOnly) override;
    int GetFirstOrganizeZone(int appId) override;
    CAreaInfo* GetArea(int areaId) override;
    bool LoadAreaList(bool checkVersion) override;
    bool HasZoneIn(int modeForm, int province) override;
    int FindZoneOfForm(int modeForm) override;
    std::vector<CGroupInfo*> FindZonesOfForm(int modeForm) override;
    int GetSchoolZoneId() override;
    CReminderObject* GetSubNotice(int appId, const std::string& name, bool create) override;
    CSchoolInfo* GetSchoolRecord() override;
    CGroupInfo* FindZone(int zoneId) override;
    CGroupInfo* FindParentZone(int zoneId) override;
    CGroupInfo* FindSubZoneByParent(int parentZoneId) override;
    bool HasClassInSchool(int schoolZoneId) override;
    std::vector<CGroupInfo*> GetZoneList() override;
    std::vector<CFriendUserInfo*> GetFriendList() override;
    bool IsParentOfMyKind320Zone(int zoneId) override;
    int GetClassZoneCount() override;
    bool CollectPowerZones(int appId, std::vector<int>* zones, std::vector<int>* schools) override;
    bool GetBureauRecord(vqBureauRecord* out) override;
    int GetCurrencyAmount(int currencyId) override;
    vqJson* GetCommentConfig(int appId) override;
    bool RefreshUserAssets() override;
    const vqBannerInfo::vqBannerGroupInfo* GetMainBannerGroup() override;
    void RequestBannerList() override { RequestBanners(); }
    bool IsCommerceEnabled() override;
    bool IsOldHomework() override;
    int GetZoneListSchoolId() override;
    virtual vqPowers& Powers() = 0;
    virtual vqAreaList& Areas() = 0;

protected:
    // The stores of this part end the session; the owner calls it before any store goes.
    void EndUserStores();
    // The banners of the user's schools and area, asked again whenever the zones change.
    void RequestBanners();

private:
    void RefreshCounters();
    void GetBannerArea(int* province, int* city, int* county);

    std::unique_ptr<vqDisplayNames> m_pNames;
    vqFriends* m_pFriends = nullptr;          // retained
    vqUserLists* m_pLists = nullptr;          // retained
    vqAssets* m_pAssets = nullptr;            // retained
    vqClientSwitches* m_pSwitches = nullptr;  // retained
    vqCourseInfo* m_pCourses = nullptr;       // retained
};
