#pragma once

#include "runtime/CVQHttpClient.h"

#include <functional>
#include <string>
#include <vector>

class vqHttpResponse;

// What a pick sends to make a group chat or change a zone's members, and what follows a good reply: the
// group notices, the zone-list reload and the member read of the zone, then the completion with the zone.
// From a post until its completion or failure nothing more is sent, so a second tap never makes a second
// group nor repeats an add; the waiting box stays up all that time.
class vqZoneChangeRequest : public cocos2d::CCObject {
public:
    // onDone hears the zone made or changed; onFailed that the reply or a step after it failed.
    static vqZoneChangeRequest* create(std::function<void(int zoneId)> onDone,
                                       std::function<void()> onFailed);
    // The screen that made it is going: no more calls back.
    void Detach();
    // The members of the zone are read from the server, not from the cache, before the completion.
    void SetForceMemberRead(bool force) { m_bForceMembers = force; }
    bool Busy() const { return m_bBusy; }

    // Each is false when nothing was sent (busy, or no API client). The code never shows in a trace.
    bool Build(const std::string& code, const std::vector<int>& userIds);
    bool Add(int zoneId, const std::vector<int>& userIds);
    bool Remove(int zoneId, const std::vector<int>& userIds);

    // The JSON of "data": {"zone_name": two blanks or "zone_id", "user_id": [...], "relation": [1, ...]}.
    static std::string MembersData(int zoneId, const std::vector<int>& userIds);

private:
    vqZoneChangeRequest() = default;
    bool Post(const std::string& path, int zoneId, const std::vector<int>& userIds,
              SEL_HttpResponse callback);
    void OnBuildReply(int status, vqHttpResponse* response, void* userData);
    void OnAddReply(int status, vqHttpResponse* response, void* userData);
    void OnRemoveReply(int status, vqHttpResponse* response, void* userData);
    void ReloadZoneList();
    void OnZoneListRead(int result, int userData);
    void OnMembersRead(int result, int userData);
    void Failed();
    void Complete();

    std::function<void(int)> m_onDone;
    std::function<void()> m_onFailed;
    std::vector<int> m_users;
    int m_nZoneId = 0;
    bool m_bBusy = false;
    bool m_bForceMembers = false;
};
