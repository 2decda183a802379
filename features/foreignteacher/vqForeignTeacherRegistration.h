#pragma once

#include "app/public/vqFeatureRegistration.h"

// The foreign-teacher lessons while they are registered. Their screens are not in this version yet: app
// 1131 keeps the placeholder screen until the home page registers as its entry.
class vqForeignTeacherRegistration : public vqFeatureRegistration {
public:
    vqForeignTeacherRegistration() : vqFeatureRegistration("foreignteacher") {}
};
