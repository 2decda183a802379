#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The channel news while it is registered: app 1065 opens its home, or an article for a link with "newsid";
// the home's write button opens the editor.
class vqNewsChannelsRegistration : public vqFeatureRegistration {
public:
    vqNewsChannelsRegistration();
    ~vqNewsChannelsRegistration() override;

private:
    vqAppEntryRegistration m_home;
};
