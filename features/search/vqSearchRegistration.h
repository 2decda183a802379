#pragma once

#include "app/public/vqFeatureRegistration.h"

// The search feature while it is registered. It provides nothing to lower layers: the features it
// searches open its screen through features/search/public/vqSearchScreens.h.
class vqSearchRegistration : public vqFeatureRegistration {
public:
    vqSearchRegistration() : vqFeatureRegistration("search") {}
};
