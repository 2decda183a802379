#include "testing/FakeSessionData.h"

#include "app/public/CAreaInfo.h"
#include "app/friends/vqFriends.h"
#include "app/public/CFriendLabelInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "runtime/vqApiServerServices.h"

#include <algorithm>

namespace vqtest {

FakeSessionData::~FakeSessionData() {
    if (labels)
        labels->release();
    for (CFriendUserInfo* info : friends)
        info->release();
    for (auto& [id, area] : areas)
        area->release();
    for (auto& [key, counter] : counters)
        counter->release();
}

vqFriends* FakeSessionData::labelStore() {
    if (!labels && host && host->userFolder && host->userId && host->apiClient)
        labels = new vqFriends(host, vqFriendsHooks());
    return labels;
}

void FakeSessionData::LoadFriendLabelsFromCache() {
    calls.push_back("load friend labels");
    if (vqFriends* store = labelStore())
        store->LoadFriendLabels();
}

std::vector<CFriendLabelInfo*> FakeSessionData::GetFriendLabels() {
    vqFriends* store = labelStore();
    return store ? store->FriendLabels() : std::vector<CFriendLabelInfo*>();
}

CFriendLabelInfo* FakeSessionData::FindFriendLabel(int labelId) {
    vqFriends* store = labelStore();
    return store ? store->FindFriendLabel(labelId) : nullptr;
}

bool FakeSessionData::SaveFriendLabel(CFriendLabelInfo* label) {
    vqFriends* store = labelStore();
    if (!store)
        return false;
    store->PutFriendLabel(label);
    return store->SaveFriendLabels();
}

bool FakeSessionData::DeleteFriendLabel(int labelId) {
    vqFriends* store = labelStore();
    if (!store)
        return false;
    store->RemoveFriendLabel(labelId);
    return store->SaveFriendLabels();
}

void FakeSessionData::readMembersFromApi(int userId, const std::string& groupFolder) {
    auto membersHost = std::make_shared<vqSessionStoreHost>();
    membersHost->groupFolder = [groupFolder] { return groupFolder; };
    membersHost->apiClient = [] { return GetApiServerServices().GetApiClient(); };
    membersHost->userId = [userId] { return userId; };
    host = membersHost;
}

CFriendUserInfo* FakeSessionData::addFriend(int id, int relMode) {
    auto* info = new CFriendUserInfo();
    info->m_nUserId = id;
    info->m_nRelMode = relMode;
    friends.push_back(info);
    return info;
}

CAreaInfo* FakeSessionData::addArea(int id, int level, const char* name, CAreaInfo* parent,
                                    Administration administration) {
    auto* area = new CAreaInfo();
    area->m_nId = id;
    area->m_nLevel = level;
    area->m_strName = name;
    area->m_strLocalName = name;
    area->m_bDirectlyAdministered = administration == Administration::Direct;
    area->m_nProvinceId = level == 1 ? id : parent ? parent->m_nProvinceId : 0;
    area->m_nCityId = level == 2 ? id : parent ? parent->m_nCityId : 0;
    if (parent) {
        parent->AddChild(area);
        parent->SortChildren();
    }
    areas[id] = area;
    return area;
}

void FakeSessionData::setCommentConfig(const std::string& json) {
    commentConfig = std::make_unique<vqJson>();
    commentConfig->parse(json.c_str());
}

void FakeSessionData::answerAll() {
    for (auto& [target, callback] : std::exchange(waiting, {}))
        (target->*callback)(0, 0);
}

bool FakeSessionData::ReadZoneListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    return hold(target, callback);
}

bool FakeSessionData::MarkFriendRequestAccepted(int askId) {
    accepted.push_back(askId);
    for (vqFriendRequest& request : friendRequests) {
        if (request.askId == askId) {
            request.askState = 1;
            request.tag = (request.tag & ~2) | 1;
        }
    }
    return true;
}

bool FakeSessionData::RemoveFriendRequest(int askId) {
    const auto found = std::find_if(friendRequests.begin(), friendRequests.end(),
                                    [&](const vqFriendRequest& request) { return request.askId == askId; });
    if (found == friendRequests.end())
        return false;
    friendRequests.erase(found);
    return true;
}

bool FakeSessionData::ReadFriendListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    return hold(target, callback);
}

bool FakeSessionData::hold(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    if (holding)
        waiting.push_back({target, callback});
    return holding;
}

CGroupInfo* FakeSessionData::FindParentZone(int zoneId) {
    CGroupInfo* zone = findZone(zoneId);
    return zone ? findZone(zone->m_nParentZoneId) : nullptr;
}

// The parents group of a class is its zone of form 302.
CGroupInfo* FakeSessionData::FindSubZoneByParent(int parentZoneId) {
    for (CGroupInfo* zone : zones) {
        if (zone->m_nModeForm == 302 && zone->m_nParentZoneId == parentZoneId)
            return zone;
    }
    return nullptr;
}

bool FakeSessionData::HasZoneIn(int modeForm, int province) {
    return std::any_of(zones.begin(), zones.end(), [&](CGroupInfo* zone) {
        return zone->m_nModeForm == modeForm && zone->m_nProvince == province;
    });
}

CAreaInfo* FakeSessionData::GetArea(int areaId) {
    auto found = areas.find(areaId);
    return found == areas.end() ? nullptr : found->second;
}

bool FakeSessionData::LoadAreaList(bool) {
    calls.push_back("load areas");
    return areaListLoaded;
}

CReminderObject* FakeSessionData::GetSubNotice(int appId, const std::string& name, bool create) {
    const std::string key = std::to_string(appId) + "/" + name;
    auto found = counters.find(key);
    if (found != counters.end())
        return found->second;
    if (!create)
        return nullptr;
    return counters[key] = new Counter();
}

int FakeSessionData::GetCurrencyAmount(int currencyId) {
    auto found = balances.find(currencyId);
    return found == balances.end() ? 0 : found->second;
}

bool FakeSessionData::RefreshUserAssets() {
    calls.push_back("refresh assets");
    return assetsQueued;
}

int FakeSessionData::GetFirstPowerZone(int appId, bool) {
    auto found = powers.find(appId);
    return found == powers.end() || found->second.zones.empty() ? -1 : found->second.zones.front();
}

int FakeSessionData::GetFirstOrganizeZone(int appId) {
    auto found = powers.find(appId);
    return found == powers.end() || found->second.schools.empty() ? -1 : found->second.schools.front();
}

bool FakeSessionData::CollectPowerZones(int appId, std::vector<int>* zoneIds, std::vector<int>* schools) {
    auto found = powers.find(appId);
    if (found == powers.end())
        return false;
    *zoneIds = found->second.zones;
    *schools = found->second.schools;
    return true;
}

bool FakeSessionData::HasAppPower(int appId, int areaId, int schoolId) {
    auto found = appPowerScopes.find(appId);
    if (found == appPowerScopes.end())
        return false;
    if (schoolId <= 0 && areaId < 0)
        return true;
    const Power& power = found->second;
    if (schoolId > 0 && std::find(power.schools.begin(), power.schools.end(), schoolId) != power.schools.end())
        return true;
    if (areaId < 0)
        return false;
    for (int area : power.zones) {
        CAreaInfo* held = GetArea(area);
        if (area == areaId || (held && held->FindById(areaId)))
            return true;
    }
    return false;
}

bool FakeSessionData::IsParentOfMyKind320Zone(int zoneId) {
    for (CGroupInfo* zone : zonesOfForm(320)) {
        if (zone->m_nParentZoneId == zoneId)
            return true;
    }
    return false;
}

bool FakeSessionData::IsPolicyCourse(int courseId) {
    return std::find(policyCourses.begin(), policyCourses.end(), courseId) != policyCourses.end();
}

namespace {

vqUserRuleInfo* MakeRule(int type, const std::string& title, const std::string& content) {
    auto* rule = new vqUserRuleInfo();
    rule->autorelease();
    rule->m_nType = type;
    rule->m_strTypeName = title;
    rule->m_strContent = content;
    return rule;
}

}  // namespace

vqUserRuleInfo* FakeSessionData::GetUserRuleInfo(int type, cocos2d::CCObject* target,
                                                 SEL_vqRuleCallBack callback) {
    ruleTarget = target;
    ruleCallback = callback;
    auto found = rules.find(type);
    return found == rules.end() ? MakeRule(type, "", "")
                                : MakeRule(type, found->second.first, found->second.second);
}

bool FakeSessionData::deliverRule(int type, const std::string& title, const std::string& content) {
    rules[type] = {title, content};
    if (!ruleTarget || !ruleCallback)
        return false;
    (ruleTarget->*ruleCallback)(0, MakeRule(type, title, content));
    return true;
}

}  // namespace vqtest
