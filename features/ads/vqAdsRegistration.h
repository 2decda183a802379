#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/ads/vqAdsServiceProvider.h"
#include "runtime/vqServiceSlot.h"

// The client's ad system while it is registered: the pages' ad slots and the launch's zone request.
class vqAdsRegistration : public vqFeatureRegistration {
public:
    vqAdsRegistration() : vqFeatureRegistration("ads") {}

private:
    vqRegisteredProvider<vqAdsServiceProvider, vqAdServices> m_services;
};
