#pragma once

#include "ui/scene/CCommonScene.h"

class CLCVideo;
class vqJson;

// A video of a content description ("VideoJson", kept by whoever published it) played at once in a screen
// of its own, as high as the main area and centred, under a title bar.
class CVideoPlayScene : public CCommonScene {
public:
    static constexpr int kVideoZOrder = 100;

    CREATE_FUNC(CVideoPlayScene);
    // A new scene holding the screen; null while no description is published.
    static cocos2d::CCScene* scene();

    bool init() override;
    void onEnter() override;

    CLCVideo* GetVideo() const { return video; }

private:
    vqJson* videoJson = nullptr;  // not owned
    CLCVideo* video = nullptr;    // a child
};
