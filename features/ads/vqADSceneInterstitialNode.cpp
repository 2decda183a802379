#include "features/ads/vqADSceneInterstitialNode.h"

#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"

namespace AD {

void vqADSceneInterstitialNode::onCloseClicked(cocos2d::CCNode*, int phase) {
    if (phase == kTouchNodeTapped && overlay && overlay->isVisible())
        removeOverlay();
}

void vqADSceneInterstitialNode::onDecided(bool shown) {
    if (!overlay)
        return;
    if (!shown) {
        removeOverlay();
        return;
    }
    overlay->setVisible(true);
    // Hidden, the overlay let every touch through; shown, it keeps the screen's touches for itself.
    if (auto* layer = dynamic_cast<CTouchLayerColor*>(overlay))
        layer->SetKeepUnhandled(true);
}

void vqADSceneInterstitialNode::removeOverlay() {
    cocos2d::CCNode* node = overlay;
    overlay = nullptr;
    view = nullptr;
    scene = nullptr;
    // The call may come from the overlay's own touch or from its view's decision: it goes at the frame's end.
    node->retain();
    node->removeFromParent();
    node->autorelease();
}

}  // namespace AD
