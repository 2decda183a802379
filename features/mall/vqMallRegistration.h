#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

namespace cocos2d {
class CCScene;
}

// The mall while it is registered: the payment app 1048, whose payment entry opens the points-payment
// scene and whose other entries the personal settings serve.
class vqMallRegistration : public vqFeatureRegistration {
public:
    static constexpr int kPaymentAppId = 1048;

    vqMallRegistration();
    static cocos2d::CCScene* CreatePaymentEntry(const vqAppEntry& entry);

private:
    vqAppEntryRegistration m_payment;
};
