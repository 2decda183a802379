/*
 * Moves a live video control between screens without losing its player. init saves the control's
 * look and detaches it, the first onEnter shows it enlarged, and onExit or the destructor returns
 * it through GiveControlBack. In between, this screen holds references to the control and its old
 * parent and owns the player while it is detached.
 */
#include "ui/scene/CVideoScene.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "ui/widgets/content/CLCVideo.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack{0, 0, 0};

}  // namespace

CCScene* CVideoScene::scene() {
    return SceneHolding(create());
}

CVideoScene::CVideoScene() = default;

CVideoScene::~CVideoScene() {
    // A screen released without its exit (never shown) still owes the control its place.
    GiveControlBack();
}

bool CVideoScene::init() {
    // The global must have been stored as a CCObject pointer, since the void pointer is cast to
    // that before the checked cast.
    auto* control = dynamic_cast<CLCVideo*>(static_cast<CCObject*>(GetGlobalParam("Video")));
    if (!control)
        return false;
    windowPolicy = kWorkArea;
    pageAppId = kPageId;
    if (!CCommonScene::init())
        return false;
    RemoveTopBar();
    CCLayerColor* back = CCLayerColor::create(ccc4(0, 0, 0, 255), mainSize.width, mainSize.height);
    back->setPosition(mainPosition);
    addChild(back, -1);
    video = control;
    // Needed before TakeControl, where removal from the parent drops the parent's reference.
    video->retain();
    TakeControl();
    return true;
}

void CVideoScene::TakeControl() {
    parent = video->getParent();
    if (parent)
        parent->retain();
    // The look is read before onEnter overwrites it.
    saved.width = video->layoutWidth;
    saved.height = video->maxHeight;
    saved.position = video->getPosition();
    saved.anchor = video->getAnchorPoint();
    saved.gap = video->gap;
    saved.background = video->layerColor;
    // The player leaves first, so that leaving the old screen neither pauses nor stops it.
    player = video->DetachPlayer();
    video->removeFromParent();
}

void CVideoScene::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    if (!first || !video)
        return;
    video->AttachPlayer(std::move(player));
    video->gap = video->borderGap = video->lrBorderGap = video->tbBorderGap = 0;
    video->fullScreen = true;
    video->layoutWidth = mainSize.width;
    video->maxHeight = mainSize.height;
    video->layerColor = kBlack;
    addChild(video);
    video->Build();
    video->setAnchorPoint(CCPointZero);
    video->setPosition(
        CCPoint(mainPosition.x, mainPosition.y + (mainSize.height - video->getContentSize().height) / 2));
    // Only a live video is told to play again here.
    if (video->live)
        video->Play();
}

void CVideoScene::onExit() {
    // The player leaves before the control hears of the exit, which would pause it.
    if (video && video->getParent() == this && !player)
        player = video->DetachPlayer();
    CCommonScene::onExit();
    GiveControlBack();
    RestoreWindowSize();
}

void CVideoScene::GiveControlBack() {
    if (!video)
        return;
    if (video->getParent() == this) {
        if (!player)
            player = video->DetachPlayer();
        video->removeFromParent();
    }
    video->fullScreen = false;
    video->gap = video->borderGap = video->lrBorderGap = saved.gap;
    // Not saved but derived: gap 20 with a ratio of 0.5 gives 10.
    video->tbBorderGap = saved.gap * video->borderRatio;
    video->layoutWidth = saved.width;
    video->maxHeight = saved.height;
    video->layerColor = saved.background;
    // A parent that everyone else has let go would receive the control only to free it.
    if (parent && parent->retainCount() > 1) {
        parent->addChild(video);
        video->AttachPlayer(std::move(player));
        video->Build();
        video->setAnchorPoint(saved.anchor);
        video->setPosition(saved.position);
    }
    // Destroys a player that found no control to return to.
    player.reset();
    if (parent)
        parent->release();
    parent = nullptr;
    video->release();
    // Makes the destructor's call after onExit return at once.
    video = nullptr;
}
