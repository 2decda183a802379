/*
 * Uploads a cover and then a video with one task at a time, under a ring whose percentage is
 * driven by a timer. InitVideo must succeed before StartTask; PrepareTask then picks the file by
 * m_nPhase, and OnTaskDone leads from the cover to the video through startVideo. The end of the
 * video only lifts the ceiling to full: update counts m_nShown up to it and fires kEventReady at
 * 100, so the event follows the animation. restart returns all of this state to the cover phase.
 */
#include "features/chat/screens/CUploadVideoNode.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCProgressTimer.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "features/chat/screens/CDownloadVideoNode.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kLengthFont = "宋体";
constexpr int kFirstCeiling = 30;
constexpr int kCeilingStep = 30;
// The ceiling is stepped from 30 to 60 to 90 and no further; OnTaskDone alone sets it to 100.
constexpr int kLastSteppedCeiling = 90;
constexpr int kFull = 100;
constexpr float kCoverStep = 0.3f;
constexpr float kFinishStep = 0.02f;
constexpr float kVideoDelay = 0.1f;

CCSprite* centredSign(const CCSize& size, const char* picture) {
    CCSprite* sign = CCSprite::create(picture);
    if (sign == nullptr)
        return nullptr;
    sign->setScale(GetScreenStateServices().GetDesignScales().x * 0.5f);
    sign->setPosition(ccp(size.width / 2, size.height / 2));
    return sign;
}

}  // namespace

CUploadVideoNode* CUploadVideoNode::create() {
    auto* node = new CUploadVideoNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CUploadVideoNode::CUploadVideoNode() {
    m_nKind = kKindUploadVideo;
}

bool CUploadVideoNode::InitVideo(const CCSize& size, const std::string& cover, const std::string& video,
                                 int unit, int durationSeconds) {
    if (cover.empty() || video.empty() || size.width < 1 || size.height < 1)
        return false;
    setContentSize(size);
    m_strCover = cover;
    m_strVideo = video;
    // The picture is only for show here: when no sprite can be made from the cover file, the node
    // is still built and the upload can run.
    if (CCSprite* picture = CCSprite::create(LocalFileOf(cover, true).c_str()))
        addChild(FitPictureSprite(picture, false));
    if (CCSprite* back = centredSign(size, kRingBack))
        addChild(back);
    if (CCSprite* ring = centredSign(size, kRingPicture)) {
        // The sprite is not added as a child. The timer draws with it and stands in the tree in
        // its place, so scale and position are carried over to the timer and the sprite's own
        // scale goes back to 1.
        m_pRing = CCProgressTimer::create(ring);
        m_pRing->setType(kCCProgressTimerTypeRadial);
        m_pRing->setScale(ring->getScale());
        m_pRing->setPosition(ring->getPosition());
        ring->setScale(1);
        m_pRing->setPercentage(0);
        addChild(m_pRing);
    }
    m_pLength =
        CCLabelTTF::create(CDownloadVideoNode::lengthText(static_cast<float>(durationSeconds)).c_str(),
                           kLengthFont, unit * 0.75f);
    if (m_pLength == nullptr)
        return false;
    m_pLength->setColor(ccc3(255, 255, 255));
    m_pLength->setAnchorPoint(ccp(1, 0));
    m_pLength->setPosition(ccp(size.width - unit * 0.375f, unit * 0.375f));
    addChild(m_pLength);
    m_nWaitingFlags = kWaitSpinner;
    // The negative x puts the waiting mark to the left of the node's own area: with a unit of 18
    // it is at -36.
    SetWaitingPlace(ccp(-2.0f * unit, (size.height - unit) / 2), CCSize(unit, unit));
    return true;
}

CBackgroundTask* CUploadVideoNode::CreateTask() {
    return CUploadTask::create();
}

bool CUploadVideoNode::PrepareTask() {
    const std::string& file = m_nPhase == kCover ? m_strCover : m_strVideo;
    return static_cast<CUploadTask*>(m_pTask)->Init(file.c_str(), GetScenePageAppId(), GetScenePageParam(),
                                                    "", 0, 0, 0);
}

bool CUploadVideoNode::OnTaskRunning() {
    // With a ring, the start of the video leaves the count alone: update has been moving it since
    // the cover ended, and setting it to 1 would pull the ring back.
    if (m_nPhase == kCover || m_pRing == nullptr) {
        m_nShown = 1;
        if (m_pRing)
            m_pRing->setPercentage(1);
    }
    return CTaskNode::OnTaskRunning();
}

bool CUploadVideoNode::OnTaskDone() {
    CTaskNode::OnTaskDone();
    if (m_nPhase == kVideo) {
        // Both files are stored: the ring may run to its end.
        m_nCeiling = kFull;
        // The rest of the way now goes in short steps: from 59 to 100 it is 41 steps of 0.02 s
        // instead of 0.3 s.
        m_fStep = kFinishStep;
        return true;
    }
    m_nShown = 2;
    if (m_pRing)
        m_pRing->setPercentage(2);
    m_nPhase = kVideo;
    // The next upload is started by the scheduler, after this callback of the finished task has
    // returned. The phase is already switched by then, so PrepareTask takes the video file.
    scheduleOnce(schedule_selector(CUploadVideoNode::startVideo), kVideoDelay);
    scheduleUpdate();
    return true;
}

void CUploadVideoNode::startVideo(float) {
    // The cover's progress says nothing about the video's.
    m_nProgress = 0;
    StartTask();
}

void CUploadVideoNode::update(float dt) {
    m_fElapsed += dt;
    // At most one step is taken per frame. Time beyond it stays in m_fElapsed for later frames, so
    // a slow frame delays the ring but loses no step.
    if (m_fElapsed <= m_fStep)
        return;
    m_fElapsed -= m_fStep;
    ++m_nShown;
    // With the ceiling at 30 and the real progress at 12, a count of 29 becomes 30 and is put back
    // to 29. Once the progress reaches 30, the count stays at 30 and the ceiling moves to 60. Past
    // a reached 90 the ceiling stays, and the count climbs on to 99.
    if (m_nShown >= m_nCeiling) {
        if (m_nProgress < m_nCeiling && m_nCeiling != kFull)
            --m_nShown;
        else if (m_nCeiling < kLastSteppedCeiling)
            m_nCeiling += kCeilingStep;
    }
    // Full means stored: before the video's upload has ended the ring stops one short of it.
    if (m_nCeiling != kFull)
        m_nShown = std::min(m_nShown, kFull - 1);
    if (m_nShown > kFull - 1) {
        if (m_pRing)
            m_pRing->getSprite()->setTexture(CCTextureCache::sharedTextureCache()->addImage(kPlaySign));
        // The timer is taken off before the event is fired below, so each run reports ready once.
        unscheduleUpdate();
        CCLogDetail("%s: schedule stop", "CUploadVideoNode::update");
    }
    m_nShown = std::min(m_nShown, kFull);
    CCLogDetail("%s: percent : %d", "CUploadVideoNode::update", m_nShown);
    if (m_pRing)
        m_pRing->setPercentage(static_cast<float>(m_nShown));
    if (m_nShown == kFull)
        Fire(kEventReady, nullptr, this);
}

bool CUploadVideoNode::OnClicked() {
    if (m_nLastState != CBackgroundTask::kFailed)
        return false;
    restart();
    return true;
}

// The cover and the video go again: a record whose files are not stored is never sent.
void CUploadVideoNode::restart() {
    // Both timers must go first: a pending startVideo would start a task, and a running update
    // would move the count, in the middle of the new cover upload.
    unscheduleUpdate();
    unschedule(schedule_selector(CUploadVideoNode::startVideo));
    m_nPhase = kCover;
    m_nShown = 0;
    m_nCeiling = kFirstCeiling;
    m_fElapsed = 0;
    m_fStep = kCoverStep;
    m_nProgress = 0;
    if (m_pRing)
        m_pRing->setPercentage(0);
    StartTask();
}
