#pragma once

#include "features/ads/vqADSceneRecord.h"

namespace AD {

// An interstitial ad on a screen: a half-transparent overlay with the framed ad and a close button. It
// shows, and takes the screen's touches, only once its view shows an ad; a view that decided on no ad
// takes the overlay away. A closed one keeps its record, so that it does not come back.
class vqADSceneInterstitialNode : public vqADSceneRecord {
public:
    using vqADSceneRecord::vqADSceneRecord;

    void onCloseClicked(cocos2d::CCNode* sender, int phase);
    // The view decided: with an ad the overlay shows, without one it goes.
    void onDecided(bool shown);

private:
    void removeOverlay();
};

}  // namespace AD
