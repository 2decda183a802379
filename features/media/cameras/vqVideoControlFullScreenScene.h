#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCVideo;
class vqVideoControlBar;

namespace media {

class vqVideoControlHomeScene;

// The camera over the whole window: it borrows the home scene's video control, control bar and message
// panel while it is shown and gives them back when it leaves.
class vqVideoControlFullScreenScene : public CEasyScene {
public:
    // Null without a video.
    static cocos2d::CCScene* scene(CLCVideo* video, vqVideoControlHomeScene* home,
                                   vqVideoControlBar* controlBar, CLCBase* messagePanel);
    ~vqVideoControlFullScreenScene() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

private:
    vqVideoControlFullScreenScene() = default;
    bool Init(CLCVideo* video, vqVideoControlHomeScene* home, vqVideoControlBar* controlBar,
              CLCBase* messagePanel);
    void TakeControls();
    void ShowCamera();
    bool OnVideoEvent(int id, void*, void*, void*);

    CLCVideo* m_pVideo = nullptr;                // retained
    vqVideoControlBar* m_pBar = nullptr;         // retained
    CLCBase* m_pMessagePanel = nullptr;          // retained
    vqVideoControlHomeScene* m_pHome = nullptr;  // under this scene on the stack
    std::string m_strAddress;
};

}  // namespace media
