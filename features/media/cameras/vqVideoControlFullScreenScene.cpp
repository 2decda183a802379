/*
 * Shows the home scene's own video control, bar and message panel at window size instead of making
 * new ones. Init only retains them; the first onEnter moves them here and opens the camera, and
 * onExit stops the video and detaches them for the home scene to add again. The current camera is
 * asked of the home scene each time, and leaving goes through its toggle.
 */
#include "features/media/cameras/vqVideoControlFullScreenScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "features/media/cameras/vqCameraPlayback.h"
#include "features/media/cameras/vqVideoControlBar.h"
#include "features/media/cameras/vqVideoControlHomeScene.h"
#include "features/media/cameras/vqVideoControlRecords.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCVideo.h"

using namespace cocos2d;

namespace media {

namespace {

// Above the video, as the home scene has it.
constexpr int kBarZ = 10;

}  // namespace

CCScene* vqVideoControlFullScreenScene::scene(CLCVideo* video, vqVideoControlHomeScene* home,
                                              vqVideoControlBar* controlBar, CLCBase* messagePanel) {
    if (!video || !home || !controlBar || !messagePanel)
        return nullptr;
    auto* screen = new vqVideoControlFullScreenScene();
    if (!screen->Init(video, home, controlBar, messagePanel)) {
        // Releasing runs the destructor, which skips whatever Init had not yet stored.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

vqVideoControlFullScreenScene::~vqVideoControlFullScreenScene() {
    CC_SAFE_RELEASE(m_pVideo);
    CC_SAFE_RELEASE(m_pBar);
    CC_SAFE_RELEASE(m_pMessagePanel);
}

bool vqVideoControlFullScreenScene::Init(CLCVideo* video, vqVideoControlHomeScene* home,
                                         vqVideoControlBar* controlBar, CLCBase* messagePanel) {
    if (!CEasyScene::init())
        return false;
    m_pVideo = video;
    // The references taken here keep the controls alive when removeFromParent drops the parent's
    // reference.
    m_pVideo->retain();
    m_pBar = controlBar;
    m_pBar->retain();
    m_pMessagePanel = messagePanel;
    m_pMessagePanel->retain();
    m_pHome = home;
    m_strAddress = video->url;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    if (CCLayerColor* black = CCLayerColor::create(ccc4(0, 0, 0, 255), window.width, window.height))
        addChild(black, -1);
    return true;
}

void vqVideoControlFullScreenScene::onEnter() {
    // Asked before the base class's onEnter, so nothing done in that call can alter the answer.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    TakeControls();
    ShowCamera();
}

void vqVideoControlFullScreenScene::TakeControls() {
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // A cocos2d node can have one parent only, so each control leaves the home scene's tree before
    // it is added here.
    m_pVideo->removeFromParent();
    m_pVideo->SetSize(window);
    m_pVideo->setPosition(CCPointZero);
    // Video events now come to this scene; the home scene sets its own handler again on return.
    m_pVideo->event.SetHandler(this, event_selector(vqVideoControlFullScreenScene::OnVideoEvent), nullptr);
    addChild(m_pVideo);
    m_pMessagePanel->removeFromParent();
    m_pMessagePanel->SetSize(window);
    m_pMessagePanel->setPosition(CCPointZero);
    // Centres the text: 400 wide in a window of 1136, it starts at x 368.
    if (CLCBase* text = m_pMessagePanel->FindByName("describe01"))
        text->setPosition(CCPoint((window.width - text->getContentSize().width) / 2,
                                  (window.height - text->getContentSize().height) / 2));
    addChild(m_pMessagePanel);
    m_pBar->CloseMenu();
    m_pBar->Node()->removeFromParent();
    m_pBar->Place(true, window.width);
    m_pBar->Node()->setPosition(CCPointZero);
    addChild(m_pBar->Node(), kBarZ);
}

void vqVideoControlFullScreenScene::ShowCamera() {
    // Without a current camera nothing is opened and the controls stay as they are.
    if (CVideoControlCameraInfo* camera = m_pHome->GetCurrentCamera())
        vqCameraPlayback::Show(m_pVideo, m_pMessagePanel, camera, m_strAddress);
}

void vqVideoControlFullScreenScene::onExit() {
    // The cover is captured before the stop, while the video still has its picture.
    m_pVideo->CaptureCover(true);
    m_pVideo->Stop();
    CLCVideo::RemoveFromVideoList(m_pVideo);
    // All three controls must be without a parent before the home scene's onEnter, where
    // ReturnFromFullScreen adds them to the video area.
    m_pVideo->removeFromParent();
    m_pBar->Node()->removeFromParent();
    m_pMessagePanel->removeFromParent();
    CEasyScene::onExit();
}

void vqVideoControlFullScreenScene::keyBackClicked() {
    // The home scene knows it is in full screen, so its toggle pops this scene.
    m_pHome->OnFullScreenToggled();
}

bool vqVideoControlFullScreenScene::OnVideoEvent(int id, void*, void*, void*) {
    CVideoControlCameraInfo* camera = m_pHome->GetCurrentCamera();
    if (!camera)
        return false;
    switch (id) {
        case CLCVideo::kEventFirstFrame:
            vqCameraPlayback::FirstPicture(m_pVideo, camera);
            return true;
        case CLCVideo::kEventError:
            vqCameraPlayback::Failed(m_pVideo, camera);
            // Failed has stored the error, so this shows the message and does not open the address
            // again.
            ShowCamera();
            return true;
        case CLCBase::kEventItemTouch:
            m_pBar->Node()->setVisible(!m_pBar->Node()->isVisible());
            return true;
        default:
            // Among others the question whether this scene shows a buffering sign of its own: it does not.
            return false;
    }
}

}  // namespace media
