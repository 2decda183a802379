#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGroupInfo;
class CGroupUserInfo;
class CSchoolInfo;
class vqHttpResponse;
class vqJson;

// The zones of the logged-in user (classes, schools, groups, organisation units), read from
// "zonelist.json" in the user's folder and refreshed from the server, with the facts screens derive from
// them. A logout or a login of another user empties it, so nobody sees the previous user's zones.
// Main thread only.
class vqZoneList : public cocos2d::CCObject {
public:
    explicit vqZoneList(vqSessionStoreHost host);
    ~vqZoneList() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();

    // Asks the server; the callback (if any) hears 0 or -1 once. False (no callback) without an API client.
    bool ReadZoneList(cocos2d::CCObject* target, SEL_vqCallBack callback);
    // Runs after every refresh from the server, before the change is announced.
    void SetRefreshedHook(std::function<void()> hook) { m_refreshed = std::move(hook); }
    void OnReadZoneListCallback(int status, vqHttpResponse* response, void* userData);
    // Whether the zones read are also stored in the user database, where names are looked up.
    enum class NameStore { Skip, Store };
    // Rebuilds the list from the cache file, unless it already holds zones and force is not set.
    bool LoadZoneListFromCache(bool force, NameStore names = NameStore::Skip);
    void Clear();

    CGroupInfo* FindZone(int zoneId) const;
    CGroupInfo* FindSubZoneByParent(int parentZoneId) const;
    CGroupInfo* FindParentZone(int zoneId) const;
    // The first zone of form 103.
    CGroupInfo* GetSchoolZone() const;
    // The id of the last zone of form 103, 0 without one.
    int GetSchoolId() const { return m_nSchoolZoneId; }
    // The user's school record, made from the last zone of form 101; null without one.
    CSchoolInfo* GetSchoolRecord() const { return m_pSchoolRecord; }
    // Stops the school record's download (its waiter hears -1) and lets the record go; the next load of
    // the list makes a new one.
    void ReleaseSchoolRecord();
    bool IsParentOfMyKind320Zone(int zoneId) const;
    // {zone id, tag} of every class zone (forms 201, 202) whose edu role meets eduRoleMask.
    bool CollectClassZonesByEduRole(std::vector<std::pair<int, int>>* out, int eduRoleMask, int tag) const;
    void CollectBannerSchoolIds(std::vector<int>* out) const;

    const std::vector<CGroupInfo*>& Zones() const { return m_zones; }
    bool HasClassZones() const { return m_bHasClassZones; }
    bool HasForm210Zone() const { return m_bHasForm210Zone; }
    int ClassCount() const { return m_nClassCount; }
    const std::vector<int>& Form320ZoneIds() const { return m_form320Ids; }
    int SchoolStudyYear() const { return m_nSchoolStudyYear; }
    // The "sch_lab" bits of the user's schools.
    int SchoolLabFlags() const { return m_nSchoolLabFlags; }
    // The school years of the user's classes (forms 101, 102, 201, 202), one bit per year, and their school
    // stages; the years of form-302 zones; the school system named by a class with a grade name.
    int ClassGradeMask() const { return m_nClassGradeMask; }
    int SchoolStageMask() const { return m_nSchoolStageMask; }
    int SecondGradeMask() const { return m_nSecondGradeMask; }
    int SchoolSystem() const { return m_nSchoolSystem; }
    // The zone's member of that id, when the zone is listed and its members are loaded.
    CGroupUserInfo* FindZoneMember(int zoneId, int userId) const;

private:
    struct Request;
    std::string CacheFile() const;
    void Add(CGroupInfo* zone, vqJson* element);
    void ApplyOrganisationGrades(const CGroupInfo& school);
    void SetSchoolRecord(CSchoolInfo* school);
    void AddGrades(const CGroupInfo& zone);
    void Finish(Request* request, int result);

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    std::vector<CGroupInfo*> m_zones;  // retained
    int m_nOwnerUserId = 0;
    int m_nSchoolZoneId = 0;
    CSchoolInfo* m_pSchoolRecord = nullptr;  // retained
    bool m_bHasClassZones = false;
    bool m_bHasForm210Zone = false;
    int m_nClassCount = 0;
    std::vector<int> m_form320Ids;
    int m_nSchoolStudyYear = 0;
    int m_nSchoolLabFlags = 0;
    int m_nClassGradeMask = 0;
    int m_nSchoolStageMask = 0;
    int m_nSecondGradeMask = 0;
    int m_nSchoolSystem = 0;
    std::vector<Request*> m_requests;
    std::function<void()> m_refreshed;
};
