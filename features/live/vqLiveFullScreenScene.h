#pragma once

#include "engine/core/ccTypes.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCObject;
class CCScene;
}

class CLCBase;
class CLCVideo;
class CTouchLayerColor;

namespace vqLiveVideoV2 {

class vqLiveBarrage;
class vqLiveData;
class vqLiveFullScreenRoom;
class vqLiveLivingScene;

// The live room's video over the whole window. The room lends its video control, control bar and status
// overlay (the first design has none) for as long as the player is shown and takes them back when it is
// shown again; meanwhile the player runs the room's playback every frame (server clock, recorded-broadcast
// window, retries, watch record, chat and viewer count, as far as the room's design has them), so that full
// screen behaves as the room does. The hub that owns the bullet comments is held while the player lives.
// UI thread only.
class vqLiveFullScreenScene : public CEasyScene {
public:
    // Below the control bar's buttons, above the picture.
    static constexpr int kTouchPriority = -9;
    static constexpr int kControlBarZ = 10;

    vqLiveFullScreenScene(cocos2d::CCObject* hub, vqLiveBarrage* barrage, vqLiveFullScreenRoom* room,
                          CLCVideo* video, CLCBase* controlBar, CLCBase* statusOverlay);
    ~vqLiveFullScreenScene() override;
    // The player in a new scene; null without a room or a video control, or when it cannot be built.
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveLivingScene* room, CLCVideo* video,
                                   CLCBase* controlBar, CLCBase* statusOverlay);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Back to the room, as the control bar's full-screen button does.
    void keyBackClicked() override;

    // A press on the picture shows or hides the control bar.
    void onScreenTouched(cocos2d::CCNode* node, int phase);
    // The room went first: nothing of it is touched any more.
    void forgetRoom() { m_pRoom = nullptr; }

private:
    void layOut();

    cocos2d::CCObject* m_pHub;
    vqLiveBarrage* m_pBarrage;
    vqLiveFullScreenRoom* m_pRoom;
    CLCVideo* m_pVideo;
    CLCBase* m_pControlBar;
    CLCBase* m_pStatusOverlay;
    CTouchLayerColor* m_pTouches = nullptr;
    bool m_bLaidOut = false;
    // The video control's own background, given back when the player leaves the screen.
    cocos2d::ccColor3B m_videoColour = {255, 255, 255};
};

}  // namespace vqLiveVideoV2
