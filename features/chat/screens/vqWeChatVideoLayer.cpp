/*
 * Builds the player page for one video message on its first enter, then runs on events. A cached
 * file is opened at once; otherwise a download task runs under a turning sign, and its done event
 * opens the file. The cover lies over the video until the first frame event removes it.
 * m_bBarsShown is the one record of whether the bars show: taps flip it and visit applies it again
 * at each frame. The task and the wait sign are retained beside the node tree, so they have their
 * own drop methods.
 */
#include "features/chat/screens/vqWeChatVideoLayer.h"

#include "base/vqJson.h"
#include "base/vqFileSystem.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/chat/screens/vqChatEntry.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/CTaskNode.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

// The wait sign lies above the video and the cover, and the close button one step above the sign,
// so the user can leave during a download.
constexpr int kWaitOrder = 10000;
constexpr float kCloseSide = 150;
constexpr float kCloseGap = 20;
constexpr float kMaxSeconds = 3600;
constexpr int kMaxSide = 16384;

}  // namespace

CCScene* vqWeChatVideoLayer::scene(const Input& input) {
    auto* layer = new vqWeChatVideoLayer();
    if (!layer->initWithVideo(input)) {
        // Autorelease has not been called yet, so this release drops the sole reference and frees
        // the layer.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return SceneHolding(layer);
}

vqWeChatVideoLayer::~vqWeChatVideoLayer() {
    // Clears the task's handler as well as the reference, so a transfer that outlives the layer
    // cannot call into freed memory.
    dropTask();
    CC_SAFE_RELEASE(m_pWait);
}

bool vqWeChatVideoLayer::initWithVideo(const Input& input) {
    if (!CEasyScene::init() || input.video.empty())
        return false;
    m_input = input;
    m_input.width = std::clamp(input.width, 0, kMaxSide);
    m_input.height = std::clamp(input.height, 0, kMaxSide);
    // The finite test comes first because clamp lets NaN through. 5000 seconds become 3600 and -3
    // becomes 0, while infinity becomes 0 and not 3600.
    m_input.durationSeconds =
        std::isfinite(input.durationSeconds) ? std::clamp(input.durationSeconds, 0.0f, kMaxSeconds) : 0.0f;
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    setPosition(ccp(0, 0));
    setKeypadEnabled(true);
    return true;
}

void vqWeChatVideoLayer::onEnter() {
    // Taken before the base call, so it cannot be affected by what that call changes. A later
    // enter must not build the children a second time.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        build();
}

// The order matters. Children of equal z draw in the order they are added, so the tap area lies
// under the video and the cover over it. startVideo needs the video control, and showBars needs
// both the video and the close button.
void vqWeChatVideoLayer::build() {
    auto* back =
        CCLayerColor::create(ccc4(255, 255, 255, 255), getContentSize().width, getContentSize().height);
    addChild(back, -1);
    // The whole layer is the tap area that shows and hides the bars.
    CLCButton* area = CLCButton::create();
    area->InitImageButton(nullptr, nullptr, nullptr, getContentSize());
    // The null user data marks this as the tap area; OnButton compares it with m_pClose.
    area->event.SetHandler(this, event_selector(vqWeChatVideoLayer::OnButton), nullptr);
    addChild(area);
    buildVideo();
    buildCover();
    buildCloseButton();
    startVideo();
    showBars(false);
}

void vqWeChatVideoLayer::buildVideo() {
    vqJson item;
    item.setInt("type", CLCVideo::kTypeCode);
    item.setStdString("url", m_input.video);
    CLCVideo* video = CLCVideo::create();
    if (video == nullptr || !video->InitFromJson(&item, getContentSize().width))
        return;
    // The size and length come from the message, not from a platform resource the control would look up.
    video->videoWidth = std::max(1, m_input.width);
    // An unknown side arrives as 0 and becomes 1, so a ratio of the two sides stays defined. In
    // the same way a length of 0 becomes 0.01.
    video->videoHeight = std::max(1, m_input.height);
    video->duration = std::max(0.01f, m_input.durationSeconds);
    // A ready video ("state" 200): nothing to ask the platform before it plays.
    video->serverState = 200;
    m_pVideo = video;
    // Shown whenever no frame is: before the first, and once the video has ended.
    if (!m_input.preview.empty())
        m_pVideo->SetCover(m_input.preview.c_str(), m_input.width, m_input.height);
    m_pVideo->maxHeight = getContentSize().height;
    m_pVideo->watchLogEnabled = false;
    m_pVideo->event.SetHandler(this, event_selector(vqWeChatVideoLayer::OnVideoEvent), nullptr);
    addChild(m_pVideo);
    m_pVideo->Build();
    const CCSize size = m_pVideo->getContentSize();
    // Centred with the size read after Build. A picture 405 wide on a layer 1280 wide gets x =
    // 437.5.
    m_pVideo->setPosition(
        ccp((getContentSize().width - size.width) / 2, (getContentSize().height - size.height) / 2));
}

void vqWeChatVideoLayer::buildCover() {
    if (m_input.preview.empty())
        return;
    // The cover as the bubble shows it (from the same cache), fitted into the layer.
    const CCSize area = getContentSize();
    CCSize size = area;
    if (m_input.width > 0 && m_input.height > 0) {
        // The smaller ratio keeps the whole picture inside. A 1920x1080 cover on a 1280x800 layer
        // has ratios 0.667 and 0.741, so it becomes 1280x720 and sits at y = 40. With an unknown
        // side the cover takes the whole layer.
        const float scale = std::min(area.width / static_cast<float>(m_input.width),
                                     area.height / static_cast<float>(m_input.height));
        size = CCSize(static_cast<float>(m_input.width) * scale, static_cast<float>(m_input.height) * scale);
    }
    m_pCover = CDownloadImageNode::create();
    if (m_pCover == nullptr || !m_pCover->InitWithColour(size, m_input.preview.c_str(), m_input.width,
                                                         m_input.height, ccc3(255, 255, 255))) {
        // The node has not been added as a child, so clearing the pointer is enough; autorelease
        // frees it.
        m_pCover = nullptr;
        return;
    }
    m_pCover->lazy = false;
    m_pCover->setPosition(ccp((area.width - size.width) / 2, (area.height - size.height) / 2));
    addChild(m_pCover);
    m_pCover->StartTask();
}

void vqWeChatVideoLayer::buildCloseButton() {
    const float scale = 1.5f * GetScreenStateServices().GetDesignScales().x;
    m_pClose = CLCButton::create();
    m_pClose->InitImageButton(kCloseButton, nullptr, nullptr, CCSize(kCloseSide, kCloseSide));
    m_pClose->setScale(scale);
    // The height is scaled here by hand because the position is in the layer's units. At scale 1.5
    // on a layer 720 high, y is 720 - 225 - 20 = 475.
    m_pClose->setPosition(ccp(kCloseGap, getContentSize().height - kCloseSide * scale - kCloseGap));
    m_pClose->event.SetHandler(this, event_selector(vqWeChatVideoLayer::OnButton), m_pClose);
    addChild(m_pClose, kWaitOrder + 1);
}

void vqWeChatVideoLayer::startVideo() {
    const std::string local = CTaskNode::LocalFileOf(m_input.video, false);
    // A local name alone does not prove that the file is there, so the disk is checked before the
    // download is skipped.
    if (!local.empty() && vq_file_exists(local.c_str())) {
        openLocal(local);
        return;
    }
    startDownload();
}

void vqWeChatVideoLayer::startDownload() {
    dropTask();
    CDownloadTask* task = CDownloadTask::create();
    if (task && task->Init(m_input.video.c_str())) {
        m_pTask = task;
        m_pTask->retain();
        // Set before Start, so that no report of the transfer is missed.
        m_pTask->SetHandler(this, event_selector(vqWeChatVideoLayer::OnDownloadEvent), nullptr);
        m_pTask->Start();
    }
    m_pWait = CCSprite::create(kWaitSign);
    if (m_pWait == nullptr)
        return;
    m_pWait->retain();
    m_pWait->setPosition(ccp(getContentSize().width / 2, getContentSize().height / 2));
    addChild(m_pWait, kWaitOrder);
    // A quarter turn per second, repeated until dropWaitSign stops it.
    m_pWait->runAction(CCRepeatForever::create(CCRotateBy::create(1, 90)));
}

void vqWeChatVideoLayer::openLocal(const std::string& path) {
    if (m_pVideo)
        m_pVideo->OpenVideo(path.c_str(), true, false, 30, 400);
}

// Opens the file on success and shows one box on failure; other states change nothing. The task is
// not released inside its own callback: close or the destructor does that.
bool vqWeChatVideoLayer::OnDownloadEvent(int state, void*, void*, void*) {
    if (state == CBackgroundTask::kDone) {
        const std::string path = m_pTask ? m_pTask->GetLocalPath() : std::string();
        dropWaitSign();
        openLocal(path);
    } else if ((state == CBackgroundTask::kFailed || state == CBackgroundTask::kNotAvailableYet) &&
               !m_bFailureShown) {
        // One box however many end reports the transfer sends.
        m_bFailureShown = true;
        dropWaitSign();
        GetDialogServices().ShowMsgBox(GetMsgString("@rsc_download_failed", ""), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vqWeChatVideoLayer::OnFailedBox));
    }
    return true;
}

void vqWeChatVideoLayer::OnFailedBox(int, int, void*, void*) {
    close();
}

bool vqWeChatVideoLayer::OnVideoEvent(int id, void*, void*, void*) {
    // The control takes the taps on the picture: they show and hide the bars as the layer's own do.
    if (id == CLCVideo::kEventItemTouch || id == CLCVideo::kEventVideoTouch) {
        toggleBars();
        return true;
    }
    if (id != CLCVideo::kEventFirstFrame || m_pCover == nullptr)
        return false;
    // The layer holds no reference of its own to the cover, so removal may free it and the pointer
    // must be cleared. A later first-frame event then finds null and does nothing.
    m_pCover->removeFromParent();
    m_pCover = nullptr;
    return false;
}

bool vqWeChatVideoLayer::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (userData == m_pClose)
        close();
    else
        toggleBars();
    return true;
}

void vqWeChatVideoLayer::toggleBars() {
    showBars(!m_bBarsShown);
}

void vqWeChatVideoLayer::showBars(bool show) {
    // Recorded even when there is no progress bar yet, so that visit can apply it to one made
    // later.
    m_bBarsShown = show;
    if (m_pVideo && m_pVideo->progressBar)
        m_pVideo->progressBar->setVisible(show);
    if (m_pClose)
        m_pClose->setVisible(show);
}

// The control rebuilds its bar as it plays: the bar follows the user's choice at every frame.
void vqWeChatVideoLayer::visit() {
    // Done before the base call draws the children, so a bar rebuilt since the last frame does not
    // flash up in the wrong state.
    if (m_pVideo && m_pVideo->progressBar)
        m_pVideo->progressBar->setVisible(m_bBarsShown);
    CEasyScene::visit();
}

void vqWeChatVideoLayer::keyBackClicked() {
    close();
}

// May be called repeatedly, or with no sign present. The layer's own retain keeps the sign valid
// through removeFromParent until the release at the end.
void vqWeChatVideoLayer::dropWaitSign() {
    if (m_pWait) {
        m_pWait->stopAllActions();
        m_pWait->removeFromParent();
    }
    CC_SAFE_RELEASE_NULL(m_pWait);
}

void vqWeChatVideoLayer::dropTask() {
    if (m_pTask == nullptr)
        return;
    // The handler goes first, so that an event raised by Cancel cannot come back into this layer.
    m_pTask->SetHandler(nullptr, nullptr, nullptr);
    m_pTask->Cancel();
    CC_SAFE_RELEASE_NULL(m_pTask);
}

void vqWeChatVideoLayer::close() {
    // Ends the transfer right away instead of waiting for the destructor, which may run later than
    // the pop.
    dropTask();
    vqChatEntry::PopScreen(this);
}
