#pragma once

#include "app/public/vqFeatureRegistration.h"

// The homework feature while it is registered.
class vqHomeworkRegistration : public vqFeatureRegistration {
public:
    vqHomeworkRegistration() : vqFeatureRegistration("homework") {}
};
