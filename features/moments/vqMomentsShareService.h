#pragma once

#include "app/public/vqMomentsServices.h"

// Other features' shares into moments open the share screen.
class vqMomentsShareService : public vqMomentsServices {
public:
    bool OpenMomentsShare(vqJson* share) override;
};
