#pragma once

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/CReminderObject.h"
#include "testing/FakeZoneTable.h"

class vqFriends;

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CAreaInfo;
class CFriendUserInfo;
class CSchoolInfo;

namespace vqtest {

// Stands in for the session's data stores as screens read them: the user's zones, friends, areas, school
// record, reminder counters, balances, comment settings, powers and policy courses, as the test sets them;
// the requests a screen makes of the stores are recorded by name, in order. The zone and friend list reads
// wait for the test's answer while `holding`; otherwise a read says that nothing was sent.
class FakeSessionData : public vqSessionDataServices, public FakeZoneTable {
public:
    // A reminder counter whose count the test sets.
    class Counter : public CReminderObject {
    public:
        int GetCount() override { return count; }
        void Reset() override { count = 0; }
        int count = 0;
    };
    // Where the user holds an app's power: areas or zones (0 the whole country) and schools.
    struct Power {
        std::vector<int> zones;
        std::vector<int> schools;
    };
    enum class Administration { Ordinary, Direct };

    FakeSessionData() = default;
    ~FakeSessionData() override;

    CFriendUserInfo* addFriend(int id, int relMode = 0);
    // Zones made from now on read their members from the API server as user userId, keeping the member
    // lists in groupFolder (ending in '/'; one per test, tests run side by side).
    void readMembersFromApi(int userId, const std::string& groupFolder);
    // An area below parent (none: a top one), taking the province and city of the tree; kept sorted below
    // its parent as the national tree is.
    CAreaInfo* addArea(int id, int level, const char* name, CAreaInfo* parent = nullptr,
                       Administration administration = Administration::Ordinary);
    void setCommentConfig(const std::string& json);
    size_t count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
    // Answers every waiting read as the stores do when their list arrived.
    void answerAll();

    CGroupInfo* FindZone(int zoneId) override { return findZone(zoneId); }
    CGroupInfo* FindParentZone(int zoneId) override;
    CGroupInfo* FindSubZoneByParent(int parentZoneId) override;
    std::vector<CGroupInfo*> FindZonesOfForm(int form) override { return zonesOfForm(form); }
    std::vector<CGroupInfo*> GetZoneList() override { return zones; }
    bool HasZoneIn(int modeForm, int province) override;
    bool HasClassZones() override { return classZoneCount > 0; }
    int GetSchoolZoneId() override { return schoolZoneId; }
    int GetClassZoneCount() override { return classZoneCount; }
    std::vector<CFriendUserInfo*> GetFriendList() override { return friends; }
    void ReadZoneList() override { calls.push_back("read zones"); }
    bool ReadZoneListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override;
    void ReadFriendList() override { calls.push_back("read friends"); }
    void RequestGiftCount() override { calls.push_back("request gift count"); }
    const vqBannerInfo::vqBannerGroupInfo* GetMainBannerGroup() override {
        return mainBanners ? &*mainBanners : nullptr;
    }
    void RequestBannerList() override { calls.push_back("request banners"); }
    bool ReadFriendListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override;
    CAreaInfo* GetArea(int areaId) override;
    bool LoadAreaList(bool) override;
    CSchoolInfo* GetSchoolRecord() override { return school; }
    CReminderObject* GetSubNotice(int appId, const std::string& name, bool create) override;
    int GetCurrencyAmount(int currencyId) override;
    int GetGiftCount() override { return giftCount; }
    int GetSignInReward() override { return signInReward; }
    vqJson* GetCommentConfig(int) override { return commentConfig.get(); }
    bool RefreshUserAssets() override;
    bool HasGlobalLobbyPower() override { return globalLobbyPower; }
    bool HoldsAppPower(int appId) override { return powers.count(appId) > 0; }
    bool HasChildren() override { return children; }
    int GetFirstPowerZone(int appId, bool) override;
    // The first of the power's schools.
    int GetFirstOrganizeZone(int appId) override;
    bool CollectPowerZones(int appId, std::vector<int>* zoneIds, std::vector<int>* schools) override;
    bool HasPolicyCourses() override { return !policyCourses.empty(); }
    int GetPermissionValue(const char* module, const char* permission) override {
        auto found = permissions.find(std::string(module) + "/" + permission);
        return found == permissions.end() ? 0 : found->second;
    }
    bool IsPolicyCourse(int courseId) override;
    bool IsOldHomework() override { return oldHomework; }
    bool HasAppPowerFor(int appId, int, int) override { return areaPowers.count(appId) > 0; }
    // From appPowerScopes: an area covers itself and the areas below it in the fake's tree; schools by id.
    bool HasAppPower(int appId, int areaId, int schoolId) override;
    bool HasAppEntry(int appId) override { return appEntries.count(appId) > 0; }
    bool GetAdminOrganisations(vqAdminOrganisations* out) override {
        *out = adminOrganisations;
        return !out->areas.empty() || !out->bureaus.empty() || !out->schools.empty();
    }
    bool IsParentOfMyKind320Zone(int zoneId) override;
    int GetMyProvinceId() override { return myProvince; }
    int GetMyCityId() override { return myCity; }
    int GetMyCountyId() override { return myCounty; }
    bool IsRankListEnabled() override { return rankListEnabled; }
    bool LoadPresentWords() override { return true; }
    std::vector<std::string> PresentWords() override { return presentWords; }
    bool SavePresentWords(const std::vector<std::string>& words) override {
        presentWords = words;
        ++presentWordSaves;
        return true;
    }
    bool GetBureauRecord(vqBureauRecord* out) override {
        if (bureau)
            *out = *bureau;
        return bureau.has_value();
    }
    std::vector<vqFriendRequest> GetFriendRequests() override { return friendRequests; }
    bool MarkFriendRequestAccepted(int askId) override;
    bool RemoveFriendRequest(int askId) override;
    void LoadFriendLabelsFromCache() override;
    // The friend labels are kept by the real label store in the host's user folder (none without one).
    std::vector<CFriendLabelInfo*> GetFriendLabels() override;
    CFriendLabelInfo* FindFriendLabel(int labelId) override;
    bool SaveFriendLabel(CFriendLabelInfo* label) override;
    bool DeleteFriendLabel(int labelId) override;
    vqFriends* labelStore();
    // The cached rule records by kind (title, content); the page that asked last is the one called back.
    vqUserRuleInfo* GetUserRuleInfo(int type, cocos2d::CCObject* target,
                                    SEL_vqRuleCallBack callback) override;
    // A newer record of the kind reaching the page that asked for it; false when none asked.
    bool deliverRule(int type, const std::string& title, const std::string& content);

    std::vector<CFriendUserInfo*> friends;
    vqFriends* labels = nullptr;  // retained
    std::map<int, CAreaInfo*> areas;
    // Not owned.
    CSchoolInfo* school = nullptr;
    // By "appId/name".
    std::map<std::string, Counter*> counters;
    std::map<int, int> balances;
    int giftCount = 0;
    int signInReward = 0;
    // Whether a refresh of the balances is sent (the fake only records it; the test fires its events).
    bool assetsQueued = true;
    std::unique_ptr<vqJson> commentConfig;
    bool children = false;
    // Whether the area list is there yet; screens may have to wait for it.
    bool areaListLoaded = true;
    std::map<int, Power> powers;
    std::vector<int> policyCourses;
    // By "module/permission".
    std::map<std::string, int> permissions;
    int classZoneCount = 0;
    // The zone of the user's school; 0 none.
    int schoolZoneId = 0;
    bool globalLobbyPower = false;
    bool oldHomework = false;
    // Apps whose power the user holds for any area and school.
    std::set<int> areaPowers;
    bool rankListEnabled = false;
    // Where HasAppPower finds the app's power (kept apart from powers, which other answers read).
    std::map<int, Power> appPowerScopes;
    // Apps with an entry in either power table, the organisation powers' admin lists, and the user's areas.
    std::set<int> appEntries;
    vqAdminOrganisations adminOrganisations;
    int myProvince = 0, myCity = 0, myCounty = 0;
    // The flowers' preset words, most recent first, and how often they were stored.
    std::vector<std::string> presentWords;
    int presentWordSaves = 0;
    std::optional<vqBureauRecord> bureau;
    std::optional<vqBannerInfo::vqBannerGroupInfo> mainBanners;
    std::vector<vqFriendRequest> friendRequests;
    std::map<int, std::pair<std::string, std::string>> rules;
    cocos2d::CCObject* ruleTarget = nullptr;  // not held
    SEL_vqRuleCallBack ruleCallback = nullptr;
    // The requests marked accepted, in order.
    std::vector<int> accepted;
    // "load areas", "refresh assets" and "load friend labels", as they were asked for.
    std::vector<std::string> calls;
    bool holding = false;
    std::vector<std::pair<cocos2d::CCObject*, SEL_vqCallBack>> waiting;

private:
    bool hold(cocos2d::CCObject* target, SEL_vqCallBack callback);
};

}  // namespace vqtest
