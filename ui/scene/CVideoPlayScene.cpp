/*
 * Plays the video described by the global "VideoJson" on a white screen; init fetches the
 * description and the first onEnter builds, centres and starts the control.
 */
#include "ui/scene/CVideoPlayScene.h"

#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/content/CLCVideo.h"

using namespace cocos2d;

CCScene* CVideoPlayScene::scene() {
    return SceneHolding(create());
}

bool CVideoPlayScene::init() {
    videoJson = static_cast<vqJson*>(GetGlobalParam("VideoJson"));
    // Without a description init fails before the base screen is set up.
    if (!videoJson || !CCommonScene::init())
        return false;
    UseNewTitleBar(ccc3(255, 255, 255), "@common_playvideo", true, ccc3(33, 33, 33));
    CCLayerColor* back = CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    back->setPosition(mainPosition);
    addChild(back, -1);
    return true;
}

void CVideoPlayScene::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    // Later enters keep the existing video instead of adding a second one.
    if (!first)
        return;
    video = CLCVideo::create();
    // A description the control cannot use leaves it empty.
    video->InitFromJson(videoJson, mainSize.width);
    video->maxHeight = mainSize.height;
    video->Build();
    const CCSize shown = video->getContentSize();
    // Centring needs the built size: a video 400 high in an area of 1200 gets an offset of 400.
    video->setPosition(CCPoint(mainPosition.x + (mainSize.width - shown.width) / 2,
                               mainPosition.y + (mainSize.height - shown.height) / 2));
    addChild(video, kVideoZOrder);
    video->TogglePlay();
}
