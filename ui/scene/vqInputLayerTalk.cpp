/*
 * Records a voice message while the talk button is held. A press schedules a short delayed start,
 * which asks for the microphone permission; the answer starts the recorder, and CheckLevel then
 * follows loudness and length from frame to frame. A release, or the time limit, schedules
 * FinishRecording, which saves the file and fires the voice event, while a release outside the
 * button cancels. Four flags carry the state between these delayed steps: m_bStartPending,
 * m_bTalkHeld, m_bRecording and m_bFinishScheduled. Each step checks them again, because the
 * finger may have left in the meantime.
 */
#include "ui/scene/vqInputLayer.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kTopAmplitude = 10000;
constexpr int kTopLevel = 5;
constexpr float kToastSeconds = 1.5f;
constexpr ccColor3B kCountdownColor{255, 0, 0};

// Level 0 has a picture of its own without a number; level 3 gives "luying03.png".
std::string IndicatorPicture(int level) {
    if (level <= 0)
        return "ui/controls/input/luying.png";
    char name[48];
    std::snprintf(name, sizeof name, "ui/controls/input/luying0%d.png", level);
    return name;
}

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(key, 2, kToastSeconds, ccWHITE, ccBLACK);
}

// cocos2d does not allow adding a node that already has a parent, and CheckLevel calls this
// repeatedly while the countdown shows.
void Attach(CCNode* node, CCNode* parent, int z) {
    if (node && !node->getParent())
        parent->addChild(node, z);
}

// The views outlive their removal because the layer holds a reference of its own.
void Detach(CCNode* node) {
    if (node && node->getParent())
        node->removeFromParent();
}

}  // namespace

int vqInputLayer::LevelOfAmplitude(int amplitude) {
    if (amplitude > kTopAmplitude)
        return kTopLevel;
    // The square root spreads out the quiet amplitudes: 400 gives 20 * 6 / 100 = 1, 2500 gives 3,
    // and 7056 is the first to reach 5. Negative input counts as 0.
    const int root = static_cast<int>(std::sqrt(static_cast<double>(std::max(0, amplitude))));
    return std::min(kTopLevel, root * 6 / 100);
}

void vqInputLayer::PlaceRecordingViews() {
    const float scale = GetScreenStateServices().GetDesignScales().y;
    CCDirector* director = CCDirector::sharedDirector();
    const CCPoint origin = director->getVisibleOrigin();
    const CCSize visible = director->getVisibleSize();
    m_pIndicator = CCSprite::create(IndicatorPicture(0).c_str());
    if (m_pIndicator) {
        // create returns an autoreleased node, and this one has no parent until recording starts,
        // so it must be retained here. The sprite is null when its picture fails to load, hence
        // the checks wherever it is used.
        m_pIndicator->retain();
        m_pIndicator->setScale(scale);
        m_pIndicator->setPosition(ccp(origin.x + visible.width / 2, origin.y + visible.height / 2));
    }
    m_pCountdown = CCLabelTTF::create("10", kControlFont, 240 * scale);
    m_pCountdown->retain();
    m_pCountdown->setColor(kCountdownColor);
    m_pCountdown->setOpacity(200);
    const CCSize size = getContentSize();
    m_pCountdown->setPosition(ccp(size.width / 2, size.height / 2 - 400 * scale));
}

void vqInputLayer::OnTalkTouch(CCNode*, int phase) {
    if (phase == kTouchNodeBegan)
        PressTalk();
    else if (phase == kTouchNodeTapped || phase == kTouchNodeReleased)
        ReleaseTalk(phase);
}

void vqInputLayer::PressTalk() {
    // m_bRecording stays true until FinishRecording runs, so a new press during the finishing
    // delay is ignored too.
    if (m_bRecording)
        return;
    m_bTalkHeld = true;
    m_bStartPending = true;
    GetPlatformInterface().StopMedia();
    scheduleOnce(schedule_selector(vqInputLayer::StartRecording), kStartDelaySeconds);
    m_pTalk->SetChecked(true);
    event.Fire(kEventTalkStarted, this, nullptr);
}

// The finger is still on the talk button: a release is reported a frame late, as a tap.
bool vqInputLayer::IsTalkHeld() const {
    return m_bTalkHeld && m_pTalk && m_pTalk->GetPressedNode() && !m_pTalk->IsTapPending();
}

void vqInputLayer::StartRecording(float) {
    if (!m_bStartPending)
        return;
    m_bStartPending = false;
    if (!IsTalkHeld())
        return;
    // The answer may come after the layer is gone, so the callback holds a weak pointer instead of
    // this. A refusal does nothing here.
    std::weak_ptr<vqInputLayer*> self = m_self;
    GetWebViewServices().RequestPermission("record_audio", [self](bool granted) {
        if (const std::shared_ptr<vqInputLayer*> layer = self.lock(); layer && granted)
            (*layer)->OnRecordPermission();
    });
}

void vqInputLayer::OnRecordPermission() {
    // A release, cancel or exit before the answer records nothing.
    if (!IsTalkHeld() || m_bRecording || !getParent())
        return;
    // When the recorder does not start, m_bRecording stays false and the later release takes the
    // branch for a talk without a recording.
    if (!GetPlatformInterface().StartVoiceRecord(1, 8000, 16, false, 0, nullptr, nullptr)) {
        ShowControlMessage("@error_voicerecord");
        return;
    }
    Attach(m_pIndicator, this, -1);
    m_bRecording = true;
    m_bFinishScheduled = false;
    m_lastLevelCheckMs = UiNowMs();
    m_nLevel = m_nPrevLevel = 0;
    m_fRecordSeconds = 0;
    // The sprite still carries the last picture of the previous recording, so it is set back to
    // match level 0.
    if (m_pIndicator)
        m_pIndicator->setTexture(CCTextureCache::sharedTextureCache()->addImage(IndicatorPicture(0).c_str()));
    schedule(schedule_selector(vqInputLayer::CheckLevel));
}

void vqInputLayer::ReleaseTalk(int phase) {
    m_bTalkHeld = false;
    if (!m_pTalk)
        return;
    if (!m_bRecording) {
        // The button stays checked after the delayed start has run, so a release while the
        // permission is awaited still reports the end of the talk. With neither flag set the end
        // has been reported and is not fired again.
        const bool talking = m_bStartPending || m_pTalk->checked;
        m_bStartPending = false;
        unschedule(schedule_selector(vqInputLayer::StartRecording));
        m_pTalk->SetChecked(false);
        if (talking)
            event.Fire(kEventTalkEnded, this, nullptr);
        return;
    }
    // The time limit may already have scheduled the finish while the finger was still down; the
    // real release then changes nothing.
    if (m_bFinishScheduled)
        return;
    const CCPoint local = m_pTalk->convertToNodeSpace(g_lastTouchLocation);
    const CCSize size = m_pTalk->getContentSize();
    // The last touch is compared in the button's own coordinates, and its border counts as inside.
    // The position matters only for kTouchNodeReleased; a tap goes on to be saved.
    const bool outside = local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height;
    if (phase == kTouchNodeReleased && outside) {
        m_bRecording = false;
        StopRecordingViews();
        GetPlatformInterface().CancelVoiceRecord();
        Toast("@error_voicecanceled");
    } else {
        ScheduleFinish();
    }
    m_pTalk->SetChecked(false);
    event.Fire(kEventTalkEnded, this, nullptr);
}

void vqInputLayer::ScheduleFinish() {
    m_bFinishScheduled = true;
    // The recorder runs on through this delay, and m_bRecording stays true so that FinishRecording
    // has something to stop.
    scheduleOnce(schedule_selector(vqInputLayer::FinishRecording), kFinishDelaySeconds);
}

void vqInputLayer::CheckLevel(float) {
    if (!m_bRecording)
        return;
    const int64_t now = UiNowMs();
    // The callback runs every frame, but the recorder is asked at most once in 50 ms, about every
    // third or fourth frame at 60 frames a second.
    if (now - m_lastLevelCheckMs < kLevelCheckMs)
        return;
    m_lastLevelCheckMs = now;
    float seconds = m_fRecordSeconds;
    // An amplitude still negative after the call means no loudness was given; the indicator then
    // keeps its picture while the length is still used.
    int amplitude = -1;
    if (!GetPlatformInterface().GetVoiceRecordLevel(&seconds, &amplitude))
        return;
    m_fRecordSeconds = seconds;
    if (amplitude >= 0) {
        const int level = LevelOfAmplitude(amplitude);
        if (level != m_nLevel && m_pIndicator) {
            m_nPrevLevel = m_nLevel;
            m_nLevel = level;
            m_pIndicator->setTexture(CCTextureCache::sharedTextureCache()->addImage(IndicatorPicture(level).c_str()));
        }
    }
    // At 49.9 seconds 11 are left and nothing shows; at 50.4 the countdown shows 10, at 59.9 it
    // shows 1, and at 60 the talk is ended.
    const int left = kMaxVoiceSeconds - static_cast<int>(seconds);
    if (left >= 1 && left <= kCountdownSeconds) {
        m_pCountdown->setString(std::to_string(left).c_str());
        Attach(m_pCountdown, this, 100);
    } else if (left <= 0) {
        // The tap phase makes the limit save the message wherever the finger is.
        ReleaseTalk(kTouchNodeTapped);
    }
}

void vqInputLayer::FinishRecording(float) {
    m_bFinishScheduled = false;
    if (!m_bRecording)
        return;
    m_bRecording = false;
    StopRecordingViews();
    CPlatformInterface& platform = GetPlatformInterface();
    // The length is read once more, before the recorder stops, to include the finishing delay. If
    // that fails, the last value from CheckLevel stands.
    float seconds = m_fRecordSeconds;
    int amplitude = 0;
    if (platform.GetVoiceRecordLevel(&seconds, &amplitude))
        m_fRecordSeconds = seconds;
    std::string path;
    if (!platform.StopVoiceRecord(&path) || path.empty()) {
        ShowControlMessage("@error_voicerecordsave");
        return;
    }
    // The check comes after the stop, so a recording that is too short has also closed the
    // recorder.
    if (m_fRecordSeconds < kMinVoiceSeconds) {
        Toast("@error_voicetooshort");
        return;
    }
    std::string copy;
    int size = 0;
    if (!GetAppFolderServices().DupFileToDownloadDir(path, &copy, &size, "imfile", false)) {
        ShowControlMessage("@error_voicerecordsave");
        return;
    }
    ClosePanels();
    vqJson record;
    // The record names the copy in the download folder, not the recorder's own file, and gives the
    // length in milliseconds: 2.5 seconds become 2500.
    record.setString("Type", "voice");
    record.setStdString("Name", copy);
    record.setInt("Duration", static_cast<int>(m_fRecordSeconds * 1000));
    record.setInt64("TimeSend", vq_now());
    FireRecord(kEventVoice, &record);
}

void vqInputLayer::StopRecordingViews() {
    unschedule(schedule_selector(vqInputLayer::CheckLevel));
    Detach(m_pIndicator);
    Detach(m_pCountdown);
}

// Every way out of the bar closes the microphone; what was recorded is dropped.
void vqInputLayer::DiscardRecording() {
    // Clearing this flag also makes a permission answer that is still on its way start nothing.
    m_bTalkHeld = false;
    m_bStartPending = false;
    m_bFinishScheduled = false;
    unschedule(schedule_selector(vqInputLayer::StartRecording));
    unschedule(schedule_selector(vqInputLayer::FinishRecording));
    if (!m_bRecording)
        return;
    m_bRecording = false;
    StopRecordingViews();
    GetPlatformInterface().CancelVoiceRecord();
}
