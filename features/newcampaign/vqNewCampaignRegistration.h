#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The campaigns of the second design while they are registered: app 1036 opens the campaign app's entry
// (its links and its home) and the works screens and tabs come in; the first design's entries keep the
// placeholder.
class vqNewCampaignRegistration : public vqFeatureRegistration {
public:
    vqNewCampaignRegistration();
    ~vqNewCampaignRegistration() override;

    // The scene of an entry of app 1036.
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);

private:
    vqAppEntryRegistration m_entry;
};
