#pragma once

#include "app/public/vqFeatureRegistration.h"

// The moments feature while it is registered. Its screens are not in this version yet: app 1013 keeps the
// placeholder screen until the feed registers as its entry.
class vqMomentsRegistration : public vqFeatureRegistration {
public:
    vqMomentsRegistration() : vqFeatureRegistration("moments") {}
};
