/*
 * Runs a join as a chain of answers: the join reply starts the zone-list read, that starts the
 * member read, and that opens the chat. m_nZoneId is the state of the chain: set once a send went
 * out and zero when idle, it refuses a second join and tells a current answer from a late one. The
 * callbacks also stop when Detach has cleared the screen. A failing step ends in Finish, while the
 * last step clears the state itself before it opens the chat.
 */
#include "features/contacts/groups/vqGroupJoiner.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqHiddenRequest.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <cstdint>
#include <utility>

using namespace cocos2d;

namespace {

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The zone id itself travels in the pointer-sized user data, so nothing is allocated or freed;
// OnJoinReply casts it back.
void* AsData(int zoneId) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(zoneId));
}

}  // namespace

vqGroupJoiner* vqGroupJoiner::create(CCNode* screen, Ended ended) {
    auto* joiner = new vqGroupJoiner();
    joiner->m_pScreen = screen;
    joiner->m_ended = std::move(ended);
    joiner->autorelease();
    return joiner;
}

void vqGroupJoiner::Detach() {
    m_pScreen = nullptr;
    m_ended = nullptr;
}

bool vqGroupJoiner::Join(int zoneId, int extraPops) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (IsJoining() || zoneId <= 0 || !client)
        return false;
    // For zone 7 and user 42 this gives {"zone_id":7,"user_id":[42],"relation":[1]}.
    const std::string data = "{\"zone_id\":" + std::to_string(zoneId) + ",\"user_id\":[" +
                             std::to_string(OwnUserId()) + "],\"relation\":[1]}";
    vqHttpParams form;
    form.add("data", data.c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return Sent(
        client->PostForm("/rest/chat/add.ashx", this, httpresponse_selector(vqGroupJoiner::OnJoinReply),
                         AsData(zoneId), true, &form),
        zoneId, extraPops);
}

// Shares OnJoinReply with Join, so both ways go on alike after the reply. The password is encoded
// so that a character such as & cannot end the ps value early.
bool vqGroupJoiner::JoinWithPassword(int zoneId, const std::string& password, int extraPops) {
    if (IsJoining() || zoneId <= 0)
        return false;
    // The password stays out of every trace: the request line is traced without its query.
    const std::string url = "/rest/chat/validc.ashx?zone_id=" + std::to_string(zoneId) +
                            "&ps=" + vq_url_encode_component(password);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return Sent(vqSendHiddenRequest(this, url, httpresponse_selector(vqGroupJoiner::OnJoinReply), nullptr,
                                    AsData(zoneId)),
                zoneId, extraPops);
}

// The state is set only after a successful send, so a refused one leaves the joiner idle and ready
// for another try.
bool vqGroupJoiner::Sent(bool sent, int zoneId, int extraPops) {
    if (!sent) {
        GetDialogServices().HideWaitingBox();
        return false;
    }
    m_nZoneId = zoneId;
    m_nExtraPops = extraPops;
    return true;
}

// The zone id is cleared before the callback runs, so that the screen may start another join from
// within it.
void vqGroupJoiner::Finish(bool chatOpened) {
    m_nZoneId = 0;
    GetDialogServices().HideWaitingBox();
    if (m_ended)
        m_ended(chatOpened);
}

void vqGroupJoiner::OnJoinReply(int status, vqHttpResponse* response, void* userData) {
    const int zoneId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Only positive ids are sent, so a reply that comes when no join is under way (m_nZoneId 0)
    // never matches.
    if (!m_pScreen || zoneId != m_nZoneId)
        return;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr)) {
        Finish(false);
        return;
    }
    GetShellServices().SendGroupNotify(zoneId, true, zoneId, 0);
    // The zone records read now carry the join passwords of the groups the user manages: the session's
    // zone-list read keeps them out of every trace.
    if (!GetSessionDataServices().ReadZoneListFor(
            this, static_cast<SEL_vqCallBack>(&vqGroupJoiner::OnZoneListRead)))
        Finish(false);
}

void vqGroupJoiner::OnZoneListRead(int, int) {
    if (!m_pScreen || !IsJoining())
        return;
    // The group is looked up only now, because a group just joined is expected in the list that
    // was read after the reply.
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId);
    if (!zone || !zone->ReadMembers(this, static_cast<SEL_vqCallBack>(&vqGroupJoiner::OnMembersRead),
                                    m_nZoneId, 1, false, false))
        Finish(false);
}

void vqGroupJoiner::OnMembersRead(int, int userData) {
    if (!m_pScreen || userData != m_nZoneId)
        return;
    // Copied because m_nZoneId is cleared before the chat is opened with it.
    const int zoneId = m_nZoneId;
    // The chat may release the screen, and with it this joiner, before the screen hears of it.
    retain();
    CCDirector* director = CCDirector::sharedDirector();
    // The chat replaces the screen only while the scene holding it is still the running one;
    // otherwise the join stands, but the screen is told false.
    const bool running = m_pScreen->getParent() && director->getRunningScene() == m_pScreen->getParent();
    // Hide the box first: the chat's own screen must not start under it.
    m_nZoneId = 0;
    GetDialogServices().HideWaitingBox();
    const bool opened = running && GetChatServices().OpenChatBySessionId(zoneId, true, m_nExtraPops);
    // Tested after the chat call, since Detach may have emptied m_ended in the meantime.
    if (m_ended)
        m_ended(opened);
    release();
}
