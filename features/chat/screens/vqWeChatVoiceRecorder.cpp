/*
 * Turns touches on a talk button into a voice file that is handed to a sender. A press leads
 * through a short delay and a permission request to the platform's recorder; a frame timer then
 * drives the level picture and the countdown until a release or the time limit ends it. m_bAsking
 * covers the time before the recorder runs, m_bRecording the recording itself, and
 * m_bSendScheduled the delay before the send. The delayed steps test these flags again when they
 * run, because a release or leaving the screen may have ended the press meanwhile.
 */
#include "features/chat/screens/vqWeChatVoiceRecorder.h"

#include "app/public/vqDownloadDirCopies.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqTouchState.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdio>
#include <utility>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCountdownColour{255, 0, 0};
constexpr ccColor3B kNoticeText{255, 255, 255};
constexpr ccColor3B kNoticeBack{3, 157, 149};
constexpr float kToastSeconds = 1.5f;
constexpr int kViewsZ = 100;

// For what failed: the start, the save or the send. A cancelled or too short recording goes
// through toast().
void notice(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key, ""), 0, kToastSeconds, kNoticeText, kNoticeBack);
}

void toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key, ""), 2, kToastSeconds, ccBLACK, ccWHITE);
}

// Can be called again on a node already shown, as Poll does with the countdown. A null node, such
// as an indicator whose picture did not load, is skipped.
void attach(CCNode* node, CCNode* parent) {
    if (node && parent && !node->getParent())
        parent->addChild(node, kViewsZ);
}

// The removed views stay alive through the recorder's own retain, ready for the next recording.
void detach(CCNode* node) {
    if (node && node->getParent())
        node->removeFromParent();
}

}  // namespace

// Levels above 6 share one picture: 4 gives luying04.png, 9 gives luying06.png.
std::string vqWeChatVoiceRecorder::LevelPicture(int level) {
    if (level <= 0)
        return "ui/WeChat/luying.png";
    char name[40];
    std::snprintf(name, sizeof name, "ui/WeChat/luying0%d.png", level > 6 ? 6 : level);
    return name;
}

vqWeChatVoiceRecorder* vqWeChatVoiceRecorder::create(CLCBase* talkButton, Sender sender) {
    auto* recorder = new vqWeChatVoiceRecorder();
    if (!recorder->initWith(talkButton, std::move(sender))) {
        delete recorder;
        return nullptr;
    }
    recorder->autorelease();
    return recorder;
}

// Also runs after a failed initWith, when both views are still null. discard() comes first, as it
// takes the views off their parent while they are still held.
vqWeChatVoiceRecorder::~vqWeChatVoiceRecorder() {
    discard();
    CC_SAFE_RELEASE(m_pIndicator);
    CC_SAFE_RELEASE(m_pCountdown);
}

bool vqWeChatVoiceRecorder::initWith(CLCBase* talkButton, Sender sender) {
    if (talkButton == nullptr || !CCNode::init())
        return false;
    m_pTalk = talkButton;
    m_sender = std::move(sender);
    const float scale = GetScreenStateServices().GetDesignScales().y;
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    m_pIndicator = CCSprite::create(LevelPicture(0).c_str());
    if (m_pIndicator) {
        // The view has a parent only during a recording; without this retain it would be freed in
        // between.
        m_pIndicator->retain();
        m_pIndicator->setScale(scale);
        m_pIndicator->setPosition(ccp(visible.width / 2, visible.height / 2));
    }
    m_pCountdown = CCLabelTTF::create("10", CLCBase::kControlFont, 240 * scale);
    m_pCountdown->retain();
    m_pCountdown->setColor(kCountdownColour);
    m_pCountdown->setOpacity(200);
    // Both views are added to the recorder's parent, so these positions are in the parent's space.
    m_pCountdown->setPosition(ccp(visible.width / 2, visible.height / 2 - 400 * scale));
    return true;
}

// The button's own press record comes with its build: ours goes after it, so it is tried first.
void vqWeChatVoiceRecorder::takeTouches() {
    m_pTalk->AddTouchNode(m_pTalk, this, touchnode_selector(vqWeChatVoiceRecorder::OnTalkTouch), false);
}

void vqWeChatVoiceRecorder::onExit() {
    discard();
    CCNode::onExit();
}

void vqWeChatVoiceRecorder::OnTalkTouch(CCNode*, int phase) {
    switch (phase) {
        case kTouchNodeBegan:
            press();
            break;
        case kTouchNodeMovedInside:
        case kTouchNodeMovedOutside:
        case kTouchNodeLongPress:
            break;
        case kTouchNodeReleased: {
            // The touch is brought into the button's own space, where the edges count as inside:
            // on a button 200 wide, x = 200 still sends and x = 201 cancels.
            const CCPoint local = m_pTalk->convertToNodeSpace(g_lastTouchLocation);
            const CCSize size = m_pTalk->getContentSize();
            release(local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height);
            break;
        }
        default:
            // A phase not named above ends the press like a release inside, so a running recording
            // is sent.
            release(true);
            break;
    }
}

void vqWeChatVoiceRecorder::press() {
    // m_bRecording stays set through the send delay, so a new press cannot cut into a recording
    // that is about to go out.
    if (m_bRecording || m_bAsking)
        return;
    m_bAsking = true;
    GetPlatformInterface().StopMedia();
    scheduleOnce(schedule_selector(vqWeChatVoiceRecorder::Ask), kAskDelaySeconds);
}

// The finger is still on the button: a release is reported a frame late, as a tap.
bool vqWeChatVoiceRecorder::isHeld() const {
    return m_pTalk->GetPressedNode() && !m_pTalk->IsTapPending();
}

void vqWeChatVoiceRecorder::Ask(float) {
    if (!m_bAsking)
        return;
    // Released before the question: nothing is recorded.
    if (!isHeld()) {
        m_bAsking = false;
        return;
    }
    // The answer may come after the recorder is gone. m_self dies with it, so the lock then fails
    // and the answer is ignored. After a refusal m_bAsking stays set until the release clears it.
    std::weak_ptr<vqWeChatVoiceRecorder*> self = m_self;
    GetWebViewServices().RequestPermission("record_audio", [self](bool granted) {
        if (const std::shared_ptr<vqWeChatVoiceRecorder*> recorder = self.lock(); recorder && granted)
            (*recorder)->OnPermission();
    });
}

void vqWeChatVoiceRecorder::OnPermission() {
    // A release before the answer records nothing.
    if (!m_bAsking || m_bRecording || !isHeld()) {
        m_bAsking = false;
        return;
    }
    // Cleared before the start, so a recorder that does not start leaves the flags ready for the
    // next press.
    m_bAsking = false;
    if (!GetPlatformInterface().StartVoiceRecord(1, 8000, 16, true, 0, nullptr, nullptr)) {
        notice("@error_voicerecord");
        return;
    }
    m_bRecording = true;
    m_bSendScheduled = false;
    m_fSeconds = 0;
    m_nLevel = 0;
    m_lastPollMs = UiNowMs();
    // The sprite may still show the last level of the previous recording.
    if (m_pIndicator)
        m_pIndicator->setTexture(CCTextureCache::sharedTextureCache()->addImage(LevelPicture(0).c_str()));
    attach(m_pIndicator, getParent());
    schedule(schedule_selector(vqWeChatVoiceRecorder::Poll));
}

void vqWeChatVoiceRecorder::Poll(float) {
    if (!m_bRecording)
        return;
    const int64_t now = UiNowMs();
    // The timer fires each frame, but the platform is asked only when more than kPollMs have
    // passed.
    if (now - m_lastPollMs <= kPollMs)
        return;
    m_lastPollMs = now;
    float seconds = m_fSeconds;
    int amplitude = -1;
    if (GetPlatformInterface().GetVoiceRecordLevel(&seconds, &amplitude)) {
        m_fSeconds = seconds;
        // A negative amplitude brings no new level, so the picture stays as it is.
        const int level = amplitude >= 0 ? CEasyScene::MapRecordLevel(amplitude) : m_nLevel;
        if (level != m_nLevel && m_pIndicator)
            m_pIndicator->setTexture(
                CCTextureCache::sharedTextureCache()->addImage(LevelPicture(level).c_str()));
        m_nLevel = level;
    }
    // Whole seconds are counted: 49.9 s leaves 11 and shows nothing, 50.0 s leaves 10 and starts
    // the countdown, 60.0 s leaves 0 and sends. Later polls may call ScheduleSend again; its flag
    // makes that harmless.
    const int left = kMaxSeconds - static_cast<int>(m_fSeconds);
    if (left >= 1 && left <= kCountdownSeconds) {
        m_pCountdown->setString(std::to_string(left).c_str());
        attach(m_pCountdown, getParent());
    } else if (left <= 0) {
        ScheduleSend();
    }
}

void vqWeChatVoiceRecorder::release(bool inside) {
    // Nothing has been recorded yet, so the press ends without a message.
    if (m_bAsking) {
        m_bAsking = false;
        unschedule(schedule_selector(vqWeChatVoiceRecorder::Ask));
        return;
    }
    if (!m_bRecording || m_bSendScheduled)
        return;
    if (!inside) {
        m_bRecording = false;
        stopViews();
        GetPlatformInterface().CancelVoiceRecord();
        toast("@error_voicecanceled");
        return;
    }
    ScheduleSend();
}

// Has no effect once the send is scheduled, since release() returns early then.
void vqWeChatVoiceRecorder::cancelPress() {
    release(false);
}

void vqWeChatVoiceRecorder::ScheduleSend() {
    if (m_bSendScheduled)
        return;
    m_bSendScheduled = true;
    // The platform goes on recording during this delay, so the end of the last word is still taken
    // in.
    scheduleOnce(schedule_selector(vqWeChatVoiceRecorder::Send), kSendDelaySeconds);
}

void vqWeChatVoiceRecorder::Send(float) {
    m_bSendScheduled = false;
    if (!m_bRecording)
        return;
    m_bRecording = false;
    stopViews();
    CPlatformInterface& platform = GetPlatformInterface();
    // The length is read again because the last poll is already some time old; if the query fails,
    // the polled value stands.
    float seconds = m_fSeconds;
    int amplitude = 0;
    if (platform.GetVoiceRecordLevel(&seconds, &amplitude))
        m_fSeconds = seconds;
    std::string path;
    // The recorder is stopped before the length is tested, so a too short recording closes it as
    // well.
    if (!platform.StopVoiceRecord(&path) || path.empty()) {
        notice("@error_voicerecordsave");
        return;
    }
    if (m_fSeconds < kMinSeconds) {
        toast("@error_voicetooshort");
        return;
    }
    std::string name;
    int64_t size = 0;
    if (!DupFileToDownloadDir(path, &name, &size, "imfile", false))
        return;
    if (m_sender && !m_sender(name, static_cast<int>(m_fSeconds * 1000)))
        notice("@msg_failtosendchat");
}

void vqWeChatVoiceRecorder::stopViews() {
    unschedule(schedule_selector(vqWeChatVoiceRecorder::Poll));
    detach(m_pIndicator);
    detach(m_pCountdown);
}

// Leaving the screen never leaves the microphone open: what was recorded is dropped.
void vqWeChatVoiceRecorder::discard() {
    // With the flag down, a permission answer that is still to come starts nothing; the
    // unscheduling below drops a waiting Ask, Poll or Send.
    m_bAsking = false;
    m_bSendScheduled = false;
    unscheduleAllSelectors();
    if (!m_bRecording)
        return;
    m_bRecording = false;
    stopViews();
    GetPlatformInterface().CancelVoiceRecord();
}
