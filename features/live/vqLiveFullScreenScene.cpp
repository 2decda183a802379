/*
 * Borrows the room's video control, control bar and status overlay and shows them over the whole
 * window. The first onEnter moves the parts here and reports to the room; later ones restart the
 * picture alone. While on screen, update drives the room's playback, and onExit stops it. Room and
 * player hold plain pointers to each other, so whichever goes first must tell the other: the
 * destructor calls forgetFullScreen, and forgetRoom clears the pointer here.
 */
#include "features/live/vqLiveFullScreenScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveBarrage.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveFullScreenRoom.h"
#include "features/live/vqLiveLivingScene.h"
#include "features/live/vqLiveSceneHolding.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCVideo.h"

#include <algorithm>

using namespace cocos2d;

namespace vqLiveVideoV2 {

vqLiveFullScreenScene::vqLiveFullScreenScene(CCObject* hub, vqLiveBarrage* barrage,
                                             vqLiveFullScreenRoom* room, CLCVideo* video, CLCBase* controlBar,
                                             CLCBase* statusOverlay)
    : m_pHub(hub),
      m_pBarrage(barrage),
      m_pRoom(room),
      m_pVideo(video),
      m_pControlBar(controlBar),
      m_pStatusOverlay(statusOverlay) {
    // The hub is retained for the sake of the barrage, a plain pointer into it. The controls are
    // retained so that they outlive being taken from their parent in layOut. The room is not
    // retained.
    m_pHub->retain();
    m_pVideo->retain();
    CC_SAFE_RETAIN(m_pControlBar);
    CC_SAFE_RETAIN(m_pStatusOverlay);
}

vqLiveFullScreenScene::~vqLiveFullScreenScene() {
    // Told before the controls are released, while they are still valid for the room to take back.
    if (m_pRoom)
        m_pRoom->forgetFullScreen(this);
    CC_SAFE_RELEASE(m_pStatusOverlay);
    CC_SAFE_RELEASE(m_pControlBar);
    m_pVideo->release();
    m_pHub->release();
}

CCScene* vqLiveFullScreenScene::scene(vqLiveData* hub, vqLiveLivingScene* room, CLCVideo* video,
                                      CLCBase* controlBar, CLCBase* statusOverlay) {
    if (!hub || !room || !video)
        return nullptr;
    return HoldLiveScreen<vqLiveFullScreenScene>(static_cast<CCObject*>(hub), &hub->barrage(),
                                                 static_cast<vqLiveFullScreenRoom*>(room), video, controlBar,
                                                 statusOverlay);
}

bool vqLiveFullScreenScene::init() {
    if (!CEasyScene::init())
        return false;
    setColor(ccc3(0, 0, 0));
    setOpacity(255);
    // A transparent layer over the whole player takes the presses on the picture.
    m_pTouches = CTouchLayerColor::create();
    if (!m_pTouches)
        return false;
    m_pTouches->setOpacity(0);
    m_pTouches->setContentSize(getContentSize());
    m_pTouches->EnableTouchWithPriority(kTouchPriority);
    m_pTouches->AddTouchNode(m_pTouches, this, touchnode_selector(vqLiveFullScreenScene::onScreenTouched),
                             false);
    addChild(m_pTouches);
    return true;
}

void vqLiveFullScreenScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_pRoom)
        return;
    // Back from a screen pushed over the player: the parts are still here, only the picture starts again.
    // The picture's margins are black, as the player is.
    m_videoColour = m_pVideo->layerColor;
    // The colour is saved above before being overwritten; onExit puts it back, so a return to this
    // screen saves the room's colour again and not black.
    m_pVideo->layerColor = ccc3(0, 0, 0);
    m_pVideo->setColor(m_pVideo->layerColor);
    // Once laid out, the controls are already children here, and taking them over again would
    // report a second entry to the room.
    if (!m_bLaidOut) {
        m_bLaidOut = true;
        layOut();
    }
    m_pRoom->playOnStage();
    scheduleUpdate();
}

void vqLiveFullScreenScene::layOut() {
    const CCSize size = getContentSize();
    // A node must leave its old parent before addChild, which cocos2d refuses for a node that has
    // one.
    m_pVideo->removeFromParent();
    // The picture keeps the shape it had in the room, across the whole width and in the middle.
    float height = size.height;
    // A 1000 by 500 picture in a 1000 by 600 window gets a height of 500; a 1000 by 800 one is
    // limited to 600. While the picture's size is still unknown (zero) the full height is used,
    // which also avoids dividing by zero.
    if (m_pVideo->videoWidth > 0 && m_pVideo->videoHeight > 0)
        height = std::min(height, size.width * static_cast<float>(m_pVideo->videoHeight) /
                                      static_cast<float>(m_pVideo->videoWidth));
    vqLiveLivingScene::FitVideo(m_pVideo, CCSize(size.width, height));
    m_pVideo->setAnchorPoint(CCPointZero);
    m_pVideo->ignoreAnchorPointForPosition(true);
    m_pVideo->setPosition(ccp(0, (size.height - m_pVideo->getContentSize().height) * 0.5f));
    addChild(m_pVideo);
    if (m_pControlBar) {
        m_pControlBar->removeFromParent();
        m_pControlBar->setPosition(CCPointZero);
        m_pControlBar->setAnchorPoint(CCPointZero);
        addChild(m_pControlBar, kControlBarZ);
    }
    if (m_pStatusOverlay) {
        m_pStatusOverlay->removeFromParent();
        vqLiveLivingScene::FitStatusOverlay(m_pStatusOverlay, size);
        addChild(m_pStatusOverlay, m_pStatusOverlay->getZOrder());
    }
    // Comes after the parts are placed, and before onEnter starts the picture, so the room already
    // knows its player when playOnStage is called.
    m_pRoom->enterFullScreen(this);
}

void vqLiveFullScreenScene::onExit() {
    // Frames stop before the room's playback does, so update cannot run it again after leaveStage.
    unscheduleUpdate();
    m_pVideo->layerColor = m_videoColour;
    m_pVideo->setColor(m_videoColour);
    if (m_pRoom)
        m_pRoom->leaveStage();
    CEasyScene::onExit();
}

void vqLiveFullScreenScene::update(float dt) {
    if (m_pRoom)
        m_pRoom->runPlayback(dt);
    else
        m_pBarrage->move(dt);
}

// The room handles the way back as for its own button; with the room gone, the player has to pop
// itself.
void vqLiveFullScreenScene::keyBackClicked() {
    if (m_pRoom)
        m_pRoom->onFullScreenButton();
    else
        CCDirector::sharedDirector()->popScene();
}

void vqLiveFullScreenScene::onScreenTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && m_pControlBar)
        m_pControlBar->setVisible(!m_pControlBar->isVisible());
}

}  // namespace vqLiveVideoV2
