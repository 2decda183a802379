/*
 * Takes one press of a start button through a chain of steps that ends with a JSON text handed to
 * the platform's live streamer. The chain is `Start`, `askRole`, `check`, `onChecked`,
 * `onRefreshed`; the role menu, the streamer check and the lesson request lie between them and
 * come back through callbacks, and a step that fails simply ends the chain. The object therefore
 * holds the record for its whole life, while the list may vanish on the way and is tested again in
 * the later callbacks. The time of the last attempt is shared by all instances.
 */
#include "features/live/vqLiveBroadcastStart.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveItemListView.h"
#include "features/live/vqLivePopMenuScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

#include <chrono>
#include <optional>

namespace vqLiveVideoV2 {
namespace {

// Empty unless SetClock() gave one. Now() then uses the steady clock, which does not jump when the
// system time is changed, so the guard cannot be stretched or cut short by that.
std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}

double Now() {
    if (Clock())
        return Clock()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The last attempt in the whole program.
std::optional<double>& LastAttempt() {
    static std::optional<double> last;
    return last;
}

void Exclaim(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

// Parts that cannot be found keep their defaults: user 0 with no name when nobody is signed in, an
// empty address when the path does not resolve.
vqLiveBroadcaster CurrentBroadcaster(const char* lessonPath) {
    vqLiveBroadcaster who;
    if (CUserLoginInfo* user = vqApp::GetLoginUserInfo()) {
        who.userId = user->m_nUserID;
        who.nickname = user->m_strUserName;
        who.userType = user->m_nUserType;
    }
    if (vqApiSvr* servers = vqApp::GetApiSvr()) {
        const char* host = nullptr;
        int port = 0;
        if (const char* base = servers->ResolvePath(lessonPath, &host, &port)) {
            who.addr = base;
            if (port > 0)
                who.addr += ":" + std::to_string(port);
            who.addr += lessonPath;
        }
    }
    const std::string token = vqApp::GetSessionValue();
    // Without a session the cookie stays empty instead of holding a bare "sc1=".
    if (!token.empty())
        who.cookie = "sc1=" + token;
    return who;
}

std::string BuildBroadcastParams(const vqLiveItemInfo& r, bool asAide, const vqLiveBroadcaster& who) {
    vqJson json;
    json.setInt("userid", who.userId);
    json.setStdString("nickname", who.nickname);
    json.setInt("type", who.userType);
    const SubLiveInfo* sub = r.liveType == vqLiveItemInfo::kSeries ? r.findCurrentSub() : nullptr;
    if (r.liveType != vqLiveItemInfo::kSeries || sub) {
        // Stream and room values come from the MediaInfo part that a lesson and a series part have
        // in common. The id and the times lie outside it, so they are picked one by one; the
        // course name stays that of the whole series.
        const MediaInfo& media = sub ? static_cast<const MediaInfo&>(*sub) : static_cast<const MediaInfo&>(r);
        json.setStdString("server", media.streamAdd);
        json.setStdString("key", media.streamKey);
        json.setStdString("course", r.name);
        json.setStdString("liveid", sub ? sub->liveId : r.id);
        json.setInt("chatroomid", media.cid);
        json.setStdString("chatip", media.chatIp);
        json.setInt("chatport", media.chatPort);
        json.setInt64("starttime", sub ? sub->beginT : r.beginT);
        json.setInt64("endtime", sub ? sub->endT : r.endT);
        json.setInt64("viewentertime", sub ? sub->tmViewenter : r.tmViewenter);
        json.setInt64("liveentertime", sub ? sub->tmLiverenter : r.tmLiverenter);
        json.setInt64("roomclose", sub ? sub->tmRoomclose : r.tmRoomclose);
        json.setInt("max_connections", media.limitedNum);
    } else {
        json.setStdString("course", r.name);
    }
    json.setInt("privilege", asAide ? 1 : 0);
    json.setStdString("addr", who.addr);
    json.setStdString("cookie", who.cookie);
    std::string text;
    json.toString(&text);
    return text;
}

vqLiveBroadcastStart::vqLiveBroadcastStart(vqLiveItemListView* list, vqLiveItemInfo* record)
    : m_pList(list), m_pRecord(record) {
    m_pRecord->retain();
}

vqLiveBroadcastStart::~vqLiveBroadcastStart() {
    m_pRecord->release();
}

void vqLiveBroadcastStart::SetClock(std::function<double()> clock) {
    Clock() = std::move(clock);
}

void vqLiveBroadcastStart::ResetGuard() {
    LastAttempt().reset();
}

void vqLiveBroadcastStart::Start(vqLiveItemListView* list, vqLiveItemInfo* record) {
    if (!list || !record)
        return;
    auto* start = new vqLiveBroadcastStart(list, record);
    list->keepBroadcastStart(start);
    // Gives up the reference from `new`. The next line still uses the object, so it relies on the
    // list holding it from keepBroadcastStart() on.
    start->release();
    start->askRole();
}

void vqLiveBroadcastStart::listGone() {
    m_pList = nullptr;
}

// A user who holds the host's privilege may also broadcast as an aide: asked, except for a meeting.
void vqLiveBroadcastStart::askRole() {
    const vqLiveItemInfo& r = *m_pRecord;
    m_bAsAide = false;
    if ((r.privilege & 1) != 0) {
        // Privilege 1 without being the host goes on as an aide unasked; privilege 3, or 1 as the
        // host, brings up the menu. Without bit 1 the start goes on as host.
        if ((r.privilege & 2) == 0 && !r.isHost()) {
            m_bAsAide = true;
        } else if (r.liveType != vqLiveItemInfo::kMeeting) {
            vqLivePopMenuScene::show(
                this, livemenu_selector(vqLiveBroadcastStart::onRoleChosen),
                {GetRscString("@livevideo_start_aide"), GetRscString("@livevideo_start_anchor")},
                GetRscString("@livevideo_start_title"));
            return;
        }
    }
    check();
}

void vqLiveBroadcastStart::onRoleChosen(vqLivePopMenuScene*, int index) {
    // Matches the order of the menu entries above, where the aide comes first.
    m_bAsAide = index == 0;
    check();
}

void vqLiveBroadcastStart::check() {
    CPlatformInterface& platform = GetPlatformInterface();
    if (!platform.CanLiveStream()) {
        Exclaim("@msg_livevideo_notsupport");
        return;
    }
    if (platform.IsLiveStreamerRunning(0)) {
        Exclaim("@msg_livevideo_keeysingle");
        return;
    }
    const double now = Now();
    // An attempt at 10.0 blocks presses up to and including 12.0. A blocked press is dropped
    // silently and does not extend the wait, and presses refused by the two platform checks above
    // do not start one.
    if (LastAttempt() && now <= *LastAttempt() + kGuardSeconds)
        return;
    LastAttempt() = now;
    GetShellServices().CheckLiveStreamer(this, (SEL_vqCallBack)&vqLiveBroadcastStart::onChecked);
}

void vqLiveBroadcastStart::onChecked(int result, int) {
    if (result != 0 || !m_pList || !m_pList->hub())
        return;
    const vqLiveItemInfo& r = *m_pRecord;
    // The state kept in the record is enough to refuse early, before the server is asked. States
    // below 3 are reported as not started yet, the others as over.
    const bool onAir = r.liveState == 2 || r.liveState == 4 || (r.canEnterRoom() && !r.isEnded());
    if (!onAir) {
        Exclaim(r.liveState < 3 ? "@msg_livevideo_timenotstart" : "@msg_livevideo_timeend");
        return;
    }
    // The lesson is read again so that the streamer gets current stream and room values instead of
    // those the card was built from.
    if (GetPlatformInterface().CanLiveStream())
        m_pList->hub()->requestLiveInfo(m_pRecord, this,
                                        httpresponse_selector(vqLiveBroadcastStart::onRefreshed), nullptr);
}

void vqLiveBroadcastStart::onRefreshed(int status, vqHttpResponse* response, void*) {
    if (!m_pList || !m_pList->hub() || !m_pList->hub()->parseLiveInfo(m_pRecord, status, response))
        return;
    // The id is remembered only when the streamer really started.
    if (GetPlatformInterface().StartLiveStreamer(
            BuildBroadcastParams(*m_pRecord, m_bAsAide, CurrentBroadcaster(vqLiveData::kPath))))
        m_pList->broadcastId = m_pRecord->id;
}

}  // namespace vqLiveVideoV2
