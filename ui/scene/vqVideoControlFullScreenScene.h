#pragma once

#include "ui/scene/CCommonScene.h"

class CLCVideo;

// A video over the whole main area: made while the global parameter "Video" names the embedded control,
// it shows a full-screen copy of it that takes the player over, and gives the player back on its back.
class vqVideoControlFullScreenScene : public CCommonScene {
public:
    CREATE_FUNC(vqVideoControlFullScreenScene);
    // Null when no video control is published.
    static cocos2d::CCScene* scene();
    ~vqVideoControlFullScreenScene() override;

    bool init() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;

    CLCVideo* GetVideo() const { return m_pVideo; }

private:
    CLCVideo* m_pEmbedded = nullptr;  // retained
    CLCVideo* m_pVideo = nullptr;     // a child
};
