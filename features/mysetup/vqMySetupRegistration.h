#pragma once

#include "app/public/vqFeatureRegistration.h"

// The personal settings feature while it is registered. It provides nothing to lower layers yet: its
// pages use the system page's operations of system/ directly.
class vqMySetupRegistration : public vqFeatureRegistration {
public:
    vqMySetupRegistration() : vqFeatureRegistration("mysetup") {}
};
