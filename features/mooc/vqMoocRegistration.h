#pragma once

#include "app/public/vqFeatureRegistration.h"

// The online courses while they are registered. Their screens are not in this version yet: app 1155 keeps
// the dispatcher's plain entry until the course home registers as its entry.
class vqMoocRegistration : public vqFeatureRegistration {
public:
    vqMoocRegistration() : vqFeatureRegistration("mooc") {}
};
