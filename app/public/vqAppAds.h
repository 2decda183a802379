#pragma once

// The application's face for features, the adverts placed at the ad positions the screens name.

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class vqJson;

namespace vqApp {

// The ad system's view of the ad position, made in parent and taken out of it for the caller to place
// (autoreleased); null when the ad system has none.
cocos2d::CCNode* CreateAdWebViewNode(int position, cocos2d::CCNode* parent);
// An ad record for the ad server ("/ad/ad4/api/ADRecord": zone, provider, ad id, device and the record as
// "param"), sent and forgotten; false without the application.
bool SendADRecord(int zoneId, int providerId, const char* adId, vqJson* param);

}  // namespace vqApp
