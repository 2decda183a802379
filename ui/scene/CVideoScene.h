#pragma once

#include "ui/scene/CCommonScene.h"

#include <memory>

class CLCVideo;
class vqVideoPlayer;

// The full-screen mode of a video control ("Video"): it borrows the control itself and its player from
// the screen that shows it, shows it over the desktop work area on black, and gives both back with the
// control's former look and place, whatever road leaves the screen. The player is neither stopped nor
// closed by the move.
class CVideoScene : public CCommonScene {
public:
    // The page the usage statistics count this screen as.
    static constexpr int kPageId = 99998;

    CREATE_FUNC(CVideoScene);
    // A new scene holding the screen; null while no video control is published.
    static cocos2d::CCScene* scene();
    CVideoScene();
    ~CVideoScene() override;

    bool init() override;
    void onEnter() override;
    // Whatever road leads out (the back button, the back key through the control's full-screen button,
    // a screen that replaces this one, a logout): the control goes back exactly once.
    void onExit() override;

    CLCVideo* GetVideo() const { return video; }

private:
    struct SavedLook {
        float width = 0;
        float height = 0;
        cocos2d::CCPoint position;
        cocos2d::CCPoint anchor;
        float gap = 0;
        cocos2d::ccColor3B background{255, 255, 255};
    };

    void TakeControl();
    void GiveControlBack();

    CLCVideo* video = nullptr;          // retained until given back
    cocos2d::CCNode* parent = nullptr;  // retained while the control is away
    std::unique_ptr<vqVideoPlayer> player;
    SavedLook saved;
};
