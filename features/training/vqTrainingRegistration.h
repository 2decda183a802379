#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The training directory while it is registered: the entry of app 1187, the training home.
class vqTrainingRegistration : public vqFeatureRegistration {
public:
    vqTrainingRegistration();
    ~vqTrainingRegistration() override;

private:
    vqAppEntryRegistration m_entry;
};
