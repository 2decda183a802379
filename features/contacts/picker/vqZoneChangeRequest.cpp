/*
 * Posts a group change and carries it through a chain of callbacks to one of two ends, Complete or
 * Failed. Build and Add go from their reply to the zone-list reload, then to the member read;
 * Remove updates the cached zone itself and completes at once. Post stores the zone and users that
 * the later steps work on, and the busy flag keeps them unchanged until the chain ends.
 */
#include "features/contacts/picker/vqZoneChangeRequest.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "features/contacts/vqHiddenRequest.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"

#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kBuildPath = "/rest/chat/build.ashx?code=";
constexpr const char* kAddPath = "/rest/chat/add.ashx";
constexpr const char* kRemovePath = "/rest/chat/remove.ashx";

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

}  // namespace

vqZoneChangeRequest* vqZoneChangeRequest::create(std::function<void(int)> onDone,
                                                 std::function<void()> onFailed) {
    auto* request = new vqZoneChangeRequest();
    request->m_onDone = std::move(onDone);
    request->m_onFailed = std::move(onFailed);
    // The object is autoreleased, so a caller that keeps it must retain it.
    request->autorelease();
    return request;
}

// A request under way still runs to its end; Failed and Complete test the callbacks before calling
// them.
void vqZoneChangeRequest::Detach() {
    m_onDone = nullptr;
    m_onFailed = nullptr;
}

// Zone 12 with users 5 and 7 gives {"zone_id":12,"user_id":[5,7],"relation":[1,1]}. A zone id of 0
// or less selects the form with a name, for a group yet to be made.
std::string vqZoneChangeRequest::MembersData(int zoneId, const std::vector<int>& userIds) {
    std::string text = zoneId > 0 ? "{\"zone_id\":" + std::to_string(zoneId) : "{\"zone_name\":\"  \"";
    std::string users, relations;
    for (int id : userIds) {
        users += (users.empty() ? "" : ",") + std::to_string(id);
        relations += relations.empty() ? "1" : ",1";
    }
    // A group made with nobody but its maker names no one.
    if (userIds.empty()) {
        users = "0";
        relations = "0";
    }
    return text + ",\"user_id\":[" + users + "],\"relation\":[" + relations + "]}";
}

bool vqZoneChangeRequest::Build(const std::string& code, const std::vector<int>& userIds) {
    return Post(kBuildPath + vq_url_encode_component(code), 0, userIds,
                httpresponse_selector(vqZoneChangeRequest::OnBuildReply));
}

bool vqZoneChangeRequest::Add(int zoneId, const std::vector<int>& userIds) {
    return Post(kAddPath, zoneId, userIds, httpresponse_selector(vqZoneChangeRequest::OnAddReply));
}

bool vqZoneChangeRequest::Remove(int zoneId, const std::vector<int>& userIds) {
    return Post(kRemovePath, zoneId, userIds, httpresponse_selector(vqZoneChangeRequest::OnRemoveReply));
}

bool vqZoneChangeRequest::Post(const std::string& path, int zoneId, const std::vector<int>& userIds,
                               SEL_HttpResponse callback) {
    if (m_bBusy)
        return false;
    vqHttpParams form;
    form.add("data", MembersData(zoneId, userIds).c_str());
    if (!vqSendHiddenRequest(this, path, callback, &form))
        return false;
    // State changes only once the send was accepted, so a refused one leaves the request free for
    // another try.
    m_bBusy = true;
    m_nZoneId = zoneId;
    m_users = userIds;
    ShowWaiting();
    return true;
}

void vqZoneChangeRequest::OnBuildReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    const int zoneId = reply ? reply->getInt("data", 0) : 0;
    // A reply without a positive zone id counts as a failure, since the steps after it need the
    // new zone.
    if (zoneId <= 0) {
        Failed();
        return;
    }
    m_nZoneId = zoneId;
    GetShellServices().SendGroupNotify(zoneId, true, 0, 0);
    ReloadZoneList();
}

void vqZoneChangeRequest::OnAddReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr)) {
        Failed();
        return;
    }
    for (int id : m_users)
        GetShellServices().SendGroupNotify(id, false, 0, 0);
    GetShellServices().SendGroupNotify(m_nZoneId, true, m_nZoneId, 0);
    ReloadZoneList();
}

// The removed users leave the cached members at once, before any reload from the server.
void vqZoneChangeRequest::OnRemoveReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr)) {
        Failed();
        return;
    }
    // Each removed user gets a notice first, then the zone gets one of its own.
    for (int id : m_users)
        GetShellServices().SendGroupNotify(id, false, 0, m_nZoneId);
    GetShellServices().SendGroupNotify(m_nZoneId, true, m_nZoneId, 0);
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId))
        zone->RemoveMembers(m_users);
    // Fired after the cache was updated, so listeners that read the zone find the users gone.
    CGlobalEvent::Fire(vqEvents::kMembersChanged, nullptr, nullptr);
    Complete();
}

void vqZoneChangeRequest::ReloadZoneList() {
    ShowWaiting();
    // When the read does not start, no callback would come, so the next step is called directly to
    // keep the chain from stalling with the waiting box up.
    if (!GetSessionDataServices().ReadZoneListFor(
            this, static_cast<SEL_vqCallBack>(&vqZoneChangeRequest::OnZoneListRead)))
        OnZoneListRead(-1, 0);
}

// The result is ignored: what counts is whether the zone can be found now.
void vqZoneChangeRequest::OnZoneListRead(int, int) {
    if (m_nZoneId < 1) {
        Complete();
        return;
    }
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId);
    if (!zone) {
        Failed();
        return;
    }
    // By now the server has accepted the change, so a member read that does not start still ends
    // in completion.
    if (!zone->ReadMembers(this, static_cast<SEL_vqCallBack>(&vqZoneChangeRequest::OnMembersRead), 0, 1,
                           false, m_bForceMembers))
        Complete();
}

void vqZoneChangeRequest::OnMembersRead(int, int) {
    Complete();
}

void vqZoneChangeRequest::Failed() {
    GetDialogServices().HideWaitingBox();
    m_bBusy = false;
    if (m_onFailed)
        m_onFailed();
}

void vqZoneChangeRequest::Complete() {
    GetDialogServices().HideWaitingBox();
    m_bBusy = false;
    // The copy keeps the function alive while it runs, even if it calls Detach and so clears
    // m_onDone. Busy is already false here, so the callback may start the next request.
    if (std::function<void(int)> done = m_onDone)
        done(m_nZoneId);
}
