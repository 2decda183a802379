#pragma once

#include "features/live/vqLiveFullScreenScene.h"

class CLCBase;
class CLCVideo;
class vqLiveData;
class vqLiveLivingScene;

namespace cocos2d {
class CCScene;
}

// The first design's full-screen player: the same player over the first design's room and hub, lent the
// video control and the control bar only (this room's status overlay stays in its panel).
class vqLiveFullScreenScene : public vqLiveVideoV2::vqLiveFullScreenScene {
public:
    using vqLiveVideoV2::vqLiveFullScreenScene::vqLiveFullScreenScene;
    // The player in a new scene; null without a room or a video control, or when it cannot be built.
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveLivingScene* room, CLCVideo* video,
                                   CLCBase* controlBar);
};
