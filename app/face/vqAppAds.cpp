#include "app/public/vqAppAds.h"

#include "app/ads/vqAdSlot.h"

namespace vqApp {

cocos2d::CCNode* CreateAdWebViewNode(int position, cocos2d::CCNode* parent) {
    return ::CreateAdWebViewNode(position, parent);
}

}  // namespace vqApp
