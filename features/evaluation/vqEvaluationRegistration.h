#pragma once

#include "app/public/vqFeatureRegistration.h"

// The student evaluation while it is registered.
class vqEvaluationRegistration : public vqFeatureRegistration {
public:
    vqEvaluationRegistration();
};
