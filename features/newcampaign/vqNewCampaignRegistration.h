#pragma once

#include "app/public/vqFeatureRegistration.h"

// The campaigns of the second design while they are registered. Their screens come later: app 1036 keeps
// the dispatcher's placeholder until the campaign home registers as its entry.
class vqNewCampaignRegistration : public vqFeatureRegistration {
public:
    vqNewCampaignRegistration() : vqFeatureRegistration("newcampaign") {}
};
