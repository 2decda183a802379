/*
 * Forwards advert calls to the global node factory and the application's report service.
 */
#include "app/public/vqAppAds.h"

#include "app/AppDelegateBase.h"
#include "app/ads/vqAdSlot.h"
#include "app/face/vqAppFace.h"

namespace vqApp {

cocos2d::CCNode* CreateAdWebViewNode(int position, cocos2d::CCNode* parent) {
    // The leading :: picks the global function; without it this one would call itself.
    return ::CreateAdWebViewNode(position, parent);
}

bool SendADRecord(int zoneId, int providerId, const char* adId, vqJson* param) {
    return AskApp(
        [&](AppDelegateBase& app) { return app.GetAdReports().ReportAdRecord(zoneId, providerId, adId, param); },
        false);
}

}  // namespace vqApp
