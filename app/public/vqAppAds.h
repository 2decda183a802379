#pragma once

// The application's face for features, the adverts placed at the ad positions the screens name.

namespace cocos2d {
class CCNode;
}  // namespace cocos2d

namespace vqApp {

// The ad system's view of the ad position, made in parent and taken out of it for the caller to place
// (autoreleased); null when the ad system has none.
cocos2d::CCNode* CreateAdWebViewNode(int position, cocos2d::CCNode* parent);

}  // namespace vqApp
