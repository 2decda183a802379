#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/news_channels/vqNewsChannelProvider.h"
#include "runtime/vqServiceSlot.h"

// The channel news while it is registered: app 1065 opens its home, or an article for a link with "newsid";
// the home's write button opens the editor; other features open its articles on a comment.
class vqNewsChannelsRegistration : public vqFeatureRegistration {
public:
    vqNewsChannelsRegistration();
    ~vqNewsChannelsRegistration() override;

private:
    vqAppEntryRegistration m_home;
    vqRegisteredProvider<vqNewsChannelProvider, vqNewsChannelServices> m_provider;
};
