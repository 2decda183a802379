#pragma once

#include "engine/core/CCRetained.h"

class CLCImage;

// The banner cross-fade of the bureau pages: a copy of the layout's picture lies over the banner image
// and fades out while the banner fades in, one step a tick (about 2 s in all). The page schedules the
// ticks and stops them when `Tick` says the fade is complete.
class vqBureauBannerFade {
public:
    // The single-precision value nearest 0.4 s / 31 steps.
    static constexpr float kInterval = 0.0129032256f;

    // Lays the copy of the image over it; false when it cannot be made.
    bool Prepare(CLCImage* image);
    // Starts from the placeholder fully shown and the banner at 100.
    void Start();
    // One step; false once the banner is fully shown and the placeholder gone.
    bool Tick();
    // Back to the placeholder alone (a banner that went away).
    void ShowPlaceholder();

    CLCImage* image() const { return m_pImage.get(); }
    CLCImage* placeholder() const { return m_pPlaceholder.get(); }

private:
    cocos2d::CCRetained<CLCImage> m_pImage;
    cocos2d::CCRetained<CLCImage> m_pPlaceholder;
    int m_nPlaceholderCounter = 255;
    int m_nBannerCounter = 0;
};
