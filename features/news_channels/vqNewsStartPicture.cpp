/*
 * Covers a screen with a cached picture and later fades it out. Show picks the entry for the
 * screen's shape, lays the picture out in a touch layer and waits; StartFade ends the wait, and
 * Step then advances the fade until Remove takes the layer down. The clock m_fFade is negative
 * while no fade runs, so Step does nothing before StartFade.
 */
#include "features/news_channels/vqNewsStartPicture.h"

#include "app/public/CResourceRef.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCSprite.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/CDownloadTask.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CWaitMsg.h"

#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kSpinnerTurnSeconds = 3;
constexpr float kSpinnerShare = 0.1f;
constexpr int kSpinnerZ = 100;
// Below this share of the fade the picture is gone; below the half it fades twice as fast.
constexpr float kGoneShare = 0.2f;
constexpr float kFastShare = 0.5f;

}  // namespace

vqNewsStartPicture::~vqNewsStartPicture() {
    Remove();
}

bool vqNewsStartPicture::Show(CCNode* screen, const std::string& text) {
    const CCSize size = screen->getContentSize();
    vqNewsStartEntry entry;
    if (!vqNewsStartEntry::Read(text, vqNewsStartEntry::ShapeFor(size.width, size.height), &entry))
        return false;
    // The text comes from the server: its reference may name a cached download, never a file of ours.
    const CResourceRef reference(entry.file.c_str(), CResourceRef::Origin::Outside);
    const std::string path = reference.IsEmpty() ? std::string() : reference.GetCachePath(0);
    if (path.empty())
        return false;
    if (!vq_file_exists(path.c_str())) {
        CDownloadTask* task = CDownloadTask::create();
        if (task && task->Init(entry.file.c_str()))
            task->Start();
        return false;
    }
    m_pSprite = CCSprite::create(path.c_str());
    if (!m_pSprite)
        return false;
    // The entry's w by h part is stretched over the whole screen, each axis by its own factor.
    const float sx = size.width / entry.w;
    const float sy = size.height / entry.h;
    m_pSprite->setScaleX(sx);
    m_pSprite->setScaleY(sy);
    m_pSprite->setAnchorPoint(CCPointZero);
    m_pSprite->setPosition(CCPointZero);
    m_pLayer = CTouchLayerColor::create();
    // This reference keeps the layer valid until Remove; the sprite and the spinner are plain
    // pointers to its children.
    m_pLayer->retain();
    m_pLayer->setOpacity(0);
    m_pLayer->setContentSize(
        CCSize(m_pSprite->getContentSize().width * sx, m_pSprite->getContentSize().height * sy));
    // Shifting back by the scaled x and y brings the corner of that part to the screen's origin:
    // with sx 2 and x 40 the layer stands at -80.
    m_pLayer->setPosition(CCPoint(-sx * entry.x, -sy * entry.y));
    m_pLayer->addChild(m_pSprite);
    // The picture swallows the touches meant for the screen under it.
    m_pLayer->AddTouchNode(m_pLayer, nullptr, nullptr, false);
    if (CCSprite* spinner = CreateWaitingSpinner(kSpinnerTurnSeconds)) {
        const float width = spinner->getContentSize().width;
        if (width > 0)
            spinner->setScale(size.width * kSpinnerShare / width);
        spinner->setAnchorPoint(CCPoint(0.5f, 0.5f));
        spinner->setPosition(m_pLayer->convertToNodeSpace(
            screen->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2))));
        m_pLayer->addChild(spinner, kSpinnerZ);
        m_pSpinner = spinner;
    }
    screen->addChild(m_pLayer, kLayerZ);
    m_bWaiting = true;
    return true;
}

void vqNewsStartPicture::StartFade() {
    // Only the first call after Show passes, so content that keeps arriving does not restart the
    // fade.
    if (!m_bWaiting)
        return;
    m_bWaiting = false;
    if (m_pSpinner)
        m_pSpinner->removeFromParent();
    m_pSpinner = nullptr;
    m_fFade = 0;
}

void vqNewsStartPicture::Step(float seconds) {
    if (!m_pLayer || m_fFade < 0)
        return;
    m_fFade += seconds;
    const float left = (kFadeSeconds - m_fFade) / kFadeSeconds;
    if (left < kGoneShare) {
        Remove();
        return;
    }
    // With the clock at 0.9 after a frame of 0.1 seconds, left is 0.4, so the frame counts twice:
    // the clock goes to 1.0 and a third of the opacity remains.
    if (left < kFastShare)
        m_fFade += seconds;
    // The second addition can carry the clock past kFadeSeconds, and a negative value must not
    // reach the cast to an unsigned byte.
    const float shown = std::max(0.0f, (kFadeSeconds - m_fFade) / kFadeSeconds);
    m_pSprite->setOpacity(static_cast<GLubyte>(255 * shown));
}

int vqNewsStartPicture::GetOpacity() {
    return m_pSprite && m_pLayer ? m_pSprite->getOpacity() : 0;
}

void vqNewsStartPicture::Remove() {
    if (!m_pLayer)
        return;
    m_pLayer->RemoveAllTouchNodes();
    m_pLayer->removeFromParent();
    m_pLayer->release();
    m_pLayer = nullptr;
    m_pSprite = nullptr;
    m_pSpinner = nullptr;
    m_fFade = -1;
}
