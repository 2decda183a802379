/*
 * Builds the full-screen player around the room's own video control. A missing hub, room or video
 * gives null before anything is built, while the control bar may be null and no status overlay is
 * passed.
 */
#include "features/live/legacy/vqLiveFullScreenScene.h"

#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveLivingScene.h"
#include "features/live/vqLiveSceneHolding.h"

using namespace cocos2d;

CCScene* vqLiveFullScreenScene::scene(vqLiveData* hub, vqLiveLivingScene* room, CLCVideo* video,
                                      CLCBase* controlBar) {
    if (!hub || !room || !video)
        return nullptr;
    return vqLiveVideoV2::HoldLiveScreen<vqLiveFullScreenScene>(
        static_cast<CCObject*>(hub), &hub->barrage(), static_cast<vqLiveVideoV2::vqLiveFullScreenRoom*>(room),
        video, controlBar, static_cast<CLCBase*>(nullptr));
}
