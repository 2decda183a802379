#pragma once

#include "app/public/vqFeatureRegistration.h"

// The live lessons while they are registered. The records, the hub and the drafts offer nothing to other
// features yet; app 1068 keeps the placeholder screen until the home screen registers its entry here.
class vqLiveRegistration : public vqFeatureRegistration {
public:
    vqLiveRegistration() : vqFeatureRegistration("live") {}
};
