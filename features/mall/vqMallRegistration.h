#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/mall/appinfo/vqAppInfoProvider.h"
#include "features/mall/lottery/vqLotteryProvider.h"
#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// The mall while it is registered: the payment app 1048, whose payment entry opens the points-payment
// scene and whose other entries the personal settings serve, the lottery of app 1122 with its wheel, the
// around screen of app 1073, the partner-app sign-in of app 1014, the goods mall of app 1154, and the detail
// page of an app that the home page opens.
class vqMallRegistration : public vqFeatureRegistration {
public:
    static constexpr int kPaymentAppId = 1048;
    static constexpr int kLotteryAppId = 1122;

    vqMallRegistration();
    static cocos2d::CCScene* CreatePaymentEntry(const vqAppEntry& entry);
    static cocos2d::CCScene* CreateLotteryEntry(const vqAppEntry& entry);
    static cocos2d::CCScene* CreateAroundEntry(const vqAppEntry& entry);
    static cocos2d::CCScene* CreatePartnerEntry(const vqAppEntry& entry);
    static cocos2d::CCScene* CreateGoodsEntry(const vqAppEntry& entry);

private:
    vqAppEntryRegistration m_payment;
    vqAppEntryRegistration m_lottery;
    vqAppEntryRegistration m_around;
    vqAppEntryRegistration m_partner;
    vqAppEntryRegistration m_goods;
    vqRegisteredProvider<vqLotteryProvider, vqLotteryServices> m_wheel;
    vqRegisteredProvider<vqAppInfoProvider, vqMallServices> m_appInfo;
};
