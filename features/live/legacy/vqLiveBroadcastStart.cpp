/*
 * Hands a lesson over to the outside broadcaster in asynchronous steps: platform check, program
 * check, lesson state, a fresh read of the lesson, then the launch. Each step starts the next from
 * its callback, and a failed one ends the attempt. The home owns the attempt and can vanish
 * between steps, so the callbacks test the home pointer before using it.
 */
#include "features/live/legacy/vqLiveBroadcastStart.h"

#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"

namespace {

void Exclaim(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

// Lesson values come from the record and the user's values from `who`. The times are written as
// 64-bit numbers, the ports and ids as plain ints.
std::string BuildLegacyBroadcastParams(const vqLiveItemInfo& r, const vqLiveVideoV2::vqLiveBroadcaster& who) {
    vqJson json;
    json.setStdString("server", r.streamAdd);
    json.setStdString("key", r.streamKey);
    json.setStdString("course", r.name);
    json.setInt("userid", who.userId);
    json.setStdString("nickname", who.nickname);
    json.setInt("type", who.userType);
    json.setStdString("liveid", r.id);
    json.setInt("chatroomid", r.cid);
    json.setStdString("chatip", r.chatIp);
    json.setInt("chatport", r.chatPort);
    json.setInt64("starttime", r.beginT);
    json.setInt64("endtime", r.endT);
    json.setInt64("viewentertime", r.tmViewenter);
    json.setInt64("liveentertime", r.tmLiverenter);
    json.setInt64("roomclose", r.tmRoomclose);
    json.setInt("max_connections", r.limitNum);
    json.setInt("privilege", r.privilege);
    json.setStdString("addr", who.addr);
    json.setStdString("cookie", who.cookie);
    std::string text;
    json.toString(&text);
    return text;
}

vqLiveBroadcastStart::vqLiveBroadcastStart(vqLiveHomeScene* home, vqLiveItemInfo* record)
    : m_pHome(home), m_pRecord(record) {
    // The record is retained because replies arrive later, when the list may have dropped it. The
    // home is held without a reference; homeGone clears that pointer.
    m_pRecord->retain();
}

vqLiveBroadcastStart::~vqLiveBroadcastStart() {
    m_pRecord->release();
}

void vqLiveBroadcastStart::Start(vqLiveHomeScene* home, vqLiveItemInfo* record) {
    if (!home || !record)
        return;
    auto* start = new vqLiveBroadcastStart(home, record);
    // The home must take its reference before the creation reference is released, or the object
    // would be gone before check runs.
    home->keepBroadcastStart(start);
    start->release();
    start->check();
}

void vqLiveBroadcastStart::check() {
    if (!GetPlatformInterface().CanLiveStream()) {
        Exclaim("@msg_livevideo_notsupport");
        return;
    }
    GetShellServices().CheckLiveStreamer(this, (SEL_vqCallBack)&vqLiveBroadcastStart::onChecked);
}

// A result other than 0 ends the attempt without a message from here.
void vqLiveBroadcastStart::onChecked(int result, int) {
    if (result != 0 || !m_pHome)
        return;
    // State 3 is refused as over, even if the room could still be entered. State 2 goes on at
    // once; another state goes on only when canEnterRoom agrees, otherwise the user is told it is
    // too early.
    if (m_pRecord->liveState == 3)
        Exclaim("@msg_livevideo_timeend");
    else if (m_pRecord->liveState == 2 || m_pRecord->canEnterRoom())
        refresh();
    else
        Exclaim("@msg_livevideo_timenotstart");
}

void vqLiveBroadcastStart::refresh() {
    m_pHome->hub()->requestLiveInfo(m_pRecord, this, httpresponse_selector(vqLiveBroadcastStart::onRefreshed),
                                    nullptr);
}

void vqLiveBroadcastStart::onRefreshed(int status, vqHttpResponse* response, void*) {
    // The home is tested first since the reply can outlive it. parseLiveInfo writes the fresh
    // values into the record, and the parameters below are built from those rather than from the
    // list's older ones.
    if (!m_pHome || !m_pHome->hub()->parseLiveInfo(m_pRecord, status, response))
        return;
    // The watch begins only if the broadcaster was really started.
    if (GetPlatformInterface().StartLiveStreamer(
            BuildLegacyBroadcastParams(*m_pRecord, vqLiveVideoV2::CurrentBroadcaster(vqLiveData::kPath))))
        m_pHome->startBroadcastWatch(m_pRecord->id);
}
