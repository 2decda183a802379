#pragma once

#include "ui/widgets/content/CLCVideo.h"

namespace cocos2d::extension {
class CCScrollView;
}

// The video of a feed post: its height limit comes once from the list it is shown in, it never shows the
// add-video picture, and it tells its owner when its content has been built.
class vqClassMomentsVideo : public CLCVideo {
public:
    static constexpr int kEventContentBuilt = kEventFirstFrame;
    static constexpr float kAspectWidth = 16;
    static constexpr float kAspectHeight = 9;

    static vqClassMomentsVideo* create();

    // The post's video object ({"rsc", "preview", "w", "h", ...}); one without a size still shows, 16:9.
    bool InitFromPostVideo(vqJson* video, float width);
    // The list whose height bounds the video the first time it is built; held weakly by the caller.
    void SetHeightList(cocos2d::extension::CCScrollView* list) { m_pHeightList = list; }
    bool BuildContent() override;

private:
    float KeptHeightLimit();

    cocos2d::extension::CCScrollView* m_pHeightList = nullptr;
};
