/*
 * Lays out a voice clip as a bubble with its duration, a sound icon and a dot for an unplayed
 * clip, and transfers and plays that clip. An InitFor method sets the transfer direction and
 * readiness, then InitVoice builds the child nodes; OnTaskDone makes a downloaded clip playable. A
 * tap goes through OnClicked to Play or StopPlayback, and update watches for the end. The nodes
 * share g_playingNode, which names the last clip started and decides who may stop the platform's
 * player.
 */
#include "ui/widgets/nodes/CUpDownVoiceNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqCurrentMedia.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/nodes/CWaitingNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kSoundIcon = "images/voicing.png";
constexpr const char* kNotPlayedDot = "images/reminderdotsmall.png";
constexpr int kBlinkTag = 0x766f;

// The one voice clip that plays, while its node lives.
CUpDownVoiceNode* g_playingNode = nullptr;

// A plain part is an unpainted node of the same size, so InitVoice can position children in it
// exactly as in a painted one. The painted part has touch disabled and leaves taps to the voice
// node.
CCNode* bubblePart(bool plain, const CCSize& size, ccColor3B fill, ccColor3B border) {
    if (plain) {
        CCNode* node = CCNode::create();
        node->setContentSize(size);
        return node;
    }
    CCLayerRound* round = CCLayerRound::create();
    round->setContentSize(size);
    round->setColor(fill);
    round->setOpacity(255);
    round->m_bFilled = true;
    round->m_bBordered = true;
    round->m_borderColor = border;
    round->setTouchEnabled(false);
    return round;
}

}  // namespace

CUpDownVoiceNode* CUpDownVoiceNode::create() {
    auto* node = new CUpDownVoiceNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CUpDownVoiceNode::CUpDownVoiceNode() {
    m_nKind = kKindVoice;
}

// StopPlayback returns early for a clip that is not playing, so the shared pointer is checked once
// more here; otherwise it could outlive the node it names.
CUpDownVoiceNode::~CUpDownVoiceNode() {
    StopPlayback();
    if (g_playingNode == this)
        g_playingNode = nullptr;
}

CCNode* CUpDownVoiceNode::GetPlayingIcon() {
    return g_playingNode ? g_playingNode->m_pIcon : nullptr;
}

// Adding 50 before dividing by 100 rounds to the nearest tenth: 1250 ms gives 13 tenths, shown as
// 1.3, and 9960 ms gives 100 tenths, shown as 10.0. Negative durations count as 0.
std::string CUpDownVoiceNode::DurationText(int durationMs) {
    // Whole tenths, so the text never takes the desktop's decimal comma.
    const long tenths = (std::max(durationMs, 0) + 50L) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\"";
}

// The bubble grows from the smaller to the larger of 200 x scale and 4.9 x height as the clip goes from 0 to
// 60 s, then stays: never narrower for a longer clip.
float CUpDownVoiceNode::BubbleWidth(int durationMs, float height, float scale) {
    constexpr float kFullVoiceMs = 60000;
    const float a = 200 * scale;
    const float b = 0.7f * 7 * height;
    // At height 60 and scale 1 the ends are 200 and 294, so a 30 s clip has share 0.5 and a width
    // of 247. Low bubbles swap the roles of a and b, which is why the min and max are taken below.
    const float share = std::clamp(static_cast<float>(std::max(durationMs, 0)) / kFullVoiceMs, 0.0f, 1.0f);
    return std::min(a, b) + (std::max(a, b) - std::min(a, b)) * share;
}

bool CUpDownVoiceNode::InitForDownload(const CCSize& size, const char* name, int direction, int durationMs,
                                       bool played, ccColor3B fill, ccColor3B border, ccColor3B text,
                                       bool wholeBubble) {
    m_bDownload = true;
    m_bReady = false;
    return InitVoice(size, name, direction, durationMs, played, fill, border, text, wholeBubble);
}

bool CUpDownVoiceNode::InitForUpload(const CCSize& size, const char* name, int direction, int durationMs,
                                     bool played, ccColor3B fill, ccColor3B border, ccColor3B text,
                                     bool wholeBubble) {
    m_bDownload = false;
    m_bReady = true;
    return InitVoice(size, name, direction, durationMs, played, fill, border, text, wholeBubble);
}

// Nothing is changed on a name that is null or cannot be written. The layout has two mirrored
// forms: a nonzero direction puts the waiting square at the right end, then the duration, then the
// bar to the left; zero runs the other way.
bool CUpDownVoiceNode::InitVoice(const CCSize& size, const char* name, int direction, int durationMs, bool played,
                                 ccColor3B fill, ccColor3B border, ccColor3B text, bool wholeBubble) {
    if (!name || !IsWritableName(name))
        return false;
    setContentSize(size);
    m_strName = name;
    m_nDirection = direction;
    m_nDuration = std::max(durationMs, 0);
    m_bPlayed = played;
    m_fill = fill;
    m_border = border;
    m_text = text;
    m_nWaitingFlags = kWaitSpinner;
    const float s = GetScreenStateServices().GetDesignScale();
    const float W = size.width, H = size.height;
    const float o = 0.7f * H;
    const float g = o / 2;

    // Exactly one of container and bar is painted: with wholeBubble the background covers the full
    // size, otherwise only the bar with the icon has one.
    CCNode* container = wholeBubble ? bubblePart(false, size, fill, border) : bubblePart(true, size, fill, border);
    container->setAnchorPoint(CCPoint(0, 0));
    container->setPosition(CCPoint(direction ? 20 * s : -20 * s, 0));

    m_pLabel = CCLabelTTF::create(DurationText(m_nDuration).c_str(), "宋体", 0.8f * o);
    // A clip whose icon cannot be shown is still the author's clip: it stays, without the icon.
    CCSprite* icon = CCSprite::create(kSoundIcon);
    if (!m_pLabel)
        return false;
    m_pLabel->setColor(text);
    const float w = m_pLabel->getContentSize().width;
    // With W 300, H 100 and a label 60 wide, o is 70 and g is 35. A nonzero direction puts the
    // waiting square at x 195, the label centre at 130 and the bar from 0 to 65; direction 0 gives
    // 35, 170 and a bar from 235 to 300.
    float barStart = 0, barEnd = W;
    if (direction) {
        m_waitingPosition = CCPoint(W - g - o, (H - o) / 2);
        const float centre = W - g - o - (w / 2 + g);
        m_pLabel->setPosition(CCPoint(centre, H / 2));
        barEnd = centre - w / 2 - g;
    } else {
        m_waitingPosition = CCPoint(g, (H - o) / 2);
        const float centre = 2 * g + o + w / 2;
        m_pLabel->setPosition(CCPoint(centre, H / 2));
        barStart = centre + w / 2 + g;
    }
    m_waitingSize = CCSize(o, o);

    // The dot takes the corner of the waiting square, so it starts hidden and OnTaskDone reveals
    // it as the spinner goes away.
    if (!played) {
        if (CCSprite* dot = CCSprite::create(kNotPlayedDot)) {
            dot->setScaleX(0.6f * o / dot->getContentSize().width);
            dot->setScaleY(0.6f * o / dot->getContentSize().height);
            dot->setAnchorPoint(CCPoint(0, 0));
            dot->setPosition(m_waitingPosition);
            dot->setVisible(false);
            dot->retain();
            m_pBadge = dot;
            container->addChild(dot, -1);
        }
    }
    // A long label in a narrow node could push the bar's ends past each other; the width then
    // stops at 0 instead of going negative.
    const float barWidth = std::max(barEnd - barStart, 0.0f);
    CCNode* bar = bubblePart(wholeBubble, CCSize(barWidth, H), fill, border);
    bar->setPosition(CCPoint(barStart, 0));
    if (icon) {
        icon->setScale(o / icon->getContentSize().width);
        if (direction) {
            icon->setPosition(CCPoint(barWidth - g, H / 2));
        } else {
            icon->setPosition(CCPoint(g, H / 2));
            // The same picture serves both directions; half a turn makes it face the other way.
            icon->setRotation(180);
        }
        bar->addChild(icon);
    }
    m_pIcon = icon;
    container->addChild(m_pLabel);
    container->addChild(bar);
    addChild(container);
    return true;
}

bool CUpDownVoiceNode::WriteMarkup(std::string* out) {
    if (!IsWritableName(m_strName))
        return false;
    *out = "<type=\"dlvoice\",duration=" + std::to_string(m_nDuration) + ",name=\"" + m_strName + "\">";
    return true;
}

CBackgroundTask* CUpDownVoiceNode::CreateTask() {
    if (m_bDownload)
        return CDownloadTask::create();
    return CUploadTask::create();
}

// The cast must match the class CreateTask chose, and both take it from m_bDownload.
bool CUpDownVoiceNode::PrepareTask() {
    if (m_bDownload)
        return static_cast<CDownloadTask*>(m_pTask)->Init(m_strName.c_str());
    return static_cast<CUploadTask*>(m_pTask)->Init(m_strName.c_str(), GetScenePageAppId(), GetScenePageParam(), "", 0,
                                                    0, 0);
}

bool CUpDownVoiceNode::OnTaskDone() {
    if (m_pBadge && !m_pBadge->isVisible())
        m_pBadge->setVisible(true);
    m_bReady = true;
    if (m_pWaiting)
        m_pWaiting->setVisible(false);
    return true;
}

std::string CUpDownVoiceNode::LocalFile() const {
    return LocalFileOf(m_strName, !m_bDownload);
}

// The clip that played before only stops blinking: it keeps watching the one player and ends by itself
// (firing 12) when its own time passes or the player stops.
void CUpDownVoiceNode::Play() {
    if (g_playingNode && g_playingNode != this)
        g_playingNode->StopBlinking();
    // Ownership moves before the player starts the new clip, so when the former clip ends, its
    // StopPlayback finds another owner and leaves the player alone.
    g_playingNode = this;
    if (m_pIcon) {
        CCAction* blink = CCRepeatForever::create(
            CCSequence::create(CCFadeTo::create(0.8474576f, 20), CCFadeTo::create(1.0f, 255), nullptr));
        blink->setTag(kBlinkTag);
        m_pIcon->runAction(blink);
    }
    vqStopCurrentMedia();
    GetPlatformInterface().PlayMedia(this, LocalFile(), 0, 0, "", 1.0f);
    m_bPlaying = true;
    // The count restarts from zero at every start: a stopped clip plays from its beginning, not
    // from where it was left.
    m_fPlayedSeconds = 0;
    scheduleUpdate();
}

// Does nothing unless this clip is playing, so it may be called at any time. It fires no event;
// update does that when playback ends by itself.
void CUpDownVoiceNode::StopPlayback() {
    if (!m_bPlaying)
        return;
    m_bPlaying = false;
    unscheduleUpdate();
    // Another clip has taken over the player, and stopping it here would cut that one off.
    if (g_playingNode != this)
        return;
    GetPlatformInterface().StopMedia();
    StopBlinking();
    g_playingNode = nullptr;
}

void CUpDownVoiceNode::StopBlinking() {
    if (m_pIcon == nullptr)
        return;
    // The blink may be interrupted at any opacity between 20 and 255, so the icon is set back to
    // fully opaque.
    m_pIcon->stopActionByTag(kBlinkTag);
    if (auto* sprite = dynamic_cast<CCSprite*>(m_pIcon))
        sprite->setOpacity(255);
}

// Playback ends at the stated duration, or earlier once the player has opened the clip and stopped.
void CUpDownVoiceNode::update(float dt) {
    if (!m_bPlaying)
        return;
    m_fPlayedSeconds += dt;
    CPlatformInterface& platform = GetPlatformInterface();
    const std::string file = LocalFile();
    const bool over = m_fPlayedSeconds * 1000 > m_nDuration;
    // Before the stated time is up, the clip ends only if the player has it open, reports no error
    // and is not playing it. A clip still opening, or one with an error, therefore waits for its
    // full duration.
    if (!over && (!platform.IsMediaOpen(file.c_str()) || platform.HasMediaError() ||
                  platform.IsMediaPlaying(file.c_str())))
        return;
    // Playback is stopped before the event fires, so a handler already sees IsPlaying as false,
    // and the node is not touched after Fire.
    StopPlayback();
    Fire(kEventPlayEnded, nullptr, this);
}

bool CUpDownVoiceNode::OnClicked() {
    if (!m_bReady)
        return false;
    // For an upload whose last state is 3, a tap starts the task and does not play the clip.
    if (!m_bDownload && m_nLastState == 3) {
        StartTask();
        return true;
    }
    // The flag is set before the event, so the first play is announced once, even if the handler
    // leads back here. The pointer to the dot is cleared with it, and a later OnTaskDone finds
    // nothing to show.
    if (!m_bPlayed) {
        m_bPlayed = true;
        Fire(kEventFirstPlay, nullptr, this);
        if (m_pBadge) {
            m_pBadge->removeFromParent();
            m_pBadge->release();
            m_pBadge = nullptr;
        }
    }
    if (m_bPlaying)
        StopPlayback();
    else
        Play();
    return true;
}
