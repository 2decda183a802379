#pragma once

#include "engine/core/CCGeometry.h"

class CLCBase;
class CLCVideo;

namespace vqLiveVideoV2 {

// Where a room's control bar stands in its video panel, so that the bar lent to the full-screen player is
// laid out across the player's width the same way and comes back to its place: its origin, and its
// right-hand controls ("Button_43", "Button_110", "Image_111", "CheckBox_109") as distances from the
// panel's right edge.
class vqLiveLentParts {
public:
    // Read from the bar as the layout placed it in a panel of that width.
    void capture(CLCBase* controlBar, float panelWidth);
    // The bar across that width; in full screen "Button_43" leads back and "Button_103" is hidden. The
    // quality list folds.
    void placeBar(CLCBase* controlBar, float width, bool fullScreen) const;
    // Back from the player: the video control into the picture area, laid out for it, and the bar at its
    // origin in the panel. Parts already there are left alone.
    void takeBack(CLCVideo* video, CLCBase* pictureArea, CLCBase* controlBar, CLCBase* panel, int barZ) const;

private:
    cocos2d::CCPoint m_barOrigin;
    float m_fFullScreenOffset = 0;
    float m_fQualityOffset = 0;
    float m_fQualityListOffset = 0;
    float m_fBarrageCheckOffset = 0;
};

}  // namespace vqLiveVideoV2
