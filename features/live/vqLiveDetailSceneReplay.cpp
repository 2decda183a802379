// The detail screen's recording: the player block in place of the cover, the start at the stored replay
// position, the watch record of the seconds played, the directory's replays and the host's "set start".

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDetailScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveVisitFlags.h"
#include "features/live/vqLiveWidgets.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Log kind handed to QueueUploadLog with each watch record.
constexpr int kWatchKind = 2;
// Added to the height of the 16:9 picture when openPlayer plans the size of the player.
constexpr float kBarHeight = 110;
constexpr const char* kNetworkSchemes[] = {"http://", "https://", "rtmp://", "rtmps://", "rtsp://"};

// Only text is lowered before comparing, so prefix has to be given in lower case. A text shorter
// than the prefix does not match.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

void OkBox(const char* key) {
    GetDialogServices().ShowMessageBox(key, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

bool vqLiveDetailScene::IsReplayAddress(const std::string& url) {
    for (const char* scheme : kNetworkSchemes)
        if (StartsWithNoCase(url, scheme) && url.size() > std::char_traits<char>::length(scheme))
            return true;
    return false;
}

// An empty result means there is nothing to play here. A series gives none because its recordings
// belong to the sub-lessons, which onDirectoryItem opens.
std::string vqLiveDetailScene::getPlayableRecording() const {
    const vqLiveItemInfo& r = *m_pItem;
    if (!r.isReview || r.liveType == vqLiveItemInfo::kSeries || r.liveState != 3)
        return "";
    // A review price of exactly 0 means free. A negative price is not 0, so such a course still
    // needs a purchase or a supervising visit.
    const bool mayWatch = r.liveType == vqLiveItemInfo::kMeeting || r.isBuy || r.isBuyReview ||
                          r.reviewPrice == 0 || vqLiveVisitFlags::IsSupervising();
    return mayWatch ? r.reviewUrl : "";
}

// Plays the address in the existing player, or builds the player block first. False means that
// nothing was opened; onDirectoryItem rebuilds the tab only after a successful first opening.
bool vqLiveDetailScene::openPlayer(const std::string& url, const std::string& title) {
    // The server's address is played only as a network stream: a local path or another scheme never opens.
    if (!IsReplayAddress(url)) {
        GetDialogServices().ShowMsgBox("@video_open_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return false;
    }
    if (auto* label = FindChildAs<CLCText>(m_pTitleBlock, "Label_title"); label && !title.empty())
        label->SetText(title.c_str());
    // A player that is already on screen keeps its block and size and only gets the new address,
    // with the played seconds counted from zero.
    if (m_pPlayer) {
        m_fPlayed = 0;
        return m_pPlayer->OpenVideo(url.c_str(), true, false, 30, 400);
    }
    // The template is cloned rather than used itself, so that a block can be built again after
    // removePlayer has thrown one away.
    CLCBase* block = CLCBase::Clone(m_pVideoBlock);
    CLCBase* area = block ? block->FindByName("Panel_video_di") : nullptr;
    if (!area)
        return false;
    const float width = area->getContentSize().width;
    // A width of 640 gives 640 * 9 / 16 + 110 = 470.
    m_fPlannedVideoHeight = width * 9 / 16 + kBarHeight;
    CLCVideo* video = MakeLiveRecordingPlayer(url, width, m_fPlannedVideoHeight, this,
                                              event_selector(vqLiveDetailScene::onVideoEvent));
    if (!video)
        return false;
    // The position has to be read from the placeholder panel before it is removed; the player then
    // takes its place in the block.
    video->setPosition(area->getPosition());
    area->removeFromParent();
    if (CLCBase* cover = block->FindByName("video"))
        cover->removeFromParent();
    block->SetSize(CCSize(block->getContentSize().width, m_fPlannedVideoHeight));
    block->addChild(video);
    // The scene keeps its own reference to both objects, and removePlayer gives both back.
    block->retain();
    video->retain();
    // The members are set before OpenVideo runs, because removePlayer works on them when the
    // opening fails.
    m_pPlayerBlock = block;
    m_pPlayer = video;
    m_fPlayed = 0;
    if (!video->OpenVideo(url.c_str(), true, false, 30, 400)) {
        removePlayer();
        GetDialogServices().ShowMsgBox("@video_open_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return false;
    }
    // The header rows are given up only once the replay has opened. After a failure they are still
    // held and can be shown again.
    for (CCNode* row : m_headerRows)
        row->release();
    m_headerRows.clear();
    return true;
}

// Takes down the player and its timers. It may be called without a player, and it leaves the
// members ready for openPlayer to build a new block.
void vqLiveDetailScene::removePlayer() {
    unschedule(schedule_selector(vqLiveDetailScene::countPlayed));
    unschedule(schedule_selector(vqLiveDetailScene::reportWatchTime));
    if (!m_pPlayer)
        return;
    // What was played up to now is still reported once.
    reportWatchTime(0);
    m_pPlayer->Stop();
    m_pPlayer->removeFromParent();
    m_pPlayer->release();
    m_pPlayer = nullptr;
    m_pPlayerBlock->removeFromParent();
    m_pPlayerBlock->release();
    m_pPlayerBlock = nullptr;
    // Zero makes the first frame of the next player lay out the list and start the timers again.
    m_fPictureHeight = 0;
}

// Acts on the first frame only. It returns false on each path.
bool vqLiveDetailScene::onVideoEvent(int id, void*, void*, void*) {
    if (id != CLCVideo::kEventFirstFrame || !m_pPlayer)
        return false;
    // A stored position of 0 leaves the player's startPos as it is.
    if (m_pItem->replayPos > 0)
        m_pPlayer->startPos = static_cast<float>(m_pItem->replayPos);
    CCLog("%s:progress:%f", "vqLiveVideoV2::vqLiveDetailScene::onVideoEvent",
          m_pPlayer->getContentSize().height);
    // Runs once per player: a second first frame, as after switching to another sub-lesson, finds
    // the height set and does not schedule again. The minimum of 1 keeps this check working even
    // when the player reports a height of 0.
    if (m_fPictureHeight <= 0) {
        m_fPictureHeight = std::max(1.0f, m_pPlayer->getContentSize().height);
        if (CLCListView* list = m_pSideList ? m_pSideList : m_pMainList)
            list->Relayout(0);
        // Scheduled without an interval, so countPlayed runs each frame and adds that frame's
        // time.
        schedule(schedule_selector(vqLiveDetailScene::countPlayed));
        schedule(schedule_selector(vqLiveDetailScene::reportWatchTime), kWatchReportSeconds);
    }
    return false;
}

void vqLiveDetailScene::countPlayed(float dt) {
    // Only time the player spends playing counts as watched: paused, ended or failed replays add nothing.
    if (m_pPlayer && m_pPlayer->playState == CLCVideo::kPlaying)
        m_fPlayed += dt;
}

// Called by the timer and once more by removePlayer. With less than one whole second played it
// sends nothing.
void vqLiveDetailScene::reportWatchTime(float) {
    const int seconds = static_cast<int>(m_fPlayed);
    if (seconds <= 0)
        return;
    // Only the whole seconds are taken off and the fraction waits for the next report: 30.6 played
    // sends 30 and keeps 0.6.
    m_fPlayed -= static_cast<float>(seconds);
    vqJson fields;
    fields.setInt("UserID", LiveLoginUserId());
    fields.setStdString("VideoID", m_pItem->id);
    fields.setInt("ViewIncrement", seconds);
    fields.setInt("ViewType", 2);
    GetSessionDataServices().QueueUploadLog(kWatchKind, &fields, false);
}

// The user data is the row's index stored in the pointer value by MakeSubRow, not an address to
// follow.
bool vqLiveDetailScene::onPlayClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        onDirectoryItem(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqLiveDetailScene::onDirectoryItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_pItem->subLive.size()))
        return;
    const SubLiveInfo& sub = m_pItem->subLive[static_cast<size_t>(index)];
    const bool seriesBought = m_pItem->isBuy || m_pItem->isBuyReview;
    // Refused only if every way in is closed. With a series price of 5000 and a lesson price of
    // 300, a visitor who bought neither gets the message; if either price is 0, the replay plays.
    if (!seriesBought && m_pItem->reviewPrice != 0 && !sub.isBuy && !sub.isBuyReview &&
        sub.reviewPrice != 0 && !vqLiveVisitFlags::IsSupervising()) {
        OkBox("@msg_livevideo_not_review");
        return;
    }
    // With a player present just the address changes, so the tab content can stay. The first
    // opening brings in a new block, and the content has to be built again around it.
    if (m_pPlayer) {
        openPlayer(sub.reviewUrl, sub.name);
    } else if (openPlayer(sub.reviewUrl, sub.name)) {
        showTabContent();
    }
    m_pMainList->listView->ScrollToBeginning(true);
}

// A position can be stored only while the replay plays or is paused; in other states the host is
// told so and no request is sent.
void vqLiveDetailScene::onSetReplayPosClicked() {
    if (!m_pPlayer)
        return;
    if (m_pPlayer->playState != CLCVideo::kPlaying && m_pPlayer->playState != CLCVideo::kPaused) {
        OkBox("@msg_livevideo_settimr_failed_noplay");
        return;
    }
    const int seconds = std::max(0, static_cast<int>(m_pPlayer->GetPlayPosition()));
    vqJson params;
    params.setStdString("v1", m_pItem->id);
    params.setInt("v2", seconds);
    // The seconds travel with the request as a pointer value, so the reply handler uses the
    // position that was asked for, even if the replay has moved on since. Nothing is allocated
    // that would need freeing.
    m_pHub->postRequest("set_replay_pos", &params, this,
                        httpresponse_selector(vqLiveDetailScene::onReplayPosReply),
                        reinterpret_cast<void*>(static_cast<intptr_t>(seconds)));
}

void vqLiveDetailScene::onReplayPosReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* payload = m_pHub->checkedPayload(status, response);
    if (!payload)
        return;
    if (!payload->getBool("v1", false)) {
        OkBox("@msg_livevideo_settimr_failed");
        return;
    }
    const int seconds = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The record changes only after the server has agreed; onVideoEvent reads it at the next first
    // frame.
    m_pItem->replayPos = seconds;
    std::string text;
    // 45 is shown as seconds alone, 125 as 2 minutes and 5 seconds, and 60 as 1 minute and 0
    // seconds.
    if (seconds < 60)
        FormatRscString(&text, "@livevideo_set_starttime_ok_sec", seconds);
    else
        FormatRscString(&text, "@livevideo_set_starttime_ok_min", seconds / 60, seconds % 60);
    GetDialogServices().ShowAutoClearToast(text.c_str(), 0, 2.0f, {255, 255, 255}, {0, 0, 0});
}

}  // namespace vqLiveVideoV2
